// SPDX-License-Identifier: GPL-3.0-or-later
// The repeat engine and the region commands on the real libmpv player (no sound, no picture), driven
// by a real 20 ms timer. Bounds are generous: these check behaviour, not timing precision.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <iterator>
#include <utility>

#include "app/core/practice/RegionCommands.h"
#include "app/core/practice/RepeatEngine.h"
#include "platform/components/player/MpvPlayer.h"
#include "tests/app/core/practice/FakeRepeatView.h"
#include "tests/app/ui/TestApplication.h"
#include "tests/platform/components/player/TestMedia.h"
#include "tests/support/FirstReadPlayer.h"
#include "tests/support/TempDir.h"

namespace {

using namespace std::chrono_literals;
namespace ps = components::play_state;

struct Sample {
  qint64 atMs;
  double seen;  // the position the tick compared with the region
  double position;
  int state;
  bool jumpedBack;
  int seeks;  // position changes asked for by this tick
};

class RealPlayerPractice : public testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    loopora_test::testApplication();
    const auto file = test_media::makeTone(dir_.path(), GetParam());
    ASSERT_FALSE(file.empty());
    player_.setPlayCount(9999);
    player_.setURL("file://" + file.string());
    ASSERT_TRUE(test_media::waitForPlaying(player_));
  }

  // Runs Timer1 for `duration`, recording what each tick left behind.
  std::vector<Sample> run(std::chrono::milliseconds duration) {
    std::vector<Sample> samples;
    QElapsedTimer clock;
    clock.start();
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    test_support::FirstReadPlayer ticked(player_);
    QObject::connect(&timer, &QTimer::timeout, [&] {
      ticked.newTick();
      const int seeksBefore = ticked.seeks;
      loopora::Timer1Tick(state_, &ticked, view_);
      const double seen = ticked.firstRead().value_or(-1);
      samples.push_back({clock.elapsed(), seen, player_.currentPosition().value_or(-1),
                         player_.playState().value_or(-1), state_.jumpedBack, ticked.seeks - seeksBefore});
    });
    timer.start(loopora::kTimerIntervalMs);
    QEventLoop loop;
    QTimer::singleShot(duration, &loop, &QEventLoop::quit);
    loop.exec();
    return samples;
  }

  test_support::TempDir dir_;
  components::MpvPlayer player_{components::MediaOutput::Null};
  loopora::PracticeState state_;
  loopora_test::FakeRepeatView view_;
};

TEST_P(RealPlayerPractice, ARegionRepeats) {
  state_.repStart = 1.0f;
  state_.repEnd = 1.6f;
  const auto samples = run(2500ms);
  int jumps = 0;
  for (const auto& s : samples) {
    if (s.jumpedBack) ++jumps;
    EXPECT_LT(s.position, 1.75) << "at " << s.atMs << " ms";
  }
  // 0.6 s a round: at least two repeats in 2.5 s, and the playback stays inside the region after the first.
  EXPECT_GE(jumps, 2);
  const auto firstJump = std::find_if(samples.begin(), samples.end(), [](const Sample& s) { return s.jumpedBack; });
  ASSERT_NE(firstJump, samples.end());
  for (auto s = firstJump; s != samples.end(); ++s) EXPECT_GE(s->position, 0.9) << "at " << s->atMs << " ms";
  EXPECT_FLOAT_EQ(state_.mediaLength, float(player_.duration().value()));
}

TEST_P(RealPlayerPractice, ARegionEndingWithTheItemJumpsBackToItsStart) {
  const float length = float(player_.duration().value());
  state_.repStart = length - 1.2f;
  state_.repEnd = length;
  player_.setCurrentPosition(length - 0.5);
  const auto samples = run(1800ms);
  int jumps = 0;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const auto& s = samples[i];
    if (s.jumpedBack) {
      ++jumps;
      // Back at the start, from the last part of the region.
      EXPECT_LT(s.position, state_.repStart + 0.3) << "at " << s.atMs << " ms";
      if (i > 0) {
        EXPECT_GT(samples[i - 1].position, length - 0.4) << "at " << s.atMs << " ms";
      }
    }
    EXPECT_GE(s.position, state_.repStart - 0.1) << "at " << s.atMs << " ms";
    EXPECT_EQ(s.state, ps::kPlaying) << "at " << s.atMs << " ms";
  }
  EXPECT_GE(jumps, 2);
}

