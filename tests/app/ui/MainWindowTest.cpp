// SPDX-License-Identifier: GPL-3.0-or-later
// The main window as a whole on the headless display, with the real player (no sound, no picture):
// start-up from the settings, the menus and their commands, the time labels and the bar, the
// display modes, media and dictation files, help, and the exit.
#include "tests/app/ui/MainWindowFixture.h"

#include <filesystem>
#include <string>
#include <vector>

#include "app/core/practice/TimeText.h"
#include "platform/components/textfile/SafeFile.h"
#include "platform/forms/ListControls.h"
#include "platform/forms/MenuItem.h"
#include "tests/platform/components/player/TestMedia.h"
#include "tests/support/TempDir.h"

namespace {

using components::DialogKind;
using components::MessageResult;
using loopora_test::MainWindowTest;
namespace ps = components::play_state;

// Dereferences the parse result without a check, so every text passed in must be one the parser
// accepts, such as "F2" or "Ctrl+S".
forms::Shortcut key(const char* text) { return *forms::Shortcut::parse(text); }

// Settings.set with the window at 9000 x 8000 and the display mode `mode`.
std::string settingsWithMode(const char* mode) {
  std::string text;
  // The nineteen entries are the settings file's lines in order. Index 13 is the pause option and
  // index 14 the display mode. Indexes 15 to 18 give 5000, 3600, 300 and 400, which the
  // separate-video test reads back as the bounds {300, 400, 5000, 3600}.
  const char* lines[19] = {"9000", "8000", "0", "100", "100", "", "", "", "", "", "", "", "", "False", mode,
                           "5000", "3600", "300", "400"};
  // Each line ends with CR LF and one more CR LF closes the text, the same framing fileOfLines
  // builds below.
  for (const char* line : lines) text += std::string(line) + "\r\n";
  return text + "\r\n";
}

// Adds a scratch folder for generated media and a helper that opens a tone in the main window and
// waits until the main player plays it.
class MainWindowWithMedia : public MainWindowTest {
 protected:
  void openTone() {
    const auto tone = test_media::makeTone(media.path(), "wav");
    // An ASSERT inside a void helper returns only from the helper, so a failed tone or a player
    // that never starts ends openTone but not the calling test.
    ASSERT_FALSE(tone.empty());
    window->openMedia(tone.string());
    ASSERT_TRUE(test_media::waitForPlaying(form1().Mp0()));
    // Lets the window's timers run before the test reads labels or moves the position.
    runFor(60);
  }
  test_support::TempDir media;
};

TEST_F(MainWindowTest, TheRepeatMenuListsItsCommandsInOrderWithTheirKeys) {
  start();
  std::vector<std::string> items;
  // Each entry is recorded as caption and shortcut joined by "|". Separators show as "-" and
  // submenu entries have an empty shortcut, so both stay visible in the expected list.
  for (auto* item : menu("mnuRepeat").children()) items.push_back(item->caption() + "|" + item->shortcut().text());
  EXPECT_EQ(items, (std::vector<std::string>{
                       "一键复读(播放时可用)|F1", "设置当前点为复读开始点|F2", "左移复读开始点|Ctrl+F2",
                       "设置当前点为复读终点|F3", "右移复读结束点|Ctrl+F3", "暂停/继续|F4", "停止|Ctrl+F4",
                       "-|", "回到复读区域开始点|F5", "复读区域等距后移|F6",
                       "复读区域等距前移|Ctrl+F6", "快退|F7", "快进|Ctrl+F7", "-|", "清除当前复读区域|F11",
                       // Sentence by sentence, on keys the commands above leave free.
                       "-|", "上一句|Ctrl+F8", "下一句|F8", "复读当前句|F9",
                       // Saved regions, the repeat settings and the speed in submenus, so that the menu
                       // fits a screen 768 pixels high below its bar item.
                       "保存的区域|", "复读设置|", "-|", "播放速度|"}));
  // Submenu children are not among the repeat menu's own children, so each submenu is listed
  // separately.
  std::vector<std::string> settings, speeds;
  for (auto* item : menu("mnuRepeatSettings").children()) settings.push_back(item->caption() + "|" + item->shortcut().text());
  for (auto* item : menu("mnuSpeed").children()) speeds.push_back(item->caption() + "|" + item->shortcut().text());
  EXPECT_EQ(settings, (std::vector<std::string>{"每次复读前暂停2秒|", "开始点和终点对齐句子边界|", "每句复读次数|",
                                                "复读前间隔|"}));
  EXPECT_EQ(speeds, (std::vector<std::string>{"减慢播放速度|Shift+F9", "加快播放速度|Shift+F10", "恢复正常速度|Shift+F11"}));
  std::vector<std::string> plays, gaps;
  for (auto* item : menu("mnuPlanRepeats").children()) plays.push_back(item->caption());
  for (auto* item : menu("mnuPlanGap").children()) gaps.push_back(item->caption());
  EXPECT_EQ(plays, (std::vector<std::string>{"一直复读", "1遍", "2遍", "3遍", "4遍", "5遍", "6遍", "7遍", "8遍",
                                             "9遍", "10遍"}));
  EXPECT_EQ(gaps, (std::vector<std::string>{"2秒(勾选“每次复读前暂停2秒”时)", "句长×0.5", "句长×1", "句长×1.5",
                                            "句长×2"}));
  std::vector<std::string> kept;
  for (auto* item : menu("mnuRegions").children()) kept.push_back(item->caption() + "|" + item->shortcut().text());
  EXPECT_EQ(kept, (std::vector<std::string>{"保存当前复读区域|Ctrl+B", "查看保存的区域...|Ctrl+Shift+B"}));
  std::vector<std::string> bar;
  // Only the top-level items of the bar are read here, in their shown order.
  for (auto* item : form1().menuBar()) bar.push_back(item->caption());
  EXPECT_EQ(bar, (std::vector<std::string>{"文件(&F)", "复读(&R)", "模式(&M)", "帮助(&H)"}));
  // The sentence list is a view of the window, shown from the mode menu; the repeat menu would no
  // longer fit a screen 768 pixels high.
  std::vector<std::string> modes;
  for (auto* item : menu("mnuMode").children()) modes.push_back(item->caption() + "|" + item->shortcut().text());
  EXPECT_EQ(modes, (std::vector<std::string>{"音频模式|", "视频模式|", "分立视频模式|", "-|", "句子列表|Shift+F8",
                                             "显示当前句原文|Ctrl+F9", "显示全部原文|"}));
}

TEST_F(MainWindowTest, AFirstRunStartsInAudioModeWithEveryCommandConnected) {
  start();
  EXPECT_TRUE(menu("mnuModeAudio").checked());
  // On a first run the window's active player is the main form's Mp0 rather than a separate
  // window's player.
  EXPECT_EQ(window->player(), &form1().Mp0());
  EXPECT_EQ(form1().Mp0().volume(), 50);
  // Walks every control and keeps only leaf menu items. Submenus and separators carry no command,
  // and every other item must have a click handler connected, with its name printed on failure.
  for (forms::Control* control : form1().controls()) {
    auto* item = dynamic_cast<forms::MenuItem*>(control);
    if (!item || !item->children().empty() || item->isSeparator()) continue;
    EXPECT_TRUE(item->onClick.connected()) << item->name();
  }
  // Without a disc drive the disc commands cannot work; the engine's first tick sets the two save
  // commands by whether there is text.
  EXPECT_FALSE(menu("mnuPlayCD").enabled());
  EXPECT_TRUE(menu("mnuOpenAudio").enabled());
  runFor(40);
  EXPECT_FALSE(menu("mnuSaveAs").enabled());
}

TEST_F(MainWindowWithMedia, F2AndF3SetTheRegionAndTheLabelsFollow) {
  start();
  openTone();
  // The generated tone is four seconds long, and before any key the region spans the whole item
  // from 0 to 4.
  EXPECT_EQ(caption("cmd2"), "总时间: 00:04.000");
  EXPECT_EQ(caption("lblSE"), "复读区间: 00:00.000-00:04.000");
  // The item plays on after a seek: a key sets the region where the player was when it came, at the
  // seek's target or as much later as has passed since; the label shows that region.
  auto sinceSeek = std::chrono::steady_clock::now();
  // Wall time since the latest seek bounds how far past its target the playing item may have moved
  // by the time a key is handled.
  const auto played = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - sinceSeek).count(); };
  form1().Mp0().setCurrentPosition(1.0);
  ASSERT_TRUE(form1().pressShortcut(key("F2")));
  const float start = form1().practice().repStart;
  // Example: a seek to 1.0 followed by F2 0.02 s later must give a start between 1.0 and about
  // 1.02, with 1 ms of slack for the float.
  EXPECT_GE(start, 1.0 - 0.001);
  EXPECT_LE(start, 1.0 + played() + 0.001);
  runFor(40);
  // The label is compared with Ms2t of the same stored float, so any rounding in the formatting
  // cancels out.
  EXPECT_EQ(caption("lblSE"), "复读区间: " + loopora::Ms2t(start) + "-00:04.000");
  // The clock restarts before the second seek, so the bound on the end counts only the time since
  // that seek.
  sinceSeek = std::chrono::steady_clock::now();
  form1().Mp0().setCurrentPosition(2.5);
  ASSERT_TRUE(form1().pressShortcut(key("F3")));
  const float end = form1().practice().repEnd;
  EXPECT_GE(end, 2.5 - 0.001);
  EXPECT_LE(end, 2.5 + played() + 0.001);
  runFor(40);
  EXPECT_EQ(caption("lblSE"), "复读区间: " + loopora::Ms2t(start) + "-" + loopora::Ms2t(end));
  // The item is playing, so the position label has moved past zero.
  EXPECT_NE(caption("cmd1"), "当前位置: 00:00.000");
  // The marker spans the region on the bar.
  const auto& bar = form1().get<forms::Image>("p1");
  const auto& marker = form1().get<forms::Image>("pP");
  // The marker starts 540 pixels in, plus the region's share of the four seconds. Example: a bar
  // 4000 wide with a start of 1.0 puts the marker's left at 540 + 1000 = 1540, and a region from
  // 1.0 to 2.5 gives a width of 1500, each within 2 pixels.
  EXPECT_NEAR(marker.left(), 540 + bar.width() * start / 4, 2);
  EXPECT_NEAR(marker.width(), bar.width() * (end - start) / 4, 2);
}

