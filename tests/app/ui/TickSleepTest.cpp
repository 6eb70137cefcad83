// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's 20 ms tick sleeps while nothing it follows can move by itself (nothing loaded,
// or the item paused with none of our clocks running), and whatever can change what it shows wakes
// it: the learner's typing, a command, the player's own reports (an item opened from outside the
// window, playback continued by the desktop's media controls). After waking, the labels, the marker
// and the enabled commands are what the tick makes them. The tick never builds the dictation's text.
#include "tests/app/ui/MainWindowFixture.h"

#include <QTest>
#include <QTextEdit>

#include "app/core/practice/TimeText.h"
#include "platform/forms/MenuItem.h"
#include "tests/platform/components/player/TestMedia.h"
#include "tests/support/TempDir.h"

namespace {

using loopora_test::MainWindowTest;
namespace ps = components::play_state;

forms::Shortcut key(const char* text) { return *forms::Shortcut::parse(text); }

class TickSleep : public MainWindowTest {
 protected:
  void SetUp() override {
    start();
    runFor(100);
  }
  // Opens a tone as the command line or a second launch does: no event of the window.
  void openToneFromOutside() {
    const auto tone = test_media::makeTone(media.path(), "wav");
    ASSERT_FALSE(tone.empty());
    ASSERT_TRUE(window->tickAsleep());
    window->openMedia(tone.string());
    ASSERT_TRUE(runUntil([&] { return caption("cmd2") == "总时间: 00:04.000"; }, std::chrono::seconds(5)))
        << "the player's reports did not wake the tick";
  }
  bool sleepsWithin(int ms) {
    runFor(ms);
    return window->tickAsleep();
  }
  test_support::TempDir media;
};

TEST_F(TickSleep, WithNothingLoadedItSleepsAndTheLearnersTypingWakesIt) {
  EXPECT_TRUE(window->tickAsleep());
  EXPECT_FALSE(menu("mnuSaveAs").enabled());
  QTest::keyClicks(form1().rtb().widget(), "a");
  EXPECT_FALSE(window->tickAsleep());
  runFor(40);
  EXPECT_TRUE(menu("mnuSaveAs").enabled()) << "the tick offers the save commands for the text";
  EXPECT_TRUE(menu("mnuSave").enabled());
  EXPECT_TRUE(sleepsWithin(100));
  QTest::keyClick(form1().rtb().widget(), Qt::Key_Backspace);
  runFor(40);
  EXPECT_FALSE(menu("mnuSaveAs").enabled());
  EXPECT_FALSE(menu("mnuSave").enabled());
  EXPECT_TRUE(sleepsWithin(100));
}

TEST_F(TickSleep, AnItemOpenedFromOutsideTheWindowWakesItAndPlayingKeepsItAwake) {
  openToneFromOutside();
  EXPECT_EQ(caption("lblSE"), "复读区间: 00:00.000-00:04.000");
  EXPECT_TRUE(menu("mnuOneKey").enabled());
  const std::string position = caption("cmd1");
  EXPECT_FALSE(sleepsWithin(300)) << "playing";
  EXPECT_NE(caption("cmd1"), position);
}

TEST_F(TickSleep, PausedItSleepsCommandsWakeItAndThePlayersOwnReportsDoToo) {
  openToneFromOutside();
  ASSERT_TRUE(form1().pressShortcut(key("F4")));
  EXPECT_TRUE(sleepsWithin(200)) << "paused, nothing moves";
  EXPECT_FALSE(menu("mnuOneKey").enabled()) << "offered only while playing";
  // A seek by the player itself (as the desktop's media controls do it) is reported by the player.
  ASSERT_TRUE(form1().Mp0().setCurrentPosition(2.0));
  ASSERT_TRUE(runUntil([&] { return !window->tickAsleep(); }, std::chrono::seconds(3)));
  EXPECT_TRUE(sleepsWithin(200));
  const std::string position = caption("cmd1");
  // F2 sets the region's start where the player stands; the tick moves the marker there.
  ASSERT_TRUE(form1().pressShortcut(key("F2")));
  EXPECT_FALSE(window->tickAsleep());
  runFor(40);
  const auto& bar = form1().get<forms::Image>("p1");
  const float start = form1().practice().repStart;
  EXPECT_NEAR(start, 2.0f, 0.05f);
  EXPECT_NEAR(form1().get<forms::Image>("pP").left(), 540 + bar.width() * start / 4, 2);
  EXPECT_EQ(caption("cmd1"), position) << "paused, the labels keep their texts";
  EXPECT_TRUE(sleepsWithin(200));
  // Continued by the desktop's media controls: no event of the window, only the player's report.
  ASSERT_TRUE(form1().Mp0().play());
  ASSERT_TRUE(runUntil([&] { return caption("cmd1") != position; }, std::chrono::seconds(3)))
      << "the player's report did not wake the tick";
  EXPECT_TRUE(menu("mnuOneKey").enabled());
  EXPECT_FALSE(window->tickAsleep());
}

TEST_F(TickSleep, ThePauseBeforeARepeatCountsWhileThePlayerIsHeld) {
  openToneFromOutside();
  menu("mnuPause2").click();
  form1().practice().repStart = 1.0f;
  form1().practice().repEnd = 1.4f;
  form1().Mp0().setCurrentPosition(1.3);
  ASSERT_TRUE(runUntil([&] { return form1().Mp0().playState() == ps::kPaused; }, std::chrono::seconds(3)));
  int heldTicks = 1;
  while (heldTicks < 200) {
    display.advance(20);
    EXPECT_FALSE(window->tickAsleep()) << "the engine's own clock is running";
    if (form1().Mp0().playState() != ps::kPaused) break;
    ++heldTicks;
  }
  EXPECT_EQ(heldTicks, 100);
}

// A large dictation open, typed into, and left: no tick builds its text; only the recovery's write
// of the typed text does, once (with the saved text it is compared with).
TEST_F(TickSleep, NoTickBuildsTheDictationText) {
  media.write("lesson.txt", std::string(200000, 'w'));
  ASSERT_TRUE(window->dictation().open((media / "lesson.txt").string()));
  auto& rtb = form1().rtb();
  const auto afterLoad = rtb.textBuilds() + form1().rtb2().textBuilds();
  runFor(200);
  EXPECT_EQ(rtb.textBuilds() + form1().rtb2().textBuilds(), afterLoad);
  QTest::keyClicks(rtb.widget(), "x");
  runFor(200);
  const auto afterTyping = rtb.textBuilds() + form1().rtb2().textBuilds();
  EXPECT_LE(afterTyping - afterLoad, 2u) << "the recovery writes the typed text once";
  EXPECT_FALSE(window->recovery().file().empty());
  runFor(1000);
  EXPECT_EQ(rtb.textBuilds() + form1().rtb2().textBuilds(), afterTyping);
  EXPECT_TRUE(menu("mnuSaveAs").enabled());
  EXPECT_TRUE(window->dictation().changed());
}

}  // namespace
