// The repeat engine and the region commands on the real libmpv player (no sound, no picture), driven
// by a real 20 ms timer. Bounds are generous: these check behaviour, not timing precision.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <utility>

#include "app/RegionCommands.h"
#include "app/RepeatEngine.h"
#include "platform/components/player/MpvPlayer.h"
#include "tests/app/FakeRepeatView.h"
#include "tests/app/TestApplication.h"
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
      loopora::Timer1Tick(state_, &ticked, view_);
      const double seen = ticked.firstRead().value_or(-1);
      samples.push_back({clock.elapsed(), seen, player_.currentPosition().value_or(-1),
                         player_.playState().value_or(-1), state_.jumpedBack});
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
  for (const auto& s : samples) {
    if (s.jumpedBack) {
      ++jumps;
      // The tick saw the item's end, not a start the player had already wrapped to.
      EXPECT_GE(s.seen, length - 0.03) << "at " << s.atMs << " ms";
    }
    EXPECT_GE(s.position, state_.repStart - 0.1) << "at " << s.atMs << " ms";
    EXPECT_EQ(s.state, ps::kPlaying) << "at " << s.atMs << " ms";
  }
  EXPECT_GE(jumps, 2);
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

}  // namespace