TEST_F(MainWindowWithMedia, ThePauseOptionFromItsMenuHoldsThePlayerOneHundredTicksBeforeARepeat) {
  start();
  // The option is switched on before the media opens, so it is already in force when the region's
  // end is first reached.
  menu("mnuPause2").click();
  openTone();
  // A region from 1.0 to 1.4 with the position at 1.3 reaches the end within about a tenth of a
  // second of playing.
  form1().practice().repStart = 1.0f;
  form1().practice().repEnd = 1.4f;
  form1().Mp0().setCurrentPosition(1.3);
  ASSERT_TRUE(runUntil([&] { return form1().Mp0().playState() == ps::kPaused; }, std::chrono::seconds(3)))
      << "the region's end never paused the player";
  // From here the display's clock alone counts: the player holds for whole ticks.
  int pausedTicks = 1;
  // Each pass advances the display clock by 20 and counts one more paused tick. The cap of 200
  // ends a pause that never lifts.
  while (pausedTicks < 200) {
    display.advance(20);
    if (form1().Mp0().playState() != ps::kPaused) break;
    ++pausedTicks;
  }
  // Counting from 1 for the tick that paused the player, exactly 100 ticks pass before play
  // resumes.
  EXPECT_EQ(pausedTicks, 100);
  EXPECT_EQ(form1().Mp0().playState(), ps::kPlaying);
  // value_or(-1) turns a missing position into a failure instead of passing by chance.
  EXPECT_NEAR(form1().Mp0().currentPosition().value_or(-1), 1.0, 0.1) << "it goes on from the region's start";
}

