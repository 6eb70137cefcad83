// SPDX-License-Identifier: GPL-3.0-or-later
// The position heard, from mpv's reports, on a clock the test moves.
#include "platform/components/playback/HeardPosition.h"

#include <gtest/gtest.h>

namespace {

using components::HeardPosition;
using namespace std::chrono_literals;

class HeardPositionTest : public testing::Test {
 protected:
  void SetUp() override { heard_.setRunning(true, now_); }

  void after(std::chrono::milliseconds elapsed) { now_ += elapsed; }
  void report(double seconds) { heard_.reported(seconds, now_); }
  double position() { return heard_.at(now_).value_or(-1); }
  bool wrapped() { return heard_.takeWrap(now_); }

  HeardPosition heard_;
  HeardPosition::Clock::time_point now_{};
};

TEST_F(HeardPositionTest, NothingIsKnownBeforeTheFirstReport) { EXPECT_FALSE(heard_.at(now_)); }

TEST_F(HeardPositionTest, IsCarriedForwardBetweenReportsWhilePlayingAndStandsStillWhenPaused) {
  report(1.0);
  after(30ms);
  EXPECT_NEAR(position(), 1.03, 1e-9);
  heard_.setRunning(false, now_);
  after(500ms);
  EXPECT_NEAR(position(), 1.03, 1e-9);
  heard_.setRunning(true, now_);
  after(10ms);
  EXPECT_NEAR(position(), 1.04, 1e-9);
}

TEST_F(HeardPositionTest, IsNotCarriedFurtherThanTheLongestCarry) {
  report(1.0);
  after(5s);
  EXPECT_NEAR(position(), 1.0 + 0.001 * HeardPosition::kLongestCarry.count(), 1e-9);
}

TEST_F(HeardPositionTest, AReadRightAfterASeekAnswersTheTargetAndStaleReportsAreIgnored) {
  report(3.0);
  heard_.seeked(1.25, now_);
  EXPECT_DOUBLE_EQ(position(), 1.25);
  report(3.02);  // from before the seek
  EXPECT_DOUBLE_EQ(position(), 1.25);
  heard_.restarted(now_);
  report(1.26);
  EXPECT_DOUBLE_EQ(position(), 1.26);
}

TEST_F(HeardPositionTest, AfterASeekWhilePausedReportsCountOnlyOncePlaybackRuns) {
  heard_.setRunning(false, now_);
  heard_.seeked(1.0, now_);
  heard_.restarted(now_);
  report(0.91);  // the sound queued at the target, minus the queue: not heard
  EXPECT_DOUBLE_EQ(position(), 1.0);
  heard_.setRunning(true, now_);
  report(1.0);
  after(20ms);
  EXPECT_NEAR(position(), 1.02, 1e-9);
}

// mpv loops [1, 2]: it goes back to the start while 0.26 s of sound before the end is still queued.
class LoopWrap : public HeardPositionTest {
 protected:
  void SetUp() override {
    HeardPositionTest::SetUp();
    heard_.setRegion(HeardPosition::Region{1.0, 2.0, true});
    report(1.66);
  }
};

TEST_F(LoopWrap, TheQueuedSoundBeforeTheEndIsHeardBeforeTheWrap) {
  after(20ms);
  report(1.0);  // mpv first reports the start itself
  EXPECT_NEAR(position(), 1.68, 1e-9);
  EXPECT_FALSE(wrapped());
  report(0.74);  // the start minus the queued sound
  after(100ms);
  EXPECT_NEAR(position(), 1.84, 1e-9);
  EXPECT_FALSE(wrapped());
  after(160ms);
  EXPECT_NEAR(position(), 1.0, 1e-9);
  EXPECT_TRUE(wrapped());
  EXPECT_FALSE(wrapped()) << "each wrap is reported once";
  after(100ms);
  EXPECT_NEAR(position(), 1.1, 1e-9);
}

TEST_F(LoopWrap, ReportsThatSettleAfterTheWrapAreNoSecondWrap) {
  report(1.0);
  report(0.74);
  after(50ms);
  report(0.78);  // jitter: a little less than carried
  after(300ms);
  EXPECT_TRUE(wrapped());
  report(1.09);
  after(1ms);
  EXPECT_FALSE(wrapped());
}

TEST_F(LoopWrap, ThePositionWaitsJustBeforeTheEndForAWrapNotReportedYet) {
  after(500ms);
  EXPECT_LT(position(), 2.0);
  EXPECT_GT(position(), 1.999);
  EXPECT_FALSE(wrapped());
}

TEST_F(LoopWrap, ASeekOfOursDropsAQueuedWrap) {
  report(1.0);
  report(0.8);
  heard_.seeked(1.5, now_);
  heard_.restarted(now_);
  after(300ms);
  EXPECT_NEAR(position(), 1.8, 1e-9);
  EXPECT_FALSE(wrapped());
}

TEST_F(HeardPositionTest, AHeldEndIsHeardWhenTheSoundBeforeItHasPlayed) {
  heard_.setRegion(HeardPosition::Region{1.0, 2.0, false});
  report(1.65);
  after(50ms);
  report(2.0);  // decoded up to the end
  EXPECT_NEAR(position(), 1.70, 1e-9);
  EXPECT_FALSE(heard_.reachedEnd(now_));
  after(310ms);
  EXPECT_TRUE(heard_.reachedEnd(now_));
  EXPECT_LT(position(), 2.0);
  heard_.holdAt(2.0, now_);
  EXPECT_DOUBLE_EQ(position(), 2.0);
}

}  // namespace

namespace {

TEST_F(HeardPositionTest, IsCarriedAtThePlaybackRateAndARateChangeKeepsWhatWasHeard) {
  report(1.0);
  heard_.setRate(0.5, now_);
  after(100ms);
  EXPECT_NEAR(position(), 1.05, 1e-9);
  heard_.setRate(2.0, now_);  // what was heard at half speed stays heard
  EXPECT_NEAR(position(), 1.05, 1e-9);
  after(100ms);
  EXPECT_NEAR(position(), 1.25, 1e-9);
  heard_.setRate(0.0, now_);  // no rate at all is no playback speed: ignored
  after(100ms);
  EXPECT_NEAR(position(), 1.45, 1e-9);
}

TEST_F(HeardPositionTest, AWrapIsHeardWhenTheQueuedSoundHasPlayedAtTheRate) {
  heard_.setRegion(HeardPosition::Region{1.0, 2.0, true});
  heard_.setRate(2.0, now_);
  report(1.9);
  report(1.0);   // mpv is back at the start
  report(0.96);  // the start minus 0.04 s of media still queued: 20 ms at double speed
  EXPECT_NEAR(position(), 1.96, 1e-9);
  after(10ms);
  EXPECT_FALSE(wrapped());
  after(15ms);
  EXPECT_TRUE(wrapped());
  EXPECT_NEAR(position(), 1.01, 1e-9);
}

}  // namespace
