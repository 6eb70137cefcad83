// Form1 from its form file, with the real player (no sound, no picture) and the timer driven by the
// headless display's clock.
#include "app/Form1.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <thread>

#include "app/SharedFiles.h"
#include "platform/components/dialogs/ScriptedCommonDialog.h"
#include "platform/components/dialogs/ScriptedMessageBox.h"
#include "platform/forms/FormFile.h"
#include "platform/forms/HeadlessDisplay.h"
#include "platform/forms/Timer.h"
#include "tests/app/TestApplication.h"
#include "tests/platform/components/player/TestMedia.h"
#include "tests/support/TempDir.h"

namespace {

using loopora::Form1;
namespace ps = components::play_state;

// A missing form file or a parse error throws, so the fixture fails before any test body runs.
std::shared_ptr<const forms::FormDesign> form1Design() {
  const auto file = loopora::sharedFile("forms/Form1.frm");
  if (!file) throw std::runtime_error("Form1.frm is not staged");
  auto result = forms::readFormFile(*file);
  if (!result) throw std::runtime_error(result.error);
  return result.design;
}

// Turns key text such as Ctrl+F2 into the shortcut that pressShortcut matches against the menu
// items.
forms::Shortcut key(const char* text) { return *forms::Shortcut::parse(text); }

class Form1Test : public testing::Test {
 protected:
  // The form is built but not shown. Each test calls show itself, and the menu-order test runs
  // without showing it.
  Form1Test() {
    loopora_test::testApplication();
    form_ = std::make_unique<Form1>(form1Design(), loopora::Form1Services{dialog_, messages_, dir_ / "Settings.set",
                                                                          [this] { ++terminations_; },
                                                                          components::MediaOutput::Null});
  }

  // Real time for the player, the display's clock for the form's timer.
  void runFor(int ms) {
    // The step count is rounded up to a multiple of 20: 40 ms runs two steps, 10 ms runs one.
    for (int elapsed = 0; elapsed < ms; elapsed += 20) {
      QCoreApplication::processEvents();
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      display_.advance(20);
    }
  }
  // ASSERT_ in a helper returns only from the helper, so the caller keeps running after a failure
  // here. The 60 ms after playback starts gives the form's timer time to fill the labels.
  void openTone() {
    const auto tone = test_media::makeTone(dir_.path(), "wav");
    ASSERT_FALSE(tone.empty());
    form_->openMedia(tone.string());
    ASSERT_TRUE(test_media::waitForPlaying(form_->Mp0()));
    runFor(60);
  }
  std::string caption(const char* label) { return form_->get<forms::Label>(label).caption(); }
  forms::MenuItem& menu(const char* name) { return form_->get<forms::MenuItem>(name); }