TEST_F(MainWindowWithMedia, TheTimeLabelsAndTheBarTakeTheMouse) {
  start();
  openTone();
  auto& cmd1 = form1().get<forms::Label>("cmd1");
  form1().Mp0().setCurrentPosition(2.0);
  // A left press on the position label takes the current position, 2.0, as the region's start. The
  // label's colour changes while it is pressed and returns to normal on release.
  cmd1.pressMouse({forms::MouseButton::Left});
  EXPECT_EQ(cmd1.backColor(), loopora::kPositionLabelPressedColour);
  EXPECT_NEAR(form1().practice().repStart, 2.0, 0.05);
  cmd1.releaseMouse({forms::MouseButton::Left});
  EXPECT_EQ(cmd1.backColor(), loopora::kPositionLabelColour);

  auto& cmd2 = form1().get<forms::Label>("cmd2");
  // A middle press on the length label puts the region's start back at 0.
  cmd2.pressMouse({forms::MouseButton::Middle});
  EXPECT_EQ(cmd2.backColor(), loopora::kLengthLabelPressedColour);
  EXPECT_FLOAT_EQ(form1().practice().repStart, 0);
  cmd2.releaseMouse({forms::MouseButton::Middle});
  EXPECT_EQ(cmd2.backColor(), loopora::kLengthLabelColour);

  auto& bar = form1().get<forms::Image>("p1");
  // A right press three quarters along the bar sets the end to 0.75 × 4 = 3.0 seconds. The 60 is
  // the press's vertical offset on the bar.
  bar.pressMouse({forms::MouseButton::Right, forms::kShiftNone, bar.width() * 0.75, 60});
  EXPECT_NEAR(form1().practice().repEnd, 3.0, 0.01);
}

