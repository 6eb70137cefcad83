// SPDX-License-Identifier: GPL-3.0-or-later
// Loopora under the desktop's media controls: the main window (headless display, real player
// without sound) as an MPRIS player on a private session bus that each test starts; the calls come
// from dbus-send and from a client of the test's own, as a desktop's applet would make them.
#include "app/ui/desktop/DesktopMediaControls.h"

#include <gtest/gtest.h>
#include <QDBusObjectPath>
#include <QMimeDatabase>
#include <QRegularExpression>
#include <QProcess>
#include <QUrl>

#include "app/core/media/MediaFormats.h"
#include "app/core/settings/RecentFiles.h"
#include "platform/forms/ListControls.h"
#include "tests/app/ui/MainWindowFixture.h"
#include "tests/platform/components/player/TestMedia.h"
#include "tests/support/MprisClient.h"
#include "tests/support/PrivateSessionBus.h"
#include "tests/support/TempDir.h"

namespace {

using namespace std::chrono_literals;
using test_support::MprisClient;
namespace ps = components::play_state;

// The connection has a fixed name so that TearDown can drop exactly this connection with
// disconnectFromBus.
const QString kConnectionName = QStringLiteral("loopora-under-test");

class DesktopMediaControlsTest : public loopora_test::MainWindowTest {
 protected:
  void SetUp() override {
    // Each test gets its own bus. When dbus-daemon cannot start, the test is skipped, not failed.
    bus = test_support::PrivateSessionBus::start();
    if (!bus) GTEST_SKIP() << "dbus-daemon is not installed or did not start";
    start();
    // The controls are attached to the private bus, and the raise callback only counts calls,
    // which the Raise test checks.
    controls = std::make_unique<loopora::DesktopMediaControls>(
        *window, QDBusConnection::connectToBus(QString::fromStdString(bus->address()), kConnectionName),
        [this] { ++raised; });
    ASSERT_TRUE(controls->active()) << controls->problem();
    // The client talks to the well-known name the controls register on the same bus.
    client = std::make_unique<MprisClient>(bus->address(), QStringLiteral("org.mpris.MediaPlayer2.loopora"));
  }
  void TearDown() override {
    // The client and the controls are released before the named connection is dropped, so neither
    // outlives the connection they use.
    client.reset();
    controls.reset();
    QDBusConnection::disconnectFromBus(kConnectionName);
  }

  std::filesystem::path makeTone(const std::string& name, double seconds = 3.0) {
    const auto tone = test_media::makeTone(media.path(), "wav", seconds);
    EXPECT_FALSE(tone.empty());
    // The tone is renamed so each test controls the file name that shows up in metadata and URIs.
    std::filesystem::rename(tone, media / name);
    return media / name;
  }
  void openPlaying(const std::filesystem::path& file) {
    ASSERT_TRUE(window->openMedia(file.string()));
    ASSERT_TRUE(test_media::waitForPlaying(form1().Mp0()));
  }
  // dbus-send as a desktop's media key handler runs it; whether it got a reply.
  bool dbusSend(const QString& method) {
    QProcess send;
    send.start(QStringLiteral("dbus-send"),
               {QStringLiteral("--bus=") + QString::fromStdString(bus->address()), QStringLiteral("--print-reply"),
                QStringLiteral("--dest=org.mpris.MediaPlayer2.loopora"), QStringLiteral("/org/mpris/MediaPlayer2"),
                QStringLiteral("org.mpris.MediaPlayer2.Player.") + method});
    // The window answers on this thread: keep it running while dbus-send waits.
    if (!MprisClient::waitFor([&] { return send.state() == QProcess::NotRunning; }, 10000)) return false;
    // Success means a normal exit with code 0, which with --print-reply means a reply came back.
    return send.exitStatus() == QProcess::NormalExit && send.exitCode() == 0;
  }
  bool sawStatus(const QString& status) {
    // Looks through every PropertiesChanged signal the client has recorded, not only the last one.
    return std::any_of(client->propertiesChanged.begin(), client->propertiesChanged.end(), [&](const QVariantMap& m) {
      return m.value(QStringLiteral("PlaybackStatus")).toString() == status;
    });
  }
  std::optional<int> state() { return form1().Mp0().playState(); }

