// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/core/practice/RegionCommands.h"

#include <gtest/gtest.h>

#include <functional>

#include "tests/app/core/practice/FakeMediaPlayer.h"

namespace {

using loopora::PracticeState;
using loopora::RegionCommands;
using loopora_test::FakeMediaPlayer;
namespace ps = components::play_state;
namespace button = loopora::mouse_button;

using Command = std::function<void(RegionCommands&)>;

// One row of the command table: the region, the item's length and the position before the command,
// the command itself, then the region and position it must leave, each checked within 1e-4.
struct Case {
  const char* name;
  float start, end, length;
  double position;
  Command command;
  float expectedStart, expectedEnd;
  double expectedPosition;
};

// Makes gtest print only the row's name when a row fails, instead of dumping the struct.
std::ostream& operator<<(std::ostream& out, const Case& c) { return out << c.name; }

class RegionCommand : public testing::TestWithParam<Case> {};

// Each row builds its own player and state, so no row sees another's changes. The player is loaded
// with the row's length before the position is forced, and the state is given the same length, so
// the player and the state agree on the item's length.
TEST_P(RegionCommand, ChangesTheRegionAndThePosition) {
  const Case& c = GetParam();
  FakeMediaPlayer player;
  player.load(c.length);
  player.forcePosition(c.position);
  PracticeState state;
  state.repStart = c.start;
  state.repEnd = c.end;
  state.mediaLength = c.length;
  RegionCommands commands(state, &player);
  c.command(commands);
  EXPECT_NEAR(state.repStart, c.expectedStart, 1e-4);
  EXPECT_NEAR(state.repEnd, c.expectedEnd, 1e-4);
  EXPECT_NEAR(*player.currentPosition(), c.expectedPosition, 1e-4);
}

// Each command is a named lambda that calls one method, so every table row reads as plain data.
const Command shiftLater = [](RegionCommands& r) { r.shiftLater(); };
const Command shiftEarlier = [](RegionCommands& r) { r.shiftEarlier(); };
const Command seekBack = [](RegionCommands& r) { r.seekBack(); };
const Command seekForward = [](RegionCommands& r) { r.seekForward(); };
const Command setStart = [](RegionCommands& r) { r.setStart(); };
const Command setEnd = [](RegionCommands& r) { r.setEnd(); };
const Command startEarlier = [](RegionCommands& r) { r.startEarlier(); };
const Command endLater = [](RegionCommands& r) { r.endLater(); };
const Command backToStart = [](RegionCommands& r) { r.backToStart(); };
const Command clearRegion = [](RegionCommands& r) { r.clearRegion(); };

// Worked rows: F6 on 10–12 shifts by the length 2 to 12–14 and moves the position to the new
// start, 12. On 50–57 a full shift would end at 64, so the end stops at 59.95 and the position
// stays at 55. Ctrl+F6 on 1–3 stops at 0, giving 0–1. F2 at 29.96, 0.04 s before the end, opens
// the end to the item's 60 s. F3 at 5.04 moves the start to 0. F11 resets the region to 0 through
// the item's length and leaves the position alone.
INSTANTIATE_TEST_SUITE_P(
    Commands, RegionCommand,
    testing::Values(
        Case{"F6 shifts by the region's length", 10, 12, 60, 11, shiftLater, 12, 14, 12},
        Case{"Ctrl+F6 shifts back by the length", 10, 12, 60, 11, shiftEarlier, 8, 10, 8},
        Case{"F6 near the end takes what is left", 50, 57, 60, 55, shiftLater, 57, 59.95f, 55},
        Case{"F6 at the end does nothing", 50, 59.95f, 60, 55, shiftLater, 50, 59.95f, 55},
        Case{"Ctrl+F6 near the start takes what is there", 1, 3, 60, 2, shiftEarlier, 0, 1, 2},
        Case{"Ctrl+F6 at the start does nothing", 0, 3, 60, 2, shiftEarlier, 0, 3, 2},
        Case{"F7 stops at the region's start", 10, 30, 60, 12, seekBack, 10, 30, 10},
        Case{"F7 goes 2.5 s back", 10, 30, 60, 20, seekBack, 10, 30, 17.5},
        Case{"Ctrl+F7 stops at the region's end", 0, 30, 60, 28, seekForward, 0, 30, 30},
        Case{"Ctrl+F7 goes 2.5 s forward", 0, 30, 60, 20, seekForward, 0, 30, 22.5},
        Case{"F2 sets the start", 0, 30, 60, 12.5, setStart, 12.5f, 30, 12.5},
        Case{"F2 next to the end opens the region", 0, 30, 60, 29.96, setStart, 29.96f, 60, 29.96},
        Case{"F3 sets the end", 5, 30, 60, 12.5, setEnd, 5, 12.5f, 12.5},
        Case{"F3 next to the start moves it to 0", 5, 30, 60, 5.04, setEnd, 0, 5.04f, 5.04},
        Case{"Ctrl+F2 moves the start 0.1 s earlier", 0.2f, 30, 60, 5, startEarlier, 0.1f, 30, 5},
        Case{"Ctrl+F2 below 0.15 does nothing", 0.14f, 30, 60, 5, startEarlier, 0.14f, 30, 5},
        Case{"Ctrl+F3 moves the end 0.1 s later", 0, 30, 60, 5, endLater, 0, 30.1f, 5},
        Case{"Ctrl+F3 near the end does nothing", 0, 59.85f, 60, 5, endLater, 0, 59.85f, 5},
        Case{"F5 goes back to the start", 7, 30, 60, 20, backToStart, 7, 30, 7},
        Case{"F11 clears the region", 7, 30, 60, 20, clearRegion, 0, 60, 20}),
    [](const testing::TestParamInfo<Case>& info) {
      // Test names may hold only letters, digits and underscores, so every other character becomes
      // '_'. For example, "Ctrl+F6 shifts" becomes "Ctrl_F6_shifts". The cast to unsigned char
      // keeps std::isalnum from seeing a negative char.
      std::string name;
      for (const char* c = info.param.name; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
      return name;
    });

// A 60 s item whose state length matches the player's. commands must stay declared after player
// and state: members are built in declaration order, and it is constructed from both.
class RegionCommandsTest : public testing::Test {
 protected:
  void SetUp() override {
    player.load(60);
    state.mediaLength = 60;
  }
  FakeMediaPlayer player;
  PracticeState state;
  RegionCommands commands{state, &player};
};

// While the item is stopped, both nudges leave 5–30 as it is. After play then pause, each nudge
// moves its edge by 0.1 s, to 4.9 and 30.1.
TEST_F(RegionCommandsTest, NudgingNeedsAPausedOrPlayingItem) {
  state.repStart = 5;
  state.repEnd = 30;
  player.stop();
  commands.startEarlier();
  commands.endLater();
  EXPECT_FLOAT_EQ(state.repStart, 5);
  EXPECT_FLOAT_EQ(state.repEnd, 30);
  player.play();
  player.pause();
  commands.startEarlier();
  commands.endLater();
  EXPECT_NEAR(state.repStart, 4.9, 1e-5);
  EXPECT_NEAR(state.repEnd, 30.1, 1e-5);
}

// Starting from the state load leaves, the first press pauses. A paused or stopped item plays, and
// an item in transition is left as it is.
TEST_F(RegionCommandsTest, PauseOrContinueByState) {
  commands.pauseOrContinue();
  EXPECT_EQ(player.playState(), ps::kPaused);
  commands.pauseOrContinue();
  EXPECT_EQ(player.playState(), ps::kPlaying);
  commands.stop();
  EXPECT_EQ(player.playState(), ps::kStopped);
  commands.pauseOrContinue();
  EXPECT_EQ(player.playState(), ps::kPlaying);
  player.forceState(ps::kTransitioning);
  commands.pauseOrContinue();
  EXPECT_EQ(player.playState(), ps::kTransitioning);
}

// The residue of oneKeyStep modulo 3 picks the action. 0 sets the start, 1 sets the end, and 2
// moves on. Moving on puts the step at 4, which skips 3, so the next press sets an end for the
// start that moving on just placed. Clearing the region resets the step to 0.
TEST_F(RegionCommandsTest, OneKeyCyclesStartEndMoveOn) {
  player.forcePosition(4);
  commands.oneKey();
  EXPECT_FLOAT_EQ(state.repStart, 4);
  player.forcePosition(7);
  commands.oneKey();
  EXPECT_FLOAT_EQ(state.repEnd, 7);
  EXPECT_EQ(state.oneKeyStep, 2);
  commands.oneKey();  // moves on: 0.7 s before the old end, open to the item's end
  EXPECT_NEAR(state.repStart, 6.3, 1e-5);
  EXPECT_FLOAT_EQ(state.repEnd, 60);
  EXPECT_NEAR(*player.currentPosition(), 6.3, 1e-5);
  EXPECT_EQ(state.oneKeyStep, 4);
  player.forcePosition(9);
  commands.oneKey();  // 4 is a 1 again: set the end
  EXPECT_FLOAT_EQ(state.repEnd, 9);
  EXPECT_EQ(state.oneKeyStep, 5);
  commands.clearRegion();
  EXPECT_EQ(state.oneKeyStep, 0);
}

// With step 2 but a region of only 0–0.5, the press opens the region to 0–60, seeks to 0 and keeps
// the step. The next press then moves on from the new end, 60 − 0.7 = 59.3.
TEST_F(RegionCommandsTest, OneKeyWithAShortRegionStartsOverAndKeepsItsStep) {
  state.repEnd = 0.5f;
  state.oneKeyStep = 2;
  player.forcePosition(0.4);
  commands.oneKey();
  EXPECT_FLOAT_EQ(state.repStart, 0);
  EXPECT_FLOAT_EQ(state.repEnd, 60);
  EXPECT_DOUBLE_EQ(*player.currentPosition(), 0);
  EXPECT_EQ(state.oneKeyStep, 2);
  commands.oneKey();  // the fourth press moves on from 0.7 s before the item's end
  EXPECT_NEAR(state.repStart, 59.3, 1e-4);
  EXPECT_EQ(state.oneKeyStep, 4);
}

// 32766 = 3 × 10922, so a press sets the start. The test asks only for residue 1 and a positive
// step, not for 32767 itself.
TEST_F(RegionCommandsTest, OneKeyStepNeverOverflows) {
  state.oneKeyStep = 32766;  // residue 0 modulo 3
  commands.oneKey();
  EXPECT_EQ(state.oneKeyStep % 3, 1);
  EXPECT_GT(state.oneKeyStep, 0);
}

// One bar click: the button, the region before the click, and the region expected after it.
struct BarCase {
  const char* name;
  int button;
  float start, end;
  float expectedStart, expectedEnd;
};

std::ostream& operator<<(std::ostream& out, const BarCase& c) { return out << c.name; }

class BarClick : public testing::TestWithParam<BarCase> {};

// A click at three quarters of the bar on a 40 s item, i.e. at 30 s.
TEST_P(BarClick, SetsARegionEndWithoutMovingThePosition) {
  // 6000 of an 8000-wide bar on a 40 s item is 6000 / 8000 × 40 = 30 s. The position is forced to
  // 3 first so the test can show that a click never seeks.
  const BarCase& c = GetParam();
  FakeMediaPlayer player;
  player.load(40);
  player.forcePosition(3);
  PracticeState state;
  state.mediaLength = 40;
  state.repStart = c.start;
  state.repEnd = c.end;
  RegionCommands(state, &player).SetSE(6000, c.button, 8000);
  EXPECT_FLOAT_EQ(state.repStart, c.expectedStart);
  EXPECT_FLOAT_EQ(state.repEnd, c.expectedEnd);
  EXPECT_DOUBLE_EQ(*player.currentPosition(), 3);
}

// Only 30.04, 0.04 s after the click, counts as next to the end and opens it to 40; 30.06 is kept.
// A right click at 30 falls before a start of 31, so the start resets to 0.
INSTANTIATE_TEST_SUITE_P(Clicks, BarClick,
                         testing::Values(BarCase{"left sets the start", button::kLeft, 0, 40, 30, 40},
                                         BarCase{"left past the end opens the region", button::kLeft, 0, 30.04f, 30, 40},
                                         BarCase{"left well before the end keeps it", button::kLeft, 0, 30.06f, 30, 30.06f},
                                         BarCase{"right sets the end", button::kRight, 10, 40, 10, 30},
                                         BarCase{"right before the start resets it", button::kRight, 31, 40, 0, 30},
                                         BarCase{"middle does nothing", button::kMiddle, 5, 35, 5, 35}));

// With no player, setStart cannot read a position, so the start stays 10. The end, 0.03 s after
// the start, still counts as next to it and opens to the state's 60. shiftEarlier moves 20–25 back
// by its length, 5, to 15–20. SetSE on a bar of width 0 gives 0.
TEST(RegionCommandsUnbound, ReadingFailsButTheCloseTestStillRuns) {
  PracticeState state;
  state.repStart = 10;
  state.repEnd = 10.03f;
  state.mediaLength = 60;
  RegionCommands commands(state, nullptr);
  commands.setStart();
  EXPECT_FLOAT_EQ(state.repStart, 10);
  EXPECT_FLOAT_EQ(state.repEnd, 60);
  commands.seekBack();
  state.repStart = 20;
  state.repEnd = 25;
  commands.shiftEarlier();  // the region moves; moving the position does nothing
  EXPECT_FLOAT_EQ(state.repStart, 15);
  EXPECT_FLOAT_EQ(state.repEnd, 20);
  commands.SetSE(100, button::kLeft, 0);  // a bar of no width reads as 0
  EXPECT_FLOAT_EQ(state.repStart, 0);
}

}  // namespace