TEST_F(MainWindowTest, ThePauseOptionTogglesItsCheckMark) {
  start();
  menu("mnuPause2").click();
  EXPECT_TRUE(menu("mnuPause2").checked());
  menu("mnuPause2").click();
  EXPECT_FALSE(menu("mnuPause2").checked());
}

TEST_F(MainWindowTest, ACloseRequestWritesTheSettingsAndAsksWithNoAsDefault) {
  start();
  // The scripted message box answers No to the next question it is shown.
  messages.answer(components::MessageResult::No);
  // A declined close returns false, and the form stays loaded with no termination.
  EXPECT_FALSE(form1().requestClose());
  EXPECT_TRUE(form1().loaded());
  EXPECT_EQ(terminations, 0);
  ASSERT_EQ(messages.requests().size(), 1u);
  EXPECT_EQ(messages.requests()[0].text, "确认退出？");
  // The second button is the default, so a plain Enter keeps the program running.
  EXPECT_EQ(messages.requests()[0].defaultButton, components::DefaultButton::Second);
  // The settings file is already on disk even though the close was declined.
  const auto lines = loopora::readSettingLines(settingsFolder / "Settings.set");
  ASSERT_TRUE(lines);
  // A first run: the designed place, audio mode, and the separate window's designed place.
  EXPECT_EQ((*lines)[0], "8700");
  EXPECT_EQ((*lines)[3], "1005");
  EXPECT_EQ((*lines)[13], "False");
  EXPECT_EQ((*lines)[14], " 0");
  EXPECT_EQ((*lines)[15], "4680");
  EXPECT_EQ((*lines)[18], "330");
  // Comparing the file's size with settingsText of its own lines shows that nothing beyond those
  // lines was written.
  EXPECT_EQ(test_support::TempDir::read(settingsFolder / "Settings.set").size(),
            loopora::settingsText(*lines).size());

  // With Yes scripted, the exit command ends the program exactly once.
  messages.answer(components::MessageResult::Yes);
  menu("mnuExit").click();
  EXPECT_EQ(terminations, 1);
}

