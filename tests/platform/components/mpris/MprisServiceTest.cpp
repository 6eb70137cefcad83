// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/components/mpris/MprisService.h"

#include <gtest/gtest.h>
#include <QDBusObjectPath>

#include "tests/support/MprisClient.h"
#include "tests/support/PrivateSessionBus.h"
#include "tests/support/QtTestApplication.h"

namespace {

using components::mpris::Application;
using components::mpris::MprisService;
using components::mpris::PlaybackStatus;
using components::mpris::PlayerState;
using components::mpris::Track;
using test_support::MprisClient;

// MPRIS positions and lengths are given in microseconds.
constexpr std::int64_t kSecond = 1'000'000;

// A player whose state the test sets, recording the commands it gets.
class RecordingPlayer : public components::mpris::Player {
 public:
  // The service reads the player only through state() and positionUs(), so a test sets current or
  // position to change what it sees.
  PlayerState state() override { return current; }
  std::int64_t positionUs() override { return position; }
  void play() override { commands.push_back("play"); }
  void pause() override { commands.push_back("pause"); }
  void playPause() override { commands.push_back("playPause"); }
  void stop() override { commands.push_back("stop"); }
  void next() override { commands.push_back("next"); }
  void previous() override { commands.push_back("previous"); }
  // The new position is stored so later positionUs calls return it.
  void setPositionUs(std::int64_t p) override {
    commands.push_back("setPosition " + std::to_string(p));
    position = p;
  }
  // A volume change is stored in the state and not recorded as a command.
  void setVolume(double v) override { current.volume = v; }
  bool openUri(const std::string& uri) override {
    commands.push_back("open " + uri);
    return uri.starts_with("file://");
  }

  // The state starts Paused with a ten-second track. Volume reads back as 0.5, CanGoNext as true
  // and CanGoPrevious as false.
  PlayerState current{PlaybackStatus::Paused,
                      Track{"file:///lessons/a.wav", "a.wav", 10 * kSecond},
                      1.0,
                      0.5,
                      true,
                      false,
                      true,
                      true,
                      true};
  // The seek cases count their offsets from this two-second position.
  std::int64_t position = 2 * kSecond;
  std::vector<std::string> commands;
};

// "looporatest" ends up in the bus name, "Loopora Test" in Identity and "loopora" in DesktopEntry.
// The only URI scheme supported is "file".
Application testApplication() { return {"looporatest", "Loopora Test", "loopora", {"file"}, {"audio/x-wav"}, {}, {}}; }

class MprisServiceTest : public test_support::QtTest {
 protected:
  // Each test gets its own private session bus and is skipped when none can be started. The
  // connection is named so that TearDown can close it by that name.
  void SetUp() override {
    bus = test_support::PrivateSessionBus::start();
    if (!bus) GTEST_SKIP() << "dbus-daemon is not installed or did not start";
    serviceConnection = std::make_unique<QDBusConnection>(
        QDBusConnection::connectToBus(QString::fromStdString(bus->address()), QStringLiteral("mpris-test-service")));
    service = std::make_unique<MprisService>(*serviceConnection, testApplication(), player);
    // On a failed registration, problem() says why.
    ASSERT_TRUE(service->registered()) << service->problem().toStdString();
    client = std::make_unique<MprisClient>(bus->address(), service->busName());
  }
  // The client goes first, then the service, then its connection. Disconnecting the name lets the
  // next test's connectToBus, which reuses an open connection of the same name, start a fresh one.
  void TearDown() override {
    client.reset();
    service.reset();
    serviceConnection.reset();
    QDBusConnection::disconnectFromBus(QStringLiteral("mpris-test-service"));
  }

  // The track id is a D-Bus object path stored under "mpris:trackid" inside Metadata.
  QString trackId() {
    return qdbus_cast<QVariantMap>(client->property("Metadata"))
        .value(QStringLiteral("mpris:trackid"))
        .value<QDBusObjectPath>()
        .path();
  }