TEST_P(RealPlayerPractice, ThePlayerRepeatsTheRegionAndNoTickSeeksAfterAWrap) {
  state_.repStart = 1.0f;
  state_.repEnd = 1.5f;
  player_.setCurrentPosition(1.0);
  test_media::pump(50ms);
  const auto samples = run(2500ms);
  int jumps = 0;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    jumps += samples[i].jumpedBack;
    // A wrap is the player's own; neither its tick nor a late one after it seeks again.
    EXPECT_EQ(samples[i].seeks, 0) << "at " << samples[i].atMs << " ms";
    // Without the pause, jumpedBack lasts one tick per wrap.
    if (i > 0 && samples[i].jumpedBack) {
      EXPECT_FALSE(samples[i - 1].jumpedBack) << "at " << samples[i].atMs << " ms";
    }
  }
  EXPECT_GE(jumps, 3);
}

TEST_P(RealPlayerPractice, MovingTheRegionWhilePlayingMovesTheRepeat) {
  state_.repStart = 0.5f;
  state_.repEnd = 1.0f;
  run(700ms);
  // As F6 or the bar would: the next tick moves the position to the new start.
  state_.repStart = 2.0f;
  state_.repEnd = 2.5f;
  const auto samples = run(1500ms);
  ASSERT_FALSE(samples.empty());
  EXPECT_EQ(samples.front().seeks, 1);
  int jumps = 0;
  for (std::size_t i = 1; i < samples.size(); ++i) {
    jumps += samples[i].jumpedBack;
    EXPECT_GE(samples[i].position, 1.97) << "at " << samples[i].atMs << " ms";
    EXPECT_LE(samples[i].position, 2.5) << "at " << samples[i].atMs << " ms";
  }
  EXPECT_GE(jumps, 2);
}

// The pause is counted in ticks whatever the format; one format keeps the test program quick.
class RealPlayerPause : public RealPlayerPractice {};

TEST_P(RealPlayerPause, StopsAtTheRegionsEndAndHoldsTheStartOneHundredTicks) {
  view_.pauseOption = true;
  state_.repStart = 1.0f;
  state_.repEnd = 1.3f;
  player_.setCurrentPosition(1.2);
  const auto samples = run(3500ms);
  const auto pauseBegins =
      std::find_if(samples.begin(), samples.end(), [](const Sample& s) { return s.state == ps::kPaused; });
  ASSERT_NE(pauseBegins, samples.end());
  ASSERT_NE(pauseBegins, samples.begin());
  // The tick before the pause found the sound stopped at the region's end.
  EXPECT_DOUBLE_EQ(std::prev(pauseBegins)->position, double(state_.repEnd));
  EXPECT_TRUE(std::prev(pauseBegins)->jumpedBack);
  const auto pauseEnds =
      std::find_if(pauseBegins, samples.end(), [](const Sample& s) { return s.state == ps::kPlaying; });
  ASSERT_NE(pauseEnds, samples.end()) << "the pause never ended";
  EXPECT_EQ(pauseEnds - pauseBegins, 100) << "ticks paused";
  for (auto s = pauseBegins; s != pauseEnds; ++s) EXPECT_DOUBLE_EQ(s->position, double(state_.repStart));
  for (const auto& s : samples) EXPECT_EQ(s.seeks, 0) << "at " << s.atMs << " ms";
}

TEST_P(RealPlayerPractice, F7AndCtrlF7MoveThePosition) {
  // The region ends well before the item's end, where the player wraps to its start.
  state_.repStart = 0.5f;
  state_.repEnd = 3.5f;
  state_.mediaLength = 4.0f;
  loopora::RegionCommands commands(state_, &player_);
  player_.setCurrentPosition(3.1);
  test_media::pump(100ms);
  const double before = player_.currentPosition().value();
  commands.seekBack();  // 2.5 s back
  EXPECT_NEAR(player_.currentPosition().value(), before - 2.5, 0.1);
  test_media::pump(150ms);
  EXPECT_NEAR(player_.currentPosition().value(), before - 2.5, 0.3);
  commands.seekBack();  // not 2.6 s above the region's start: to the start
  EXPECT_NEAR(player_.currentPosition().value(), 0.5, 0.1);
  commands.seekForward();
  EXPECT_NEAR(player_.currentPosition().value(), 3.0, 0.1);
  test_media::pump(150ms);
  commands.seekForward();  // less than 2.6 s before the end: to the end
  EXPECT_NEAR(player_.currentPosition().value(), 3.5, 0.1);
}

INSTANTIATE_TEST_SUITE_P(WavAndMp3, RealPlayerPractice, testing::Values("wav", "mp3"));
INSTANTIATE_TEST_SUITE_P(Wav, RealPlayerPause, testing::Values("wav"));

}  // namespace