// Settings.set as text: every line followed by CR LF, then one more CR LF.
std::string fileOfLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text + "\r\n";
}

TEST_F(MainWindowTest, AFirstRunWritesTheDesignedSettingsAtExit) {
  start();
  messages.answer(MessageResult::Yes);
  // UEnd is the exit path; with Yes scripted it terminates once, and the file is then read back
  // whole.
  window->UEnd();
  ASSERT_EQ(terminations, 1);
  // The designed window (its height raised to the minimum), no dictation font yet, the window
  // colour as background, no pause, audio mode, the separate window's designed place.
  EXPECT_EQ(test_support::TempDir::read(settingsFile()),
            fileOfLines({"8700", "7155", "0", "1005", "1350", "", "", "", "", "", "", "", "-2147483643", "False",
                          " 0", "4680", "3015", "5325", "330"}));
}

TEST_F(MainWindowTest, ARunWithTypedTextWritesItsFontAndColoursAtExit) {
  start();
  components::RichTextBox& rtb = form1().rtb();
  rtb.setText("I heard every word");
  rtb.setSelStart(0);
  // Selecting all 18 characters makes the font settings apply to the whole text, so they reach the
  // saved lines.
  rtb.setSelLength(18);
  ASSERT_TRUE(rtb.setSelFontName("Arial"));
  rtb.setSelBold(true);
  rtb.setSelUnderline(true);
  ASSERT_TRUE(rtb.setSelFontSize(14));
  // 0x0000FF is written as 255, and the back colour 0xC0FFFF as 12582912 + 65535 = 12648447.
  rtb.setSelColor(0x0000FF);
  rtb.setBackColor(0xC0FFFF);
  menu("mnuPause2").click();
  menu("mnuModeVideo").click();
  // The text was never saved: the exit asks, and "No" ends the program without saving.
  messages.answer(MessageResult::No);
  window->UEnd();
  ASSERT_EQ(terminations, 1);
  EXPECT_EQ(test_support::TempDir::read(settingsFile()),
            fileOfLines({"8700", "7155", "0", "1005", "1350", "Arial", "True", "False", "14", "False", "True", "255",
                          "12648447", "True", " 1", "4680", "3015", "5325", "330"}));
}

TEST_F(MainWindowTest, SettingsWrittenOnAChineseWindowsSystemAreWrittenBackUnchanged) {
  // Line 5: the font name 宋体 in GBK.
  const std::string written = fileOfLines({"9000", "8000", "0", "300", "450", "\xCB\xCE\xCC\xE5", "False", "False",
                                            "10.5", "False", "False", "0", "-2147483643", "False", " 0", "4680",
                                            "3015", "5325", "330"});
  // The file is read at start and written again at exit, so byte equality shows the font name's
  // bytes pass through without re-encoding.
  writeSettings(written);
  start();
  messages.answer(MessageResult::Yes);
  window->UEnd();
  EXPECT_EQ(test_support::TempDir::read(settingsFile()), written);
}

TEST_F(MainWindowTest, StartUpRemovesWhatAKilledSettingsSaveLeftAndNothingElse) {
  writeSettings(settingsWithMode(" 0"));
  // Only the exact leftover name is removed. A longer suffix, a different base file, a name
  // without the leading dot and unrelated files all survive with their contents.
  const auto stale = settingsFolder.write(".Settings.set.saving-AbC123", "half of the settings");
  const std::vector<std::string> others{"Settings.set.AbC123", ".Settings.set.saving-AbC1234",
                                        ".lesson1.txt.saving-AbC123", "notes.txt"};
  for (const auto& name : others) settingsFolder.write(name, "keep");
  start();
  EXPECT_FALSE(std::filesystem::exists(stale));
  for (const auto& name : others) EXPECT_EQ(test_support::TempDir::read(settingsFolder / name), "keep") << name;
  // The window's width of 9000 comes from the file, so the settings were still loaded after the
  // cleanup.
  EXPECT_EQ(form1().width(), 9000) << "the settings themselves were read";
}

