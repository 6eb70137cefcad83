// Form1 with the media commands, display modes, layout and help menu plugged in, on the headless
// display with the real player (no sound, no picture).
#include "app/Form1Shell.h"

#include "app/SharedFiles.h"
#include "platform/components/dialogs/ScriptedCommonDialog.h"
#include "platform/components/dialogs/ScriptedMessageBox.h"
#include "platform/forms/HeadlessDisplay.h"
#include "platform/forms/ListControls.h"
#include "tests/app/TestApplication.h"
#include "tests/platform/components/player/TestMedia.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <thread>

namespace {

namespace ps = components::play_state;

// Records each address instead of opening it, and always reports success.
class NoShell : public components::Shell {
 public:
  bool open(const std::string& target) override {
    opened.push_back(target);
    return true;
  }
  std::vector<std::string> opened;
};

class Form1ShellTest : public ::testing::Test {
 protected:
  // The form is built in start, not here, so that each test can write its settings file before the
  // form reads it.
  Form1ShellTest() { loopora_test::testApplication(); }

  void start(const std::string& settings = {}) {
    // An empty string writes nothing, so the form starts without a settings file.
    if (!settings.empty()) dir.write("Settings.set", settings);
    form1 = std::make_unique<loopora::Form1>(
        loopora::sharedFormDesign("Form1"),
        loopora::Form1Services{dialog, messages, dir / "Settings.set", [] {}, components::MediaOutput::Null});
    // The dictation document gets a callback rather than a URL, so it asks form1 for its current
    // player at each use. That player changes when the separate video window takes over.
    dictation = std::make_unique<loopora::DictationDocument>(loopora::DictationServices{
        form1->rtb(), form1->rtb2(), dialog, messages, [this] { return form1->player()->URL(); }});
    // The settings callback reports whether Settings.set exists in the temporary folder at the
    // moment it is asked.
    shell = std::make_unique<loopora::Form1Shell>(
        *form1, *dictation,
        loopora::Form1ShellServices{folders, *drives, web, [this] { return std::filesystem::exists(dir / "Settings.set"); },
                                    components::MediaOutput::Null});
    form1->show();
  }

  void runFor(int ms) {
    // Real 20 ms sleeps for the player, then the display's clock moves by the same 20 ms for the
    // form's timer. A request for 30 ms runs two steps, or 40 ms.
    for (int elapsed = 0; elapsed < ms; elapsed += 20) {
      QCoreApplication::processEvents();
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      display.advance(20);
    }
  }

  static std::string settingsWithMode(const char* mode) {
    std::string text;
    const char* lines[19] = {"9000", "8000", "0", "100", "100", "", "", "", "", "", "", "", "", "False", mode,
                             "5000", "3600", "300", "400"};
    for (const char* line : lines) text += std::string(line) + "\r\n";
    return text + "\r\n";
  }

  forms::MenuItem& menu(const char* name) { return form1->get<forms::MenuItem>(name); }