  std::unique_ptr<test_support::PrivateSessionBus> bus;
  std::unique_ptr<loopora::DesktopMediaControls> controls;
  std::unique_ptr<MprisClient> client;
  test_support::TempDir media;
  int raised = 0;
};

TEST_F(DesktopMediaControlsTest, PlayPauseFromTheMediaKeyPausesAndContinuesAsF4Does) {
  openPlaying(makeTone("lesson1.wav"));
  // The status is read back over the bus, so this checks what the desktop sees, not only the
  // player.
  EXPECT_EQ(client->property("PlaybackStatus").toString(), "Playing");

  ASSERT_TRUE(dbusSend("PlayPause"));
  // The player state is checked right after dbus-send returns, so the pause has already happened
  // by the time the reply arrives.
  EXPECT_EQ(state(), ps::kPaused);
  EXPECT_EQ(client->property("PlaybackStatus").toString(), "Paused");
  EXPECT_TRUE(MprisClient::waitFor([&] { return sawStatus("Paused"); })) << "no PropertiesChanged";

  ASSERT_TRUE(dbusSend("PlayPause"));
  EXPECT_EQ(state(), ps::kPlaying);
  EXPECT_TRUE(MprisClient::waitFor([&] { return sawStatus("Playing"); }));
}

TEST_F(DesktopMediaControlsTest, PlayAndPauseOnlyGoOneWayAndStopGoesBackToTheStart) {
  openPlaying(makeTone("lesson1.wav"));
  client->call("Play");
  EXPECT_EQ(state(), ps::kPlaying) << "Play on a playing item keeps it playing";
  client->call("Pause");
  client->call("Pause");
  EXPECT_EQ(state(), ps::kPaused) << "Pause twice stays paused";
  client->call("Stop");
  EXPECT_EQ(state(), ps::kStopped);
  EXPECT_EQ(client->property("PlaybackStatus").toString(), "Stopped");
  // After Stop, the reported position is 0.
  EXPECT_EQ(client->property("Position").toLongLong(), 0);
  client->call("Play");
  EXPECT_EQ(state(), ps::kPlaying);
}

TEST_F(DesktopMediaControlsTest, MetadataNamesTheItemAndThePositionMoves) {
  const auto file = makeTone("第一课 lesson.wav", 3.0);
  openPlaying(file);
  // Gives the player 100 ms so the metadata describes the loaded item.
  runFor(100);
  const QVariantMap metadata = qdbus_cast<QVariantMap>(client->property("Metadata"));
  EXPECT_EQ(metadata.value("xesam:title").toString().toStdString(), "第一课 lesson.wav");
  // MPRIS gives lengths in microseconds. Divided by 1e6 this gives seconds, about 3.0 for the
  // three-second tone.
  EXPECT_NEAR(metadata.value("mpris:length").toLongLong() / 1e6, 3.0, 0.1);
  // The URL in the metadata is a file URI; converting it back must give exactly the file's path.
  EXPECT_EQ(QUrl(metadata.value("xesam:url").toString()).toLocalFile().toStdString(), file.string());
  const qlonglong before = client->property("Position").toLongLong();
  runFor(300);
  EXPECT_GT(client->property("Position").toLongLong(), before);
}

TEST_F(DesktopMediaControlsTest, SetPositionAndSeekMoveThePlayer) {
  openPlaying(makeTone("lesson1.wav", 4.0));
  // SetPosition needs the current track id, which is taken from the metadata.
  const auto trackId =
      qdbus_cast<QVariantMap>(client->property("Metadata")).value("mpris:trackid").value<QDBusObjectPath>();
  // 2'500'000 µs is 2.5 s. Seek then moves relative to that by −1 s, to 1.5 s, with a slightly
  // wider tolerance.
  client->call("SetPosition", {QVariant::fromValue(trackId), qlonglong(2'500'000)});
  EXPECT_NEAR(form1().Mp0().currentPosition().value_or(-1), 2.5, 0.1);
  client->call("Seek", {qlonglong(-1'000'000)});
  EXPECT_NEAR(form1().Mp0().currentPosition().value_or(-1), 1.5, 0.15);
  // A Seeked signal must follow the move.
  EXPECT_TRUE(MprisClient::waitFor([&] { return !client->seeked.empty(); }));
}

TEST_F(DesktopMediaControlsTest, NextAndPreviousGoThroughThePlayListOfAnItemWithoutSentences) {
  makeTone("a.wav", 2.0);
  makeTone("b.wav", 2.0);
  // The folder dialog is answered in advance, so the menu click opens this folder as the play
  // list.
  folders.answerFolder(media.path().string());
  menu("mnuOpenDir").click();
  auto& list = form1().get<forms::ComboBox>("Combo1");
  ASSERT_TRUE(list.choose(0));
  // The first item is chosen, so there is nothing to go back to, but b.wav lies ahead.
  EXPECT_FALSE(client->property("CanGoPrevious").toBool());
  EXPECT_TRUE(client->property("CanGoNext").toBool());

  ASSERT_TRUE(dbusSend("Next"));
  EXPECT_EQ(form1().Mp0().URL(), "file://" + (media / "b.wav").string());
  EXPECT_EQ(list.listIndex(), 1);
  EXPECT_TRUE(MprisClient::waitFor([&] {
    return std::any_of(client->propertiesChanged.begin(), client->propertiesChanged.end(),
                       [](const QVariantMap& m) { return m.contains("Metadata"); });
  })) << "the new item's metadata is announced";
  ASSERT_TRUE(dbusSend("Previous"));
  EXPECT_EQ(form1().Mp0().URL(), "file://" + (media / "a.wav").string());
}

TEST_F(DesktopMediaControlsTest, OpenUriTakesAFileUriWithSpacesAndChineseAndListsIt) {
  const auto file = makeTone("第二课 dialogue.wav");
  const QString uri = QUrl::fromLocalFile(QString::fromStdString(file.string())).toString(QUrl::FullyEncoded);
  // The space in the name has to appear escaped as %20, which shows the URI really is encoded.
  ASSERT_TRUE(uri.contains("%20"));
  EXPECT_EQ(client->call("OpenUri", {uri}).type(), QDBusMessage::ReplyMessage);
  EXPECT_EQ(form1().Mp0().URL(), "file://" + file.string());
  // The opened file is placed at the front of the recent files.
  EXPECT_EQ(window->recentFiles().paths().front(), file.string());
  // A web address is answered with an error message, not a reply.
  EXPECT_EQ(client->call("OpenUri", {"https://example.org/a.mp3"}).type(), QDBusMessage::ErrorMessage);
}

TEST_F(DesktopMediaControlsTest, RaiseBringsTheWindowForwardAndTheRootPropertiesNameLoopora) {
  client->call("Raise", {}, "org.mpris.MediaPlayer2");
  EXPECT_EQ(raised, 1);
  const QVariantMap root = client->allProperties("org.mpris.MediaPlayer2");
  EXPECT_EQ(root.value("Identity").toString(), "Loopora");
  EXPECT_EQ(root.value("DesktopEntry").toString(), "loopora");
  // The types the file manager hands over by the desktop entry, no more, no fewer.
  const std::string entry = test_support::TempDir::read(LOOPORA_DESKTOP_ENTRY);
  const auto line = entry.find("\nMimeType=");
  ASSERT_NE(line, std::string::npos);
  // The 10 skipped characters are "\nMimeType=". The length runs up to the next newline after that
  // line starts.
  const auto value = entry.substr(line + 10, entry.find('\n', line + 1) - line - 10);
  // The value ends in ';' by desktop-entry convention, and SkipEmptyParts drops the empty piece
  // this would leave.
  QStringList entryTypes = QString::fromStdString(value).split(';', Qt::SkipEmptyParts);
  QStringList busTypes = root.value("SupportedMimeTypes").toStringList();
  // Both lists are sorted, so only the set of types is compared, not the order.
  entryTypes.sort();
  busTypes.sort();
  EXPECT_EQ(busTypes, entryTypes);
  EXPECT_EQ(client->property("PlaybackStatus").toString(), "Stopped") << "nothing loaded yet";
  EXPECT_FALSE(client->property("CanPlay").toBool());
}

// The system's media-type database says which file names each advertised type stands for; at least
// one of them must be in the program's play list and open dialog, or the desktop offers files the
// program then hides.
TEST(AdvertisedMediaTypes, EachTypeHasAFileNameTheProgramLists) {
  std::vector<QRegularExpression> listed;
  // Each ';'-separated wildcard becomes a case-insensitive regular expression, so "*.MP3" and
  // "*.mp3" match alike.
  for (const QString& pattern : QString::fromStdString(loopora::playListPattern()).split(';'))
    listed.emplace_back(QRegularExpression::wildcardToRegularExpression(pattern),
                        QRegularExpression::CaseInsensitiveOption);
  const QMimeDatabase database;
  for (std::string_view name : loopora::kMediaTypes) {
    const QMimeType type = database.mimeTypeForName(QString::fromLatin1(name.data(), qsizetype(name.size())));
    // Fails at once if the system's database does not know one of the advertised types.
    ASSERT_TRUE(type.isValid()) << name;
    bool found = false;
    for (const QString& glob : type.globPatterns()) {
      // Each glob becomes a sample file name, e.g. "*.ogg" becomes "lesson.ogg", which is then
      // tried against every listed pattern.
      const QString example = QString(glob).replace('*', "lesson");
      for (const QRegularExpression& expression : listed) found = found || expression.match(example).hasMatch();
    }
    EXPECT_TRUE(found) << name << " (" << type.globPatterns().join(' ').toStdString() << ")";
  }
}

TEST_F(DesktopMediaControlsTest, QuitRunsTheProgramsOwnExitWithItsQuestion) {
  EXPECT_TRUE(client->property("CanQuit", "org.mpris.MediaPlayer2").toBool());
  // The answer is queued before the call, so the exit question is answered without anyone waiting
  // on it.
  messages.answer(components::MessageResult::Yes);
  // The reply comes before the question, so the desktop is not kept waiting for the learner.
  EXPECT_EQ(client->call("Quit", {}, "org.mpris.MediaPlayer2").type(), QDBusMessage::ReplyMessage);
  // The call has already returned, so the termination is waited for and must happen exactly once.
  EXPECT_TRUE(MprisClient::waitFor([&] { return terminations == 1; }));
  // The only message raised is the exit question.
  EXPECT_EQ(messages.requests().size(), 1u);
}

TEST(DesktopMediaControlsWithoutBus, TheProgramRunsAsBefore) {
  loopora_test::ScriptedMainWindow scripted;
  forms::headless::HeadlessDisplay display;
  forms::DisplayScope scope{display};
  auto& window = scripted.start();
  const QString name = QStringLiteral("loopora-no-bus");
  {
    // Connecting to a bus path that does not exist gives a connection that never works.
    loopora::DesktopMediaControls controls(
        window, QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/bus"), name), [] {});
    EXPECT_FALSE(controls.active());
    EXPECT_FALSE(controls.problem().empty());
    // Even with inactive controls the main window's menus stay usable.
    EXPECT_TRUE(window.form1().get<forms::MenuItem>("mnuOpenAudio").enabled());
  }
  // The named connection is dropped only after the inner block has destroyed the controls that
  // held it.
  QDBusConnection::disconnectFromBus(name);
}

}  // namespace