TEST_F(MainWindowTest, StartsFromTheStoredSettings) {
  settingsFolder.write("Settings.set",
             "9000\r\n8000\r\n0\r\n300\r\n450\r\nArial\r\nFalse\r\nFalse\r\n12\r\nFalse\r\nFalse\r\n255\r\n"
             "16777215\r\nTrue\r\n 0\r\n5000\r\n3200\r\n6000\r\n400\r\n\r\n");
  start();
  EXPECT_EQ(form1().width(), 9000);
  EXPECT_EQ(form1().left(), 300);
  EXPECT_TRUE(menu("mnuPause2").checked());
  EXPECT_EQ(form1().rtb().backColor(), 0xFFFFFFu);
  // The answer is scripted before the exit in case a question is shown; the file must be written
  // either way.
  messages.answer(components::MessageResult::No);
  window->UEnd();
  // Nothing changed in this run, so the same bytes are written back.
  EXPECT_EQ(test_support::TempDir::read(settingsFolder / "Settings.set"),
            "9000\r\n8000\r\n0\r\n300\r\n450\r\nArial\r\nFalse\r\nFalse\r\n12\r\nFalse\r\nFalse\r\n255\r\n"
            "16777215\r\nTrue\r\n 0\r\n5000\r\n3200\r\n6000\r\n400\r\n\r\n");
}

TEST_F(MainWindowTest, StartsInTheStoredModeLaidOutAndWithoutDiscCommandsWhenThereIsNoDrive) {
  writeSettings(settingsWithMode(" 1"));
  start();
  EXPECT_EQ(window->modes().playMode(), 1);
  EXPECT_TRUE(menu("mnuModeVideo").checked());
  EXPECT_FALSE(menu("mnuModeAudio").checked());
  // Video mode puts the text box at half the 9000 width plus 10, which is 4510, and hides the bar.
  EXPECT_EQ(form1().get<forms::Control>("rtb").left(), 9000 / 2 + 10);
  EXPECT_FALSE(form1().get<forms::Control>("p1").visible());
  EXPECT_FALSE(menu("mnuPlayCD").enabled());
  EXPECT_FALSE(menu("mnuPlayVCD").enabled());
  EXPECT_TRUE(menu("mnuOpenAudio").enabled());
  EXPECT_TRUE(menu("mnuModeAudio").enabled());
  EXPECT_TRUE(menu("mnuAbout").enabled());

  // A user resize to 6000 × 5000 is raised to a minimum of 8160 wide and 7155 high, the same
  // height a first run writes.
  form1().userMove({100, 100, 6000, 5000});
  EXPECT_EQ(form1().width(), 8160);
  EXPECT_EQ(form1().height(), 7155);
}

TEST_F(MainWindowTest, StartingInSeparateVideoShowsTheWindowWhereItWasLeft) {
  writeSettings(settingsWithMode(" 2"));
  start();
  EXPECT_EQ(window->modes().playMode(), 2);
  EXPECT_TRUE(window->separateWindow().visible());
  EXPECT_EQ(window->separateWindow().bounds(), (forms::Bounds{300, 400, 5000, 3600}));
  // In separate video the separate window's player is the active one, and the main form's player
  // is hidden.
  EXPECT_EQ(window->player(), &window->separateWindow().Mp1Player());
  EXPECT_FALSE(form1().get<forms::Control>("Mp0").visible());
}