  test_support::TempDir dir;
  test_support::TempDir media;
  forms::HeadlessDisplay display;
  forms::DisplayScope scope{display};
  components::ScriptedCommonDialog dialog;
  components::ScriptedMessageBox messages;
  components::ScriptedFolderBrowser folders;
  NoShell web;
  // An empty drive list means there is no disc drive. A test may replace it before calling start.
  std::unique_ptr<components::FolderDrives> drives = std::make_unique<components::FolderDrives>(
      std::vector<std::filesystem::path>{});
  std::unique_ptr<loopora::Form1> form1;
  std::unique_ptr<loopora::DictationDocument> dictation;
  std::unique_ptr<loopora::Form1Shell> shell;
};

TEST_F(Form1ShellTest, StartsInTheStoredModeLaidOutAndWithoutDiscCommandsWhenThereIsNoDrive) {
  start(settingsWithMode(" 1"));
  EXPECT_EQ(shell->modes().playMode(), 1);
  EXPECT_TRUE(menu("mnuModeVideo").checked());
  EXPECT_FALSE(menu("mnuModeAudio").checked());
  // Mode 1 puts the text box on the right half: 9000 / 2 + 10 = 4510.
  EXPECT_EQ(form1->get<forms::Control>("rtb").left(), 9000 / 2 + 10);
  EXPECT_FALSE(form1->get<forms::Control>("p1").visible());
  EXPECT_FALSE(menu("mnuPlayCD").enabled());
  EXPECT_FALSE(menu("mnuPlayVCD").enabled());
  EXPECT_TRUE(menu("mnuOpenAudio").enabled());
  EXPECT_TRUE(menu("mnuModeAudio").enabled());
  EXPECT_TRUE(menu("mnuAbout").enabled());

  // A size below the minimum is raised to 8160 x 7155 twips, the same numbers the layout test
  // checks.
  form1->userMove({100, 100, 6000, 5000});
  EXPECT_EQ(form1->width(), 8160);
  EXPECT_EQ(form1->height(), 7155);
}

TEST_F(Form1ShellTest, StartingInSeparateVideoShowsTheWindowWhereItWasLeft) {
  // Mode 2 shows the separate window at the stored place: left 300, top 400, 5000 x 3600. Its Mp1
  // becomes the form's player and Mp0 is hidden.
  start(settingsWithMode(" 2"));
  EXPECT_EQ(shell->modes().playMode(), 2);
  EXPECT_TRUE(shell->separateWindow().visible());
  EXPECT_EQ(shell->separateWindow().bounds(), (forms::Bounds{300, 400, 5000, 3600}));
  EXPECT_EQ(form1->player(), &shell->separateWindow().Mp1Player());
  EXPECT_FALSE(form1->get<forms::Control>("Mp0").visible());
}

TEST_F(Form1ShellTest, OpeningAFileLoadsItsDictationAndThePlayListLoadsTheChosenEntry) {
  start();
  const auto first = test_media::makeTone(media.path(), "wav", 2.0);
  ASSERT_FALSE(first.empty());
  // makeTone always writes tone.wav, so the first file is renamed before the second is made under
  // the same name.
  std::filesystem::rename(first, media / "a.wav");
  test_media::makeTone(media.path(), "wav", 2.0);
  std::filesystem::rename(media / "tone.wav", media / "b.wav");
  // a.txt beside a.wav is its dictation text. b.wav has none.
  media.write("a.txt", "first lesson");

  dialog.answerFile((media / "a.wav").string());
  menu("mnuOpenAudio").click();
  EXPECT_EQ(form1->caption(), "Loopora - " + (media / "a.wav").string());
  EXPECT_EQ(form1->rtb().text(), "first lesson");
  EXPECT_TRUE(dictation->hasDictPath());
  ASSERT_TRUE(test_media::waitForPlaying(form1->Mp0()));

  // Opening the folder fills Combo1 with its media files in name order. Choosing index 1 then
  // loads b.wav and clears the dictation.
  folders.answerFolder(media.path().string());
  menu("mnuOpenDir").click();
  auto& list = form1->get<forms::ComboBox>("Combo1");
  EXPECT_EQ(list.items(), (std::vector<std::string>{"a.wav", "b.wav"}));

  ASSERT_TRUE(list.choose(1));
  EXPECT_EQ(form1->Mp0().URL(), "file://" + (media / "b.wav").string());
  EXPECT_EQ(form1->rtb().text(), "") << "b.wav has no dictation file";
  EXPECT_FALSE(dictation->hasDictPath());
  EXPECT_TRUE(test_media::waitForPlaying(form1->Mp0()));
}

TEST_F(Form1ShellTest, AVcdOpenedInAudioModeEndsInSeparateVideoWithItsVideoInForm3) {
  test_support::TempDir disc;
  const auto tone = test_media::makeTone(disc.path(), "wav", 2.0);
  ASSERT_FALSE(tone.empty());
  std::filesystem::create_directories(disc / "MPEGAV");
  std::filesystem::rename(tone, disc / "MPEGAV" / "AVSEQ01.wav");
  // The drives are replaced before start so the shell sees exactly one drive, holding an MPEGAV
  // folder as a VCD does.
  drives = std::make_unique<components::FolderDrives>(std::vector<std::filesystem::path>{disc.path()});
  start();
  EXPECT_FALSE(form1->get<forms::Control>("CDrv").visible()) << "one drive: no choice to make";

  // Playing the VCD shows no message. It switches to mode 2 and plays in the separate window's
  // player while Mp0 stays stopped.
  menu("mnuPlayVCD").click();
  EXPECT_TRUE(messages.requests().empty());
  EXPECT_EQ(shell->modes().playMode(), 2);
  EXPECT_TRUE(menu("mnuIndV").checked());
  EXPECT_TRUE(shell->separateWindow().visible());
  components::MediaPlayer& mp1 = shell->separateWindow().Mp1Player();
  EXPECT_EQ(mp1.URL(), "file://" + disc.path().string() + "/MPEGAV/AVSEQ01.wav");
  EXPECT_TRUE(test_media::waitForPlaying(mp1));
  EXPECT_EQ(form1->Mp0().playState(), ps::kStopped);
}

TEST_F(Form1ShellTest, HelpMenuOpensPagesAndTheAboutWindow) {
  start();
  // Each page goes to NoShell, so nothing opens. The addresses are compared in click order.
  menu("mnuDaily").click();
  menu("mnuBBS").click();
  EXPECT_EQ(web.opened, (std::vector<std::string>{loopora::kDailyListeningAddress, loopora::kForumAddress}));
  menu("mnuAbout").click();
  EXPECT_TRUE(shell->about().visible());
}

}  // namespace