  test_support::TempDir dir_;
  forms::HeadlessDisplay display_;
  forms::DisplayScope scope_{display_};
  components::ScriptedCommonDialog dialog_;
  components::ScriptedMessageBox messages_;
  int terminations_ = 0;
  std::unique_ptr<Form1> form_;
};

TEST_F(Form1Test, TheRepeatMenuListsItsCommandsInOrderWithTheirKeys) {
  std::vector<std::string> items;
  // Caption and key text are joined with a bar: separators read -| and the pause option has no
  // key.
  for (auto* item : menu("mnuRepeat").children()) items.push_back(item->caption() + "|" + item->shortcut().text());
  EXPECT_EQ(items, (std::vector<std::string>{
                       "一键复读(播放时可用)|F1", "设置当前点为复读开始点|F2", "左移复读开始点|Ctrl+F2",
                       "设置当前点为复读终点|F3", "右移复读结束点|Ctrl+F3", "暂停/继续|F4", "停止|Ctrl+F4",
                       "每次复读前暂停2秒|", "-|", "回到复读区域开始点|F5", "复读区域等距后移|F6",
                       "复读区域等距前移|Ctrl+F6", "快退|F7", "快进|Ctrl+F7", "-|", "清除当前复读区域|F11"}));
  std::vector<std::string> bar;
  for (auto* item : form_->menuBar()) bar.push_back(item->caption());
  EXPECT_EQ(bar, (std::vector<std::string>{"文件(&F)", "复读(&R)", "模式(&M)", "帮助(&H)"}));
}

TEST_F(Form1Test, StartsInAudioModeWithCommandsOfLaterWorkUnavailable) {
  form_->show();
  EXPECT_TRUE(menu("mnuModeAudio").checked());
  EXPECT_EQ(form_->player(), &form_->Mp0());
  // The player starts at volume 50.
  EXPECT_EQ(form_->Mp0().volume(), 50);
  EXPECT_TRUE(menu("mnuStset").enabled());
  EXPECT_TRUE(menu("mnuExit").enabled());
  // Nothing plugged in for these: shown unavailable rather than doing nothing.
  EXPECT_FALSE(menu("mnuOpenAudio").enabled());
  EXPECT_FALSE(menu("mnuModeVideo").enabled());
  runFor(40);
  EXPECT_FALSE(menu("mnuSaveAs").enabled());
}

TEST_F(Form1Test, F2AndF3SetTheRegionAndTheLabelsFollow) {
  form_->show();
  openTone();
  // The tone lasts 4 s, so the length label and the first region both end at 00:04.000.
  EXPECT_EQ(caption("cmd2"), "总时间: 00:04.000");
  EXPECT_EQ(caption("lblSE"), "复读区间: 00:00.000-00:04.000");
  form_->Mp0().setCurrentPosition(1.0);
  ASSERT_TRUE(form_->pressShortcut(key("F2")));
  // Two 20 ms timer ticks let the engine rewrite the region label.
  runFor(40);
  EXPECT_EQ(caption("lblSE"), "复读区间: 00:01.000-00:04.000");
  form_->Mp0().setCurrentPosition(2.5);
  ASSERT_TRUE(form_->pressShortcut(key("F3")));
  runFor(40);
  EXPECT_EQ(caption("lblSE"), "复读区间: 00:01.000-00:02.500");
  // Playback has moved the position label off zero.
  EXPECT_NE(caption("cmd1"), "当前位置: 00:00.000");
  // The marker spans the region on the bar.
  const auto& bar = form_->get<forms::Image>("p1");
  const auto& marker = form_->get<forms::Image>("pP");
  // A region of 1.0 to 2.5 s in a 4 s file starts a quarter of the way along the bar, measured
  // from the bar's left at 540, and covers 1.5 / 4 of its width, give or take 2 twips of rounding.
  EXPECT_NEAR(marker.left(), 540 + bar.width() / 4, 2);
  EXPECT_NEAR(marker.width(), bar.width() * 1.5 / 4, 2);
}

TEST_F(Form1Test, TheTimeLabelsAndTheBarTakeTheMouse) {
  form_->show();
  openTone();
  auto& cmd1 = form_->get<forms::Label>("cmd1");
  form_->Mp0().setCurrentPosition(2.0);
  // A left press on the position label takes the current 2.0 s as the region start. The pressed
  // colour lasts only until release.
  cmd1.pressMouse({forms::MouseButton::Left});
  EXPECT_EQ(cmd1.backColor(), loopora::kPositionLabelPressedColour);
  EXPECT_NEAR(form_->practice().repStart, 2.0, 0.05);
  cmd1.releaseMouse({forms::MouseButton::Left});
  EXPECT_EQ(cmd1.backColor(), loopora::kPositionLabelColour);

  auto& cmd2 = form_->get<forms::Label>("cmd2");
  // A middle press on the length label brings the region start back to 0.
  cmd2.pressMouse({forms::MouseButton::Middle});
  EXPECT_EQ(cmd2.backColor(), loopora::kLengthLabelPressedColour);
  EXPECT_FLOAT_EQ(form_->practice().repStart, 0);
  cmd2.releaseMouse({forms::MouseButton::Middle});
  EXPECT_EQ(cmd2.backColor(), loopora::kLengthLabelColour);

  auto& bar = form_->get<forms::Image>("p1");
  // A right press three quarters of the way along the bar sets the region end: 0.75 x 4 s = 3.0 s.
  bar.pressMouse({forms::MouseButton::Right, forms::kShiftNone, bar.width() * 0.75, 60});
  EXPECT_NEAR(form_->practice().repEnd, 3.0, 0.01);
}

TEST_F(Form1Test, ThePauseOptionTogglesItsCheckMark) {
  form_->show();
  menu("mnuPause2").click();
  EXPECT_TRUE(menu("mnuPause2").checked());
  menu("mnuPause2").click();
  EXPECT_FALSE(menu("mnuPause2").checked());
}

TEST_F(Form1Test, ACloseRequestWritesTheSettingsAndAsksWithNoAsDefault) {
  form_->show();
  messages_.answer(components::MessageResult::No);
  // Answering No makes requestClose return false and leaves the form loaded, yet the settings file
  // has already been written.
  EXPECT_FALSE(form_->requestClose());
  EXPECT_TRUE(form_->loaded());
  EXPECT_EQ(terminations_, 0);
  ASSERT_EQ(messages_.requests().size(), 1u);
  EXPECT_EQ(messages_.requests()[0].text, "确认退出？");
  // DefaultButton::Second makes No the default, the button that Enter would choose.
  EXPECT_EQ(messages_.requests()[0].defaultButton, components::DefaultButton::Second);
  const auto lines = loopora::readSettingLines(dir_ / "Settings.set");
  ASSERT_TRUE(lines);
  // A first run: the designed place, audio mode, and the separate window's designed place.
  EXPECT_EQ((*lines)[0], "8700");
  EXPECT_EQ((*lines)[3], "1005");
  EXPECT_EQ((*lines)[13], "False");
  EXPECT_EQ((*lines)[14], " 0");
  EXPECT_EQ((*lines)[15], "4680");
  EXPECT_EQ((*lines)[18], "330");
  // The file's size equals that of settingsText rebuilt from the parsed lines, so what is read
  // back renders to the same length.
  EXPECT_EQ(test_support::TempDir::read(dir_ / "Settings.set").size(),
            loopora::settingsText(*lines).size());

  // Yes confirms the exit from the menu, and the termination callback runs exactly once.
  messages_.answer(components::MessageResult::Yes);
  menu("mnuExit").click();
  EXPECT_EQ(terminations_, 1);
}

TEST_F(Form1Test, StartsFromTheStoredSettings) {
  dir_.write("Settings.set",
             "9000\r\n8000\r\n0\r\n300\r\n450\r\nArial\r\nFalse\r\nFalse\r\n12\r\nFalse\r\nFalse\r\n255\r\n"
             "16777215\r\nTrue\r\n 0\r\n5000\r\n3200\r\n6000\r\n400\r\n\r\n");
  form_->show();
  EXPECT_EQ(form_->width(), 9000);
  EXPECT_EQ(form_->left(), 300);
  EXPECT_TRUE(menu("mnuPause2").checked());
  EXPECT_EQ(form_->rtb().backColor(), 0xFFFFFFu);
  messages_.answer(components::MessageResult::No);
  // The message box answer is scripted, so UEnd runs without a real dialog.
  form_->UEnd();
  // Nothing changed in this run, so the same bytes are written back.
  EXPECT_EQ(test_support::TempDir::read(dir_ / "Settings.set"),
            "9000\r\n8000\r\n0\r\n300\r\n450\r\nArial\r\nFalse\r\nFalse\r\n12\r\nFalse\r\nFalse\r\n255\r\n"
            "16777215\r\nTrue\r\n 0\r\n5000\r\n3200\r\n6000\r\n400\r\n\r\n");
}

}  // namespace