TEST_F(MainWindowWithMedia, ARefusedLargeTextFileIsNamedAndUntouchedByTheNextSave) {
  start();
  const auto tone = test_media::makeTone(media.path(), "wav", 2.0);
  ASSERT_FALSE(tone.empty());
  std::filesystem::rename(tone, media / "lesson1.wav");
  const auto notes = media / "lesson1.txt";
  media.write("lesson1.txt", "a long transcript");
  // The file is padded to 4096 bytes past the limit. resize_file keeps the leading text, so the
  // check at the end can see the file was not rewritten.
  const auto size = safe_file::kDefaultMaxBytes + 4096;
  std::filesystem::resize_file(notes, size);
  // Both boxes hold earlier text, which shows that the refused load clears the old dictation.
  form1().rtb().setText("the previous lesson's notes");
  form1().rtb2().setText("the previous lesson's notes");

  dialog.answerFile((media / "lesson1.wav").string());
  menu("mnuOpenAudio").click();
  ASSERT_EQ(messages.requests().size(), 1u);
  // The single message names the refused file's full path and says it is too large.
  EXPECT_NE(messages.requests()[0].text.find(notes.string()), std::string::npos) << messages.requests()[0].text;
  EXPECT_NE(messages.requests()[0].text.find("文件太大"), std::string::npos) << messages.requests()[0].text;
  EXPECT_EQ(form1().rtb().text(), "");
  // With no dictation path left, no later save can target the refused file.
  EXPECT_FALSE(window->dictation().hasDictPath());

  form1().rtb().setText("typed for the new item");
  runFor(100);
  // Ctrl+S asks for a name rather than write over the file it could not load.
  dialog.answerCancel();
  // Ctrl+S shows a save dialog, which is the second dialog since the open dialog came first, and
  // Cancel leaves the large file untouched.
  form1().pressShortcut(key("Ctrl+S"));
  ASSERT_EQ(dialog.shown().size(), 2u);
  EXPECT_EQ(dialog.shown()[1].kind, DialogKind::Save);
  EXPECT_EQ(std::filesystem::file_size(notes), size);
  EXPECT_TRUE(test_support::TempDir::read(notes).starts_with("a long transcript"));
}

TEST_F(MainWindowWithMedia, OpeningAFileLoadsItsDictationAndThePlayListLoadsTheChosenEntry) {
  start();
  const auto first = test_media::makeTone(media.path(), "wav", 2.0);
  ASSERT_FALSE(first.empty());
  std::filesystem::rename(first, media / "a.wav");
  // The second tone is found by the name tone.wav and renamed like the first.
  test_media::makeTone(media.path(), "wav", 2.0);
  std::filesystem::rename(media / "tone.wav", media / "b.wav");
  media.write("a.txt", "first lesson");

  dialog.answerFile((media / "a.wav").string());
  menu("mnuOpenAudio").click();
  // The caption is the program name, " - ", and the full media path.
  EXPECT_EQ(form1().caption(), "Loopora - " + (media / "a.wav").string());
  EXPECT_EQ(form1().rtb().text(), "first lesson");
  EXPECT_TRUE(window->dictation().hasDictPath());
  ASSERT_TRUE(test_media::waitForPlaying(form1().Mp0()));

  folders.answerFolder(media.path().string());
  // Opening the folder lists only the two media files; a.txt beside them is not listed.
  menu("mnuOpenDir").click();
  auto& list = form1().get<forms::ComboBox>("Combo1");
  EXPECT_EQ(list.items(), (std::vector<std::string>{"a.wav", "b.wav"}));

  ASSERT_TRUE(list.choose(1));
  EXPECT_EQ(form1().Mp0().URL(), "file://" + (media / "b.wav").string());
  EXPECT_EQ(form1().rtb().text(), "") << "b.wav has no dictation file";
  EXPECT_FALSE(window->dictation().hasDictPath());
  EXPECT_TRUE(test_media::waitForPlaying(form1().Mp0()));
}

