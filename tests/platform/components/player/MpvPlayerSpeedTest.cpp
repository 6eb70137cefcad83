// SPDX-License-Identifier: GPL-3.0-or-later
// Playback speed on the real player (null audio output): the position moves at the set rate, the
// repeat region still repeats in media time, and speeds that make no sense are refused. Bounds are
// generous: these check behaviour, not timing.
#include <gtest/gtest.h>

#include <QApplication>
#include <chrono>
#include <cmath>
#include <limits>

#include "platform/components/player/MpvPlayer.h"
#include "tests/platform/components/player/TestMedia.h"
#include "tests/support/TempDir.h"

QApplication& application();

namespace {

using components::RepeatRegion;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

class MpvPlayerSpeed : public testing::Test {
 protected:
  void load(double seconds) {
    application();
    const auto file = test_media::makeTone(dir_.path(), "wav", seconds);
    ASSERT_FALSE(file.empty());
    player_.setPlayCount(9999);
    player_.setURL("file://" + file.string());
    ASSERT_TRUE(test_media::waitForPlaying(player_));
  }

  // Media seconds played per second of the clock over `span`, measured from the position read.
  double measuredRate(std::chrono::milliseconds span) {
    test_media::pump(200ms);  // let the new speed reach the output
    const double from = player_.currentPosition().value_or(-1);
    const auto start = Clock::now();
    test_media::pump(span);
    const double to = player_.currentPosition().value_or(-1);
    return (to - from) / std::chrono::duration<double>(Clock::now() - start).count();
  }

  test_support::TempDir dir_;
  components::MpvPlayer player_{components::MediaOutput::Null};
};

TEST_F(MpvPlayerSpeed, PositionAdvancesAtTheSetRate) {
  load(20.0);
  for (double speed : {0.5, 1.0, 2.0}) {
    SCOPED_TRACE(speed);
    ASSERT_TRUE(player_.setCurrentPosition(1.0));
    ASSERT_TRUE(player_.setSpeed(speed));
    EXPECT_DOUBLE_EQ(player_.speed(), speed);
    const double rate = measuredRate(1500ms);
    EXPECT_NEAR(rate, speed, 0.2 * speed);
  }
}

// The region is longer than the sound the output holds at double speed (about 0.6 s of media with
// the null output): one wrap at a time is still being heard.
TEST_F(MpvPlayerSpeed, RegionStillRepeatsInMediaTimeAtEverySpeed) {
  load(6.0);
  for (double speed : {0.5, 2.0}) {
    SCOPED_TRACE(speed);
    ASSERT_TRUE(player_.setSpeed(speed));
    player_.setRepeatRegion(RepeatRegion{1.0, 2.0, RepeatRegion::AtEnd::Wrap});
    player_.setCurrentPosition(1.0);
    player_.takeRegionWrap();
    int wraps = 0;
    double lowest = 99, highest = -1;
    const auto end = Clock::now() + 4s;
    while (Clock::now() < end) {
      test_media::pump(20ms);
      const double position = player_.currentPosition().value_or(-1);
      lowest = std::min(lowest, position);
      highest = std::max(highest, position);
      if (player_.takeRegionWrap()) ++wraps;
    }
    EXPECT_GE(lowest, 0.99);
    EXPECT_LE(highest, 2.0);
    // 4 s of a 1 s region: 2 wraps at half speed, 8 at double speed.
    const double expected = 4.0 * speed;
    EXPECT_GE(wraps, expected * 0.6);
    EXPECT_LE(wraps, expected * 1.3 + 1);
    player_.setRepeatRegion(std::nullopt);
  }
}

TEST_F(MpvPlayerSpeed, RefusesSpeedsThatCannotPlayAndKeepsTheLastOne) {
  load(4.0);
  ASSERT_TRUE(player_.setSpeed(0.75));
  for (double bad : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(player_.setSpeed(bad));
    EXPECT_DOUBLE_EQ(player_.speed(), 0.75);
  }
}

TEST_F(MpvPlayerSpeed, SpeedIsKeptForTheNextItem) {
  load(4.0);
  ASSERT_TRUE(player_.setSpeed(2.0));
  const auto second = test_media::makeTone(dir_.path(), "mp3", 20.0);
  ASSERT_FALSE(second.empty());
  player_.setURL("file://" + second.string());
  ASSERT_TRUE(test_media::waitForPlaying(player_));
  EXPECT_NEAR(measuredRate(1500ms), 2.0, 0.4);
}

}  // namespace
