// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/core/practice/RepeatEngine.h"

#include <gtest/gtest.h>

#include "tests/app/core/practice/FakeMediaPlayer.h"
#include "tests/app/core/practice/FakeRepeatView.h"

namespace {

using loopora::EngineMenu;
using loopora::PracticeState;
using loopora_test::FakeMediaPlayer;
using loopora_test::FakeRepeatView;
namespace ps = components::play_state;

// Each tick advances virtual time by 20 ms, so 50 ticks make one second.
class RepeatEngine : public testing::Test {
 protected:
  // One timer interval of virtual time, then the tick.
  void tick() {
    player.advance(0.020);
    loopora::Timer1Tick(state, &player, view);
  }
  void ticks(int count) {
    for (int i = 0; i < count; ++i) tick();
  }
  void region(float start, float end) {
    state.repStart = start;
    state.repEnd = end;
  }

  PracticeState state;
  FakeMediaPlayer player;
  FakeRepeatView view;
};

// The region starts at 0–0, and the first tick on a loaded item sets both the length and the end
// to 60. jumpedBack lasts only for the tick that seeked.
TEST_F(RepeatEngine, ANewItemLoopsItsWholeLength) {
  player.load(60);
  tick();
  EXPECT_FLOAT_EQ(state.mediaLength, 60);
  EXPECT_FLOAT_EQ(state.repEnd, 60);
  player.forcePosition(59.90);
  ticks(4);  // 59.92, 59.94, 59.96, 59.98: the fourth is within 30 ms of the end
  EXPECT_DOUBLE_EQ(*player.currentPosition(), 0.0);
  EXPECT_TRUE(state.jumpedBack);
  tick();
  EXPECT_FALSE(state.jumpedBack);
}

// before is read by the tick, after is the position the tick must leave.
struct PositionCase {
  double before;  // position read by the tick
  double after;
};

class RegionTenToTwelve : public RepeatEngine, public testing::WithParamInterface<PositionCase> {};

// Worked rows: 11.97 lies 30 ms from the end 12 and goes to 10, while 11.96, 40 ms away, stays.
// 9.98, 20 ms before the start, stays, while 9.96 is moved to 10.
TEST_P(RegionTenToTwelve, KeepsThePositionInsideTheRegion) {
  player.load(60);
  region(10, 12);
  state.mediaLength = 60;
  player.forcePosition(GetParam().before);
  loopora::Timer1Tick(state, &player, view);
  EXPECT_NEAR(*player.currentPosition(), GetParam().after, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Positions, RegionTenToTwelve,
                         testing::Values(PositionCase{11.97, 10.0},  // within 30 ms of the end
                                         PositionCase{11.96, 11.96}, PositionCase{12.5, 10.0},
                                         PositionCase{5.0, 10.0},    // a seek before the start
                                         PositionCase{9.98, 9.98},   // less than 30 ms before: left alone
                                         PositionCase{9.96, 10.0}, PositionCase{10.0, 10.0}));

// The fake view's default pause length is 100 ticks, so the pause lasts exactly 100 ticks and
// pauseTicks counts up to that. The 101st tick resets it to 0 and plays.
TEST_F(RepeatEngine, PausesOneHundredTicksBeforeEachRepeat) {
  player.load(60);
  view.pauseOption = true;
  region(10, 12);
  player.forcePosition(11.95);
  tick();  // 11.97: jumps back
  ASSERT_TRUE(state.jumpedBack);
  int pausedTicks = 0;
  for (int i = 0; i < 100; ++i) {
    tick();
    if (player.playState() == ps::kPaused) ++pausedTicks;
  }
  EXPECT_EQ(pausedTicks, 100);
  EXPECT_EQ(state.pauseTicks, 100);
  tick();  // the 101st: plays on and finds the position inside the region
  EXPECT_EQ(player.playState(), ps::kPlaying);
  EXPECT_EQ(state.pauseTicks, 0);
  EXPECT_FALSE(state.jumpedBack);
  EXPECT_NEAR(*player.currentPosition(), 10.02, 1e-6);  // played one interval before the pause began
}

// Pressing continue after 31 paused ticks is undone by the next tick. The player stays paused
// until the 100 ticks are used up.
TEST_F(RepeatEngine, ContinuingDuringThePauseDoesNotShortenIt) {
  player.load(60);
  view.pauseOption = true;
  region(10, 12);
  player.forcePosition(11.95);
  tick();
  ticks(30);
  player.play();  // the learner presses continue
  tick();
  EXPECT_EQ(player.playState(), ps::kPaused);
  ticks(69);
  EXPECT_EQ(player.playState(), ps::kPaused);
  tick();
  EXPECT_EQ(player.playState(), ps::kPlaying);
}

// Stopping keeps the count going: the item stays stopped through the remaining ticks and plays
// when the count reaches 100.
TEST_F(RepeatEngine, StoppingDuringThePauseDoesNotCancelIt) {
  player.load(60);
  view.pauseOption = true;
  region(10, 12);
  player.forcePosition(11.95);
  tick();
  ticks(10);
  player.stop();
  ticks(90);
  EXPECT_EQ(player.playState(), ps::kStopped);
  tick();
  EXPECT_EQ(player.playState(), ps::kPlaying);
}

// With the option off, the count stops at 40 but the player is left paused. Played again with the
// option back on, the next tick pauses it and the count runs on from 40 to 100.
TEST_F(RepeatEngine, UncheckingThePauseOptionLeavesThePlayerPausedAndKeepsTheCount) {
  player.load(60);
  view.pauseOption = true;
  region(10, 12);
  player.forcePosition(11.95);
  tick();
  ticks(40);
  view.pauseOption = false;
  ticks(200);
  EXPECT_EQ(player.playState(), ps::kPaused);
  EXPECT_EQ(state.pauseTicks, 40);
  // Continued by the learner with the option on again, the pause resumes its count: 60 more ticks.
  player.play();
  view.pauseOption = true;
  int pausedTicks = 0;
  // The 200 cap ends the loop if the pause never finishes.
  for (tick(); player.playState() == ps::kPaused && pausedTicks < 200; tick()) ++pausedTicks;
  EXPECT_EQ(pausedTicks, 60);
}

// The marker's left is 10 × 8000 / 40 + 540 = 2540 and its width is 10 × 8000 / 40 = 2000, worked
// out from the state's kept length of 40, not the player's new 99.
TEST_F(RepeatEngine, WhilePausedTheLabelsAndLengthKeepTheirValuesButTheMarkerFollows) {
  player.load(40);
  tick();
  player.pause();
  const auto region = view.regionText, position = view.positionText, length = view.lengthText;
  player.forceLength(99);
  state.repStart = 10;
  state.repEnd = 20;
  tick();
  EXPECT_EQ(view.regionText, region);
  EXPECT_EQ(view.positionText, position);
  EXPECT_EQ(view.lengthText, length);
  EXPECT_FLOAT_EQ(state.mediaLength, 40);
  EXPECT_EQ(view.markerLeft, 10 * 8000 / 40 + 540);
  EXPECT_EQ(view.markerWidth, 10 * 8000 / 40);
}

// The tick first advances 10.98 by 20 ms, so the position label shows 11.000.
TEST_F(RepeatEngine, WritesTheLabelsWhilePlaying) {
  player.load(60);
  region(10, 12.5f);
  player.forcePosition(10.98);
  tick();
  EXPECT_EQ(view.regionText, "复读区间: 00:10.000-00:12.500");
  EXPECT_EQ(view.positionText, "当前位置: 00:11.000");
  EXPECT_EQ(view.lengthText, "总时间: 01:00.000");
}

// With no length, the marker is never written. With 30–20 on a 40 s item, its left is 30 × 8000 /
// 40 + 540 = 6540, but its width stays unwritten.
TEST_F(RepeatEngine, TheMarkerKeepsItsPlaceWithoutALengthAndItsWidthForAnInvertedRegion) {
  tick();
  EXPECT_EQ(view.markerLeft, FakeRepeatView::kNeverPlaced);
  EXPECT_EQ(view.markerWidth, FakeRepeatView::kNeverPlaced);
  state.mediaLength = 40;
  region(30, 20);
  tick();
  EXPECT_EQ(view.markerLeft, 30 * 8000 / 40 + 540);
  EXPECT_EQ(view.markerWidth, FakeRepeatView::kNeverPlaced);
}

// With the start after the end, every position, before, inside or past 15–20, is sent to the
// start, 20.
TEST_F(RepeatEngine, AStartAfterTheEndSendsEveryRunningTickToTheStart) {
  player.load(60);
  region(20, 15);
  for (double at : {3.0, 21.0, 40.0}) {
    player.forcePosition(at);
    loopora::Timer1Tick(state, &player, view);
    EXPECT_DOUBLE_EQ(*player.currentPosition(), 20.0);
  }
}

// With a length of 0, every tick counts as reaching the end, so each of the 3 ticks seeks once and
// moves the list on once.
TEST_F(RepeatEngine, ALengthOfZeroRepeatsAndAdvancesTheListOnEveryTick) {
  player.load(0);
  region(0, 0);
  view.items = 2;
  view.inTurn = true;
  ticks(3);
  EXPECT_EQ(view.advances, 3);
  EXPECT_EQ(player.seeks, 3);
}

struct PlayListCase {
  int items;
  bool inTurn;
  int advances;
};

class PlayListAtItemEnd : public RepeatEngine, public testing::WithParamInterface<PlayListCase> {};

// The last item is selected and each advance reloads a 30 s item. The first tick sets the end to
// 30. The second advances 29.96 to 29.98, within 30 ms of that end.
TEST_P(PlayListAtItemEnd, AdvancesOnlyInTurnWithSeveralItems) {
  view.items = GetParam().items;
  view.inTurn = GetParam().inTurn;
  view.selected = GetParam().items - 1;
  player.load(30);
  view.onAdvance = [&] { player.load(30); };
  tick();
  player.forcePosition(29.96);
  tick();
  EXPECT_EQ(view.advances, GetParam().advances);
  if (GetParam().advances) {
    EXPECT_EQ(view.selected, 0);  // after the last item, the first
  }
}

INSTANTIATE_TEST_SUITE_P(Lists, PlayListAtItemEnd,
                         testing::Values(PlayListCase{3, true, 1}, PlayListCase{3, false, 0},
                                         PlayListCase{1, true, 0}));

// Save and SaveAs are enabled because the view has a dictation path and non-empty text. With no
// player, the labels and the region end are never written.
TEST_F(RepeatEngine, WithoutAPlayerOnlyTheMenusAreUpdated) {
  view.dictPath = true;
  view.dictationText = "hello";
  loopora::Timer1Tick(state, nullptr, view);
  EXPECT_TRUE(view.menus[EngineMenu::Save]);
  EXPECT_TRUE(view.menus[EngineMenu::SaveAs]);
  EXPECT_FALSE(view.menus[EngineMenu::OneKey]);
  EXPECT_EQ(view.regionText, FakeRepeatView::kNeverShown);
  EXPECT_FLOAT_EQ(state.repEnd, 0);
}

// Save and SaveAs stay off because the fake view has no dictation path by default.
TEST_F(RepeatEngine, OneKeyIsAvailableOnlyWhilePlaying) {
  player.load(60);
  tick();
  EXPECT_TRUE(view.menus[EngineMenu::OneKey]);
  EXPECT_FALSE(view.menus[EngineMenu::Save]);
  EXPECT_FALSE(view.menus[EngineMenu::SaveAs]);
  player.pause();
  tick();
  EXPECT_FALSE(view.menus[EngineMenu::OneKey]);
}

// For each state other than playing, the tick neither seeks at 59.99 nor sets the end from the
// item's length, which stays 0.
TEST_F(RepeatEngine, StoppedOrChangingItemsEndsTheTickBeforeTheRegion) {
  player.load(60);
  for (int state_ : {ps::kUndefined, ps::kStopped, ps::kPaused, ps::kTransitioning}) {
    player.forceState(state_);
    player.forcePosition(59.99);
    loopora::Timer1Tick(state, &player, view);
    EXPECT_EQ(player.seeks, 0) << state_;
    EXPECT_FLOAT_EQ(state.repEnd, 0) << state_;
  }
}

}  // namespace