TEST_F(MainWindowTest, AVcdOpenedInAudioModeEndsInSeparateVideoWithItsVideoInForm3) {
  test_support::TempDir disc;
  const auto tone = test_media::makeTone(disc.path(), "wav", 2.0);
  ASSERT_FALSE(tone.empty());
  // The disc holds its video at MPEGAV/AVSEQ01.wav, the folder and name the disc command looks
  // for.
  std::filesystem::create_directories(disc / "MPEGAV");
  std::filesystem::rename(tone, disc / "MPEGAV" / "AVSEQ01.wav");
  // With a single drive the drive list is hidden and the disc commands use that drive without
  // asking.
  useDrives({disc.path()});
  start();
  EXPECT_FALSE(form1().get<forms::Control>("CDrv").visible()) << "one drive: no choice to make";

  // From audio mode the disc command switches to separate video (mode 2), checks mnuIndV and plays
  // on the separate window's player while Mp0 stays stopped.
  menu("mnuPlayVCD").click();
  EXPECT_TRUE(messages.requests().empty());
  EXPECT_EQ(window->modes().playMode(), 2);
  EXPECT_TRUE(menu("mnuIndV").checked());
  EXPECT_TRUE(window->separateWindow().visible());
  components::MediaPlayer& mp1 = window->separateWindow().Mp1Player();
  EXPECT_EQ(mp1.URL(), "file://" + disc.path().string() + "/MPEGAV/AVSEQ01.wav");
  EXPECT_TRUE(test_media::waitForPlaying(mp1));
  EXPECT_EQ(form1().Mp0().playState(), ps::kStopped);
}

TEST_F(MainWindowTest, EachHelpCommandOpensItsOwnTarget) {
  start();
  menu("mnuHelp").click();
  menu("mnuDaily").click();
  menu("mnuBBS").click();
  ASSERT_EQ(shell.opened.size(), 3u);
  // The help command opens the installed help page, and the two other commands open fixed
  // addresses, each over https.
  EXPECT_TRUE(shell.opened[0].ends_with("share/loopora/help/index.html")) << shell.opened[0];
  EXPECT_EQ(shell.opened[1], loopora::kDailyListeningAddress);
  EXPECT_EQ(shell.opened[2], loopora::kForumAddress);
  for (const auto& address : {shell.opened[1], shell.opened[2]}) EXPECT_TRUE(address.starts_with("https://"));
  EXPECT_FALSE(window->about().visible());
  // About shows its own window and opens nothing through the shell, so the count stays at three.
  menu("mnuAbout").click();
  EXPECT_TRUE(window->about().visible()) << "shown without blocking the main window";
  EXPECT_EQ(shell.opened.size(), 3u);
}

TEST_F(MainWindowTest, LoadThenSaveThroughTheMenu) {
  start();
  // The loaded RTF shows only its text, "notes", in the box.
  settingsFolder.write("notes.rtf", "{\\rtf1 {\\b notes}\\par}");
  dialog.answerFile((settingsFolder / "notes.rtf").string());
  ASSERT_TRUE(menu("mnuLoadTxt").click());
  EXPECT_EQ(form1().rtb().text(), "notes");
  form1().rtb().setText("notes and more");
  // Saving writes back to the .rtf the text came from, so no .txt appears and the file still
  // begins with an RTF header.
  window->dictation().mnuSave_Click();
  EXPECT_FALSE(std::filesystem::exists(settingsFolder / "notes.txt"));
  EXPECT_TRUE(test_support::TempDir::read(settingsFolder / "notes.rtf").starts_with("{\\rtf1"));
}

TEST_F(MainWindowTest, FontShortcutOpensTheFontDialog) {
  start();
  dialog.answerCancel();
  // The Ctrl+F shortcut is handled and shows exactly one dialog, of the font kind.
  EXPECT_TRUE(form1().pressShortcut(*forms::Shortcut::parse("Ctrl+F")));
  ASSERT_EQ(dialog.shown().size(), 1u);
  EXPECT_EQ(dialog.shown()[0].kind, DialogKind::Font);
}

TEST_F(MainWindowTest, ExitWithChangedTextAsksToSaveAndCancelKeepsRunning) {
  start();
  form1().rtb().setText("typed but not saved");
  // Cancel at the save question aborts the exit. A second exit answered No ends the program
  // without saving.
  messages.answer(MessageResult::Cancel);
  window->UEnd();
  ASSERT_EQ(messages.requests().size(), 1u);
  EXPECT_EQ(messages.requests()[0].text, "是否保存更改？");
  EXPECT_EQ(terminations, 0);
  messages.answer(MessageResult::No);
  window->UEnd();
  EXPECT_EQ(terminations, 1);
}

}  // namespace
