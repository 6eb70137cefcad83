// The repeat engine and the region commands on the real libmpv player (no sound, no picture), driven
// by a real 20 ms timer. They check the rules each tick and command follows, with whatever the
// clock gave them; how late a tick comes is measured in bench/, not here.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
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

  // Runs Timer1 until it has sent playback back `jumps` times (or `limit` passed), recording what
  // each tick saw and left behind.
  std::vector<Sample> runUntilJumps(int jumps, std::chrono::milliseconds limit = 15s) {
    std::vector<Sample> samples;
    QElapsedTimer clock;
    clock.start();
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    test_support::FirstReadPlayer ticked(player_);
    QEventLoop loop;
    int jumped = 0;
    QObject::connect(&timer, &QTimer::timeout, [&] {
      ticked.newTick();
      loopora::Timer1Tick(state_, &ticked, view_);
      const double seen = ticked.firstRead().value_or(-1);
      samples.push_back({clock.elapsed(), seen, player_.currentPosition().value_or(-1),
                         player_.playState().value_or(-1), state_.jumpedBack});
      if (state_.jumpedBack && ++jumped >= jumps) loop.quit();
    });
    timer.start(loopora::kTimerIntervalMs);
    QTimer::singleShot(limit, &loop, &QEventLoop::quit);
    loop.exec();
    return samples;
  }

  // The engine's rule for a playing item: a tick that sees the position outside the region (30 ms of
  // tolerance) sends it back to the region's start, and no other tick does.
  void expectTheRegionRule(const std::vector<Sample>& samples) {
    const double tolerance = 0.03;
    for (const auto& s : samples) {
      const bool outside = s.seen >= state_.repEnd - tolerance || s.seen < state_.repStart - tolerance;
      EXPECT_EQ(s.jumpedBack, outside) << "saw " << s.seen << " at " << s.atMs << " ms";
      if (s.jumpedBack) {
        EXPECT_NEAR(s.position, state_.repStart, 0.1) << "at " << s.atMs << " ms";
      }
      EXPECT_EQ(s.state, ps::kPlaying) << "at " << s.atMs << " ms";
    }
  }

  test_support::TempDir dir_;
  components::MpvPlayer player_{components::MediaOutput::Null};
  loopora::PracticeState state_;
  loopora_test::FakeRepeatView view_;
};

TEST_P(RealPlayerPractice, ARegionRepeats) {
  state_.repStart = 1.0f;
  state_.repEnd = 1.6f;
  // The first tick finds playback before the region and sends it in; two repeats follow.
  const auto samples = runUntilJumps(3);
  ASSERT_EQ(std::count_if(samples.begin(), samples.end(), [](const Sample& s) { return s.jumpedBack; }), 3)
      << "the region did not repeat twice";
  expectTheRegionRule(samples);
  // Once sent back, playback stays inside the region: every later tick sees it there or at its end.
  const auto firstJump = std::find_if(samples.begin(), samples.end(), [](const Sample& s) { return s.jumpedBack; });
  for (auto s = firstJump + 1; s != samples.end(); ++s) EXPECT_GE(s->seen, 0.9) << "at " << s->atMs << " ms";
  EXPECT_FLOAT_EQ(state_.mediaLength, float(player_.duration().value()));
}

TEST_P(RealPlayerPractice, ARegionEndingWithTheItemJumpsBackToItsStart) {
  const float length = float(player_.duration().value());
  state_.repStart = length - 1.2f;
  state_.repEnd = length;
  player_.setCurrentPosition(length - 0.5);
  const auto samples = runUntilJumps(2);
  ASSERT_EQ(std::count_if(samples.begin(), samples.end(), [](const Sample& s) { return s.jumpedBack; }), 2)
      << "the region did not repeat twice";
  expectTheRegionRule(samples);
  for (const auto& s : samples) {
    // The tick saw the item's end, not a start the player had already wrapped to.
    if (s.jumpedBack) {
      EXPECT_GE(s.seen, length - 0.03) << "at " << s.atMs << " ms";
    }
  }
}

TEST_P(RealPlayerPractice, F7AndCtrlF7MoveThePosition) {
  // The region ends well before the item's end, where the player wraps to its start.
  state_.repStart = 0.5f;
  state_.repEnd = 3.5f;
  state_.mediaLength = 4.0f;
  loopora::RegionCommands commands(state_, &player_);
  player_.setCurrentPosition(3.1);
  test_media::pump(100ms);
  // The item plays on all the while: a position is checked against where a seek sent it, plus no more
  // than the time played since `clock` started (which began before the seek's target was known).
  QElapsedTimer clock;
  const auto expectPlayedOnFrom = [&](double target, const char* what) {
    const double now = player_.currentPosition().value();
    EXPECT_GE(now, target - 0.05) << what;
    EXPECT_LE(now, target + double(clock.elapsed()) / 1000.0 + 0.05) << what;
  };
  clock.start();
  const double before = player_.currentPosition().value();
  commands.seekBack();  // 2.5 s back from where it was when the key came
  expectPlayedOnFrom(before - 2.5, "2.5 s back");
  test_media::pump(150ms);
  expectPlayedOnFrom(before - 2.5, "the seek holds as the item plays on");
  clock.restart();
  commands.seekBack();  // not 2.6 s above the region's start: to the start
  expectPlayedOnFrom(0.5, "back to the region's start");
  commands.seekForward();  // from just after the start, 2.5 s on
  expectPlayedOnFrom(3.0, "2.5 s forward");
  test_media::pump(150ms);
  clock.restart();
  commands.seekForward();  // less than 2.6 s before the end: to the end
  expectPlayedOnFrom(3.5, "forward to the region's end");
}

INSTANTIATE_TEST_SUITE_P(WavAndMp3, RealPlayerPractice, testing::Values("wav", "mp3"));

}  // namespace
