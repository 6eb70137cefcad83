// SPDX-License-Identifier: GPL-3.0-or-later
// The repeat engine with a player that repeats the region itself: what region it is given, and what
// the tick leaves to it.
#include <gtest/gtest.h>

#include "app/core/practice/RepeatEngine.h"
#include "tests/app/core/practice/FakeMediaPlayer.h"
#include "tests/app/core/practice/FakeRepeatView.h"

namespace {

using components::RepeatRegion;
using loopora::PracticeState;
using loopora_test::FakeMediaPlayer;
using loopora_test::FakeRepeatView;
using AtEnd = RepeatRegion::AtEnd;
namespace ps = components::play_state;

// The fake player repeats regions itself. Region 10–12 sits on a 60 s item.
class RepeatEngineRegion : public testing::Test {
 protected:
  void SetUp() override {
    player.load(60);
    player.repeatsRegions = true;
    state.repStart = 10;
    state.repEnd = 12;
    state.mediaLength = 60;
  }
  // A tick reading `position`.
  void tickAt(double position) {
    // The position is forced rather than advanced, so each tick reads exactly the given value.
    player.forcePosition(position);
    loopora::Timer1Tick(state, &player, view);
  }

  PracticeState state;
  FakeMediaPlayer player;
  FakeRepeatView view;
};

// handedOver is std::nullopt where the player must be given no region at all.
struct RegionCase {
  const char* what;
  float start, end;
  bool pauseOption;
  int listItems;
  bool inTurn;
  std::optional<RepeatRegion> handedOver;
};

class RegionHandedOver : public RepeatEngineRegion, public testing::WithParamInterface<RegionCase> {};

// The tick reads 0.5 s into the region, so no row triggers a seek. The pause option hands over
// Hold instead of Wrap. A list of several items played in turn, with the region ending at the
// item's end, hands over nothing, so the tick itself sees that end and can move the list on.
TEST_P(RegionHandedOver, EachRunningTickGivesThePlayerTheRegion) {
  const RegionCase& c = GetParam();
  state.repStart = c.start;
  state.repEnd = c.end;
  view.pauseOption = c.pauseOption;
  view.items = c.listItems;
  view.inTurn = c.inTurn;
  tickAt(c.start + 0.5);
  EXPECT_EQ(player.region, c.handedOver) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RegionHandedOver,
    testing::Values(RegionCase{"wraps", 10, 12, false, 0, false, RepeatRegion{10, 12, AtEnd::Wrap}},
                    RegionCase{"the pause option holds the end", 10, 12, true, 0, false,
                               RepeatRegion{10, 12, AtEnd::Hold}},
                    RegionCase{"a list in turn must see the item's end", 30, 60, false, 3, true, std::nullopt},
                    RegionCase{"a list in turn, a region before the end", 30, 40, false, 3, true,
                               RepeatRegion{30, 40, AtEnd::Wrap}},
                    RegionCase{"a list not in turn", 30, 60, false, 3, false, RepeatRegion{30, 60, AtEnd::Wrap}},
                    RegionCase{"a single item in turn", 30, 60, false, 1, true, RepeatRegion{30, 60, AtEnd::Wrap}}));

// The paused tick leaves the handed-over region at 10–12. The region reaches the player at the
// first playing tick after it changes.
TEST_F(RepeatEngineRegion, ARegionChangedWhilePausedReachesThePlayerAtTheNextRunningTick) {
  tickAt(11);
  player.forceState(ps::kPaused);
  state.repStart = 20;
  state.repEnd = 22;
  tickAt(11);
  EXPECT_EQ(player.region, (RepeatRegion{10, 12, AtEnd::Wrap}));
  player.forceState(ps::kPlaying);
  tickAt(20.5);
  EXPECT_EQ(player.region, (RepeatRegion{20, 22, AtEnd::Wrap}));
}

// 11.98 is within 30 ms of the end 12. A repeating player is left to wrap with no seek and no
// jumpedBack, while a player that does not repeat is seeked back once.
TEST_F(RepeatEngineRegion, TheLastThirtyMillisecondsAreLeftToAPlayerThatRepeats) {
  tickAt(11.98);
  EXPECT_EQ(player.seeks, 0);
  EXPECT_FALSE(state.jumpedBack);
  player.repeatsRegions = false;  // one that does not: the tick repeats, as always
  tickAt(11.98);
  EXPECT_EQ(player.seeks, 1);
  EXPECT_TRUE(state.jumpedBack);
}

// wrapHeard stands for the player reporting its own wrap. jumpedBack is set with no seek, even
// though the tick read 12.01. The next tick, at 10.02, clears it and does not seek again.
TEST_F(RepeatEngineRegion, AWrapSetsJumpedBackAndALatePositionDoesNotSeekAgain) {
  player.wrapHeard = true;
  tickAt(12.01);  // read before the wrap
  EXPECT_TRUE(state.jumpedBack);
  EXPECT_EQ(player.seeks, 0);
  tickAt(10.02);
  EXPECT_FALSE(state.jumpedBack);
  EXPECT_EQ(player.seeks, 0);
}

// The wrap at 12 only sets jumpedBack; the pause starts on the following tick, which counts as its
// first.
TEST_F(RepeatEngineRegion, WithThePauseOptionAWrapPausesTheNextTick) {
  view.pauseOption = true;
  player.wrapHeard = true;
  tickAt(12);
  EXPECT_TRUE(state.jumpedBack);
  EXPECT_EQ(player.pauses, 0);
  tickAt(10);
  EXPECT_EQ(player.pauses, 1);
  EXPECT_EQ(state.pauseTicks, 1);
  EXPECT_EQ(player.seeks, 0);
}

struct OutsideCase {
  double position;
  bool seeks;
};

class PositionOutsideThePlayersLoop : public RepeatEngineRegion, public testing::WithParamInterface<OutsideCase> {};

// The player's loop covers only positions before its end; the tick still moves the rest.
TEST_P(PositionOutsideThePlayersLoop, IsMovedToTheStartByTheTick) {
  // Worked rows: 5 is before the start and 9.98 is within 30 ms of it, so only 5 seeks. 11 is
  // inside the region. 12 and 30 lie at or past the end, where the player's own loop no longer
  // applies.
  tickAt(GetParam().position);
  EXPECT_EQ(player.seeks, GetParam().seeks ? 1 : 0) << GetParam().position;
  EXPECT_EQ(state.jumpedBack, GetParam().seeks) << GetParam().position;
}

INSTANTIATE_TEST_SUITE_P(Positions, PositionOutsideThePlayersLoop,
                         testing::Values(OutsideCase{5.0, true}, OutsideCase{9.98, false}, OutsideCase{11.0, false},
                                         OutsideCase{12.0, true}, OutsideCase{30.0, true}));

}  // namespace
