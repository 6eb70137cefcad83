// SPDX-License-Identifier: GPL-3.0-or-later
// The rules of holding an item's end and starting it over, on a clock the test moves by hand.
#include "platform/components/playback/ItemEndLoop.h"

#include <gtest/gtest.h>

namespace {

using components::ItemEndLoop;
using Step = ItemEndLoop::Step;
using namespace std::chrono_literals;

// Every test shares one loop and one hand-moved clock; the helpers pass the fixture's clock to
// follow, so nothing in these tests depends on real time.
class ItemEndLoopTest : public testing::Test {
 protected:
  // A large play count leaves plays to spare at every end; the table test below shows that counts
  // of 1 and 0 never hold.
  ItemEndLoopTest() { loop_.setPlayCount(9999); }

  Step follow(bool atEnd, bool playing = true) { return loop_.follow(atEnd, playing, now_); }
  // The step that is not at the end comes first so that the next end counts as a new arrival: just
  // after a StartOver, an end only clears once a not-at-end report has been seen.
  Step reachEnd() {
    EXPECT_EQ(follow(false), Step::None);
    return follow(true);
  }

  ItemEndLoop loop_;
  // Starts at the clock's epoch and moves only when a test adds to it, so each hold boundary can
  // be hit to the millisecond.
  ItemEndLoop::Clock::time_point now_{};
};

TEST_F(ItemEndLoopTest, AReportedEndIsHeldForTheHoldTimeThenStartedOver) {
  ASSERT_EQ(reachEnd(), Step::HoldBegins);
  EXPECT_TRUE(loop_.holding());
  loop_.endReported();
  // One millisecond short gives None and the next millisecond gives StartOver, so the hold ends
  // exactly kHold after HoldBegins once the end has been read.
  now_ += ItemEndLoop::kHold - 1ms;
  EXPECT_EQ(follow(true), Step::None);
  EXPECT_TRUE(loop_.holding());
  now_ += 1ms;
  EXPECT_EQ(follow(true), Step::StartOver);
  EXPECT_FALSE(loop_.holding());
  EXPECT_TRUE(loop_.leavingEnd()) << "mpv still shows the end until its seek is done";
  EXPECT_EQ(follow(true), Step::None) << "the stale end does not begin another hold";
  EXPECT_EQ(follow(false), Step::None);
  EXPECT_FALSE(loop_.leavingEnd());
  EXPECT_EQ(follow(true), Step::HoldBegins) << "the next real end is held";
}

TEST_F(ItemEndLoopTest, AnEndNobodyReadIsHeldUntilItIsReadOrTheLimit) {
  ASSERT_EQ(reachEnd(), Step::HoldBegins);
  // Twice the hold time with no read still gives None: a hold lasts until endReported, not just
  // until kHold.
  now_ += ItemEndLoop::kHold * 2;
  EXPECT_EQ(follow(true), Step::None) << "a late poll still gets to see the end";
  loop_.endReported();
  EXPECT_EQ(follow(true), Step::StartOver);

  ASSERT_EQ(reachEnd(), Step::HoldBegins);
  // With no read at all, kUnreadHoldLimit alone is enough to start over.
  now_ += ItemEndLoop::kUnreadHoldLimit;
  EXPECT_EQ(follow(true), Step::StartOver) << "with no reader the item still goes on";
}

TEST_F(ItemEndLoopTest, AMoveAwayDuringTheHoldWinsAndCountsNoPlay) {
  // With a count of 2, the leaveEnd uses no play, so one start-over is still left (the StartOver
  // below), and the end after it gives None.
  loop_.setPlayCount(2);
  ASSERT_EQ(reachEnd(), Step::HoldBegins);
  loop_.leaveEnd(now_);
  EXPECT_FALSE(loop_.holding());
  EXPECT_TRUE(loop_.leavingEnd());
  now_ += ItemEndLoop::kUnreadHoldLimit;
  EXPECT_EQ(follow(true), Step::None);
  // The one loop of two plays is still there.
  EXPECT_EQ(reachEnd(), Step::HoldBegins);
  now_ += ItemEndLoop::kUnreadHoldLimit;
  EXPECT_EQ(follow(true), Step::StartOver);
  EXPECT_EQ(reachEnd(), Step::None) << "both plays are done: the item ends";
  EXPECT_FALSE(loop_.holding());
}

// Only the last case holds: a count of 1 or 0 leaves no play to repeat, and a paused item is never
// held even with plays to spare.
TEST_F(ItemEndLoopTest, OnlyAPlayingItemAtItsEndIsHeld) {
  struct Case {
    int playCount;
    bool playing;
    Step expected;
  };
  for (const Case& c : {Case{1, true, Step::None}, Case{0, true, Step::None}, Case{9999, false, Step::None},
                        Case{2, true, Step::HoldBegins}}) {
    // A fresh loop for each case keeps plays used and hold state from carrying over from the case
    // before.
    ItemEndLoop loop;
    loop.setPlayCount(c.playCount);
    EXPECT_EQ(loop.follow(true, c.playing, now_), c.expected) << "play count " << c.playCount;
  }
}

TEST_F(ItemEndLoopTest, AStartOverByTheCallerCountsAPlay) {
  loop_.setPlayCount(2);
  ASSERT_EQ(reachEnd(), Step::HoldBegins);
  // A start-over the caller asks for uses a play just as the loop's own does, so with a count of 2
  // the next end ends the item.
  loop_.startOver(now_);
  EXPECT_TRUE(loop_.leavingEnd());
  EXPECT_EQ(reachEnd(), Step::None);
}

TEST_F(ItemEndLoopTest, AStartedItemHasAllItsPlaysAheadAgain) {
  loop_.setPlayCount(2);
  ASSERT_EQ(reachEnd(), Step::HoldBegins);
  now_ += ItemEndLoop::kUnreadHoldLimit;
  ASSERT_EQ(follow(true), Step::StartOver);
  ASSERT_EQ(reachEnd(), Step::None);
  // itemStarted gives back every play, so the same end that just gave None is held again.
  loop_.itemStarted();
  EXPECT_EQ(reachEnd(), Step::HoldBegins);
}

TEST_F(ItemEndLoopTest, AnEndThatIsNeverLeftIsLookedAtAfresh) {
  ASSERT_EQ(reachEnd(), Step::HoldBegins);
  loop_.leaveEnd(now_);  // a seek that mpv never carries out
  // When kLeaveLimit passes after leaveEnd and the end is still reported, leavingEnd is dropped
  // and the end is held again within the same follow call.
  now_ += ItemEndLoop::kLeaveLimit;
  EXPECT_EQ(follow(true), Step::HoldBegins) << "the end is held again at once, never shown as stopped";
  EXPECT_FALSE(loop_.leavingEnd());
  EXPECT_TRUE(loop_.holding());
}

TEST_F(ItemEndLoopTest, AnEndLeftBehindOurBackEndsTheHold) {
  ASSERT_EQ(reachEnd(), Step::HoldBegins);
  // A not-at-end report during a hold ends it without returning a step.
  EXPECT_EQ(follow(false), Step::None);
  EXPECT_FALSE(loop_.holding());
}

}  // namespace