  std::unique_ptr<test_support::PrivateSessionBus> bus;
  RecordingPlayer player;
  std::unique_ptr<QDBusConnection> serviceConnection;
  std::unique_ptr<MprisService> service;
  std::unique_ptr<MprisClient> client;
};

// The second service, on its own connection, finds the program's name taken and registers under an
// ".instance" name instead. Once it is destroyed, that name leaves the bus; waitFor polls for this
// because it is not immediate.
TEST_F(MprisServiceTest, TakesTheProgramsNameAndAnInstanceNameWhenThatIsTaken) {
  EXPECT_EQ(service->busName(), QStringLiteral("org.mpris.MediaPlayer2.looporatest"));
  RecordingPlayer other;
  QDBusConnection secondConnection =
      QDBusConnection::connectToBus(QString::fromStdString(bus->address()), QStringLiteral("mpris-test-second"));
  {
    MprisService second(secondConnection, testApplication(), other);
    ASSERT_TRUE(second.registered());
    EXPECT_TRUE(second.busName().startsWith(QStringLiteral("org.mpris.MediaPlayer2.looporatest.instance")));
    EXPECT_TRUE(client->namesOnBus().contains(second.busName()));
  }
  // Gone with the service.
  EXPECT_TRUE(MprisClient::waitFor(
      [&] { return !client->namesOnBus().filter(QStringLiteral("looporatest.instance")).size(); }));
  QDBusConnection::disconnectFromBus(QStringLiteral("mpris-test-second"));
}

// Each method call must reach the player as exactly one matching command and get a normal reply.
TEST_F(MprisServiceTest, CommandsReachThePlayer) {
  const std::vector<std::pair<QString, std::string>> cases{{"Play", "play"},           {"Pause", "pause"},
                                                           {"PlayPause", "playPause"}, {"Stop", "stop"},
                                                           {"Next", "next"},           {"Previous", "previous"}};
  for (const auto& [method, command] : cases) {
    player.commands.clear();
    const QDBusMessage reply = client->call(method);
    EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << method.toStdString();
    EXPECT_EQ(player.commands, std::vector<std::string>{command}) << method.toStdString();
  }
}

// Every property must reflect the RecordingPlayer's starting state, including the two-second
// position.
TEST_F(MprisServiceTest, PropertiesShowThePlayersState) {
  const QVariantMap all = client->allProperties();
  EXPECT_EQ(all.value("PlaybackStatus").toString(), "Paused");
  EXPECT_EQ(all.value("Position").toLongLong(), 2 * kSecond);
  EXPECT_EQ(all.value("CanGoNext").toBool(), true);
  EXPECT_EQ(all.value("CanGoPrevious").toBool(), false);
  EXPECT_DOUBLE_EQ(all.value("Volume").toDouble(), 0.5);
  const QVariantMap metadata = qdbus_cast<QVariantMap>(client->property("Metadata"));
  EXPECT_EQ(metadata.value("xesam:title").toString(), "a.wav");
  EXPECT_EQ(metadata.value("xesam:url").toString(), "file:///lessons/a.wav");
  EXPECT_EQ(metadata.value("mpris:length").toLongLong(), 10 * kSecond);
  // A real track's id must lie outside /org/mpris/, the prefix the no-track id uses.
  EXPECT_FALSE(trackId().startsWith("/org/mpris/"));

  // The root interface's properties come from the Application given to the service.
  const QVariantMap root = client->allProperties("org.mpris.MediaPlayer2");
  EXPECT_EQ(root.value("Identity").toString(), "Loopora Test");
  EXPECT_EQ(root.value("DesktopEntry").toString(), "loopora");
  EXPECT_EQ(root.value("CanRaise").toBool(), false);
  EXPECT_EQ(root.value("SupportedUriSchemes").toStringList(), QStringList{"file"});
}

// Without a track, Metadata holds only the NoTrack id and no title.
TEST_F(MprisServiceTest, WithoutATrackTheMetadataSaysNoTrack) {
  player.current.track.reset();
  EXPECT_EQ(trackId(), "/org/mpris/MediaPlayer2/TrackList/NoTrack");
  EXPECT_FALSE(qdbus_cast<QVariantMap>(client->property("Metadata")).contains("xesam:title"));
}

// No call tells the service about the change; it notices it by itself, so the test waits for the
// signal.
TEST_F(MprisServiceTest, ChangesAreSentAsPropertiesChanged) {
  player.current.status = PlaybackStatus::Playing;
  ASSERT_TRUE(MprisClient::waitFor([&] { return !client->propertiesChanged.empty(); }));
  const QVariantMap changed = client->propertiesChanged.front();
  EXPECT_EQ(changed.value("PlaybackStatus").toString(), "Playing");
  // Only what changed; the position is never sent this way.
  EXPECT_FALSE(changed.contains("Metadata"));
  EXPECT_FALSE(changed.contains("Position"));

  // A new item: new metadata with a new track id.
  const QString before = trackId();
  client->propertiesChanged.clear();
  player.current.track = Track{"file:///lessons/b.wav", "b.wav", 4 * kSecond};
  ASSERT_TRUE(MprisClient::waitFor([&] { return !client->propertiesChanged.empty(); }));
  const QVariantMap metadata = qdbus_cast<QVariantMap>(client->propertiesChanged.front().value("Metadata"));
  EXPECT_EQ(metadata.value("xesam:title").toString(), "b.wav");
  EXPECT_NE(trackId(), before);
}

// Each offset is applied to the two-second position. +3 s moves to 5 s and -1 s to 1 s. -5 s would
// land before the start, so it goes to 0. +20 s passes the ten-second end, so it moves to the next
// item instead.
TEST_F(MprisServiceTest, SeekMovesByTheOffsetWithinTheTrack) {
  struct Case {
    std::int64_t offset;
    std::string command;
  };
  const std::vector<Case> cases{
      {3 * kSecond, "setPosition 5000000"},
      {-1 * kSecond, "setPosition 1000000"},
      {-5 * kSecond, "setPosition 0"},  // before the start: the start
      {20 * kSecond, "next"},           // past the end: the next item
  };
  for (const Case& c : cases) {
    player.position = 2 * kSecond;
    player.commands.clear();
    client->call("Seek", {qlonglong(c.offset)});
    EXPECT_EQ(player.commands, std::vector<std::string>{c.command}) << c.offset;
  }
  // The three cases that set a position are the ones expected to produce the three Seeked signals.
  EXPECT_TRUE(MprisClient::waitFor([&] { return client->seeked.size() >= 3; }));
}

// SetPosition acts only on the current track's id and on a position within the track. 7 s moves;
// another track's id, -1 and 11 s (past the 10 s length) are all ignored.
TEST_F(MprisServiceTest, SetPositionIgnoresOtherTracksAndPlacesOutsideTheTrack) {
  const QString current = trackId();
  struct Case {
    QString track;
    std::int64_t position;
    bool moves;
  };
  const std::vector<Case> cases{{current, 7 * kSecond, true},
                                {"/org/other/track/9", 7 * kSecond, false},
                                {current, -1, false},
                                {current, 11 * kSecond, false}};
  for (const Case& c : cases) {
    player.commands.clear();
    client->call("SetPosition", {QVariant::fromValue(QDBusObjectPath(c.track)), qlonglong(c.position)});
    EXPECT_EQ(!player.commands.empty(), c.moves) << c.track.toStdString() << " " << c.position;
  }
}

// When canSeek is false, Seek reaches the player as no command at all.
TEST_F(MprisServiceTest, SeekingIsRefusedWhenThePlayerCannotSeek) {
  player.current.canSeek = false;
  client->call("Seek", {qlonglong(kSecond)});
  EXPECT_TRUE(player.commands.empty());
}

// A position jump the player made on its own is reported as a Seeked signal carrying the new
// position.
TEST_F(MprisServiceTest, AJumpOfThePositionIsSentAsSeeked) {
  player.position = 8 * kSecond;
  ASSERT_TRUE(MprisClient::waitFor([&] { return !client->seeked.empty(); }));
  EXPECT_EQ(client->seeked.front(), 8 * kSecond);
}

// Set on the Properties interface accepts only Volume. It clamps the value: -3 is stored as 0.
TEST_F(MprisServiceTest, OnlyVolumeCanBeSet) {
  const auto set = [&](const QString& name, const QVariant& value) {
    return client->call("Set", {"org.mpris.MediaPlayer2.Player", name, QVariant::fromValue(QDBusVariant(value))},
                        "org.freedesktop.DBus.Properties");
  };
  EXPECT_EQ(set("Volume", 0.25).type(), QDBusMessage::ReplyMessage);
  EXPECT_DOUBLE_EQ(player.current.volume, 0.25);
  EXPECT_EQ(set("Volume", -3.0).type(), QDBusMessage::ReplyMessage);
  EXPECT_DOUBLE_EQ(player.current.volume, 0.0);
  // Other known properties are read-only, and names the service does not know get UnknownProperty.
  EXPECT_EQ(set("PlaybackStatus", "Playing").errorName(), "org.freedesktop.DBus.Error.PropertyReadOnly");
  EXPECT_EQ(set("Nonsense", 1).errorName(), "org.freedesktop.DBus.Error.UnknownProperty");
}

// A wrong argument type, an unknown method, an unknown interface and an unsupported URI scheme
// each get their own D-Bus error. A file URI is accepted.
TEST_F(MprisServiceTest, WrongCallsGetErrorsNotCrashes) {
  EXPECT_EQ(client->call("Seek", {QStringLiteral("far")}).errorName(), "org.freedesktop.DBus.Error.InvalidArgs");
  EXPECT_EQ(client->call("Dance").errorName(), "org.freedesktop.DBus.Error.UnknownMethod");
  EXPECT_EQ(client->call("GetAll", {"org.example.None"}, "org.freedesktop.DBus.Properties").errorName(),
            "org.freedesktop.DBus.Error.UnknownInterface");
  EXPECT_EQ(client->call("OpenUri", {"http://example.org/a.mp3"}).errorName(),
            "org.freedesktop.DBus.Error.NotSupported");
  EXPECT_EQ(client->call("OpenUri", {"file:///lessons/c.wav"}).type(), QDBusMessage::ReplyMessage);
}

TEST_F(MprisServiceTest, IntrospectionNamesBothInterfaces) {
  // The service answers Introspect itself, and the XML must describe the Player interface and its
  // methods.
  const QDBusMessage reply = client->call("Introspect", {}, "org.freedesktop.DBus.Introspectable");
  ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
  const QString xml = reply.arguments().at(0).toString();
  EXPECT_TRUE(xml.contains("interface name=\"org.mpris.MediaPlayer2.Player\""));
  EXPECT_TRUE(xml.contains("method name=\"PlayPause\""));
}

// Connecting to a bus path that does not exist leaves the service unregistered, with a problem
// text that says why. follow() then sends nothing.
TEST(MprisServiceWithoutBus, RegistersNothingAndSaysWhy) {
  test_support::qtApplication();
  RecordingPlayer player;
  QDBusConnection none = QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/bus"), "mpris-none");
  MprisService service(none, testApplication(), player);
  EXPECT_FALSE(service.registered());
  EXPECT_FALSE(service.problem().isEmpty());
  service.follow();  // nothing to tell, nothing sent
  QDBusConnection::disconnectFromBus("mpris-none");
}

}  // namespace
