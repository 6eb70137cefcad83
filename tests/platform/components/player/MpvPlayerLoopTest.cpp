// SPDX-License-Identifier: GPL-3.0-or-later
// A looping item on the real player: a caller polling every 20 ms sees the item's end at every wrap,
// and what the caller does during that moment wins over the player's own start-over.
#include <gtest/gtest.h>

#include <QApplication>
#include <thread>
#include <vector>

#include "platform/components/player/MpvPlayer.h"
#include "tests/platform/components/player/TestMedia.h"
#include "tests/support/TempDir.h"

QApplication& application();

namespace {

using components::MediaOutput;
using components::MpvPlayer;
namespace play_state = components::play_state;
using namespace std::chrono_literals;

constexpr double kTolerance = 0.03;  // the repeat engine's
// Under the null audio output an item's last 0.4 s or so passes at once, so its end comes about
// 0.6 s after its start.
constexpr double kItemSeconds = 1.0;

struct Poll {
  double position;
  int state;
};

class MpvPlayerLoop : public testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    application();
    const auto file = test_media::makeTone(dir_.path(), GetParam(), kItemSeconds);
    ASSERT_FALSE(file.empty()) << "could not make a " << GetParam() << " file";
    player_.setPlayCount(9999);
    player_.setURL("file://" + file.string());
    ASSERT_TRUE(test_media::waitForPlaying(player_));
    length_ = player_.duration().value();
  }

  // Reads the player every 20 ms, as the repeat engine does, while the event loop runs.
  std::vector<Poll> pollFor(std::chrono::milliseconds duration) {
    std::vector<Poll> polls;
    const auto end = std::chrono::steady_clock::now() + duration;
    while (std::chrono::steady_clock::now() < end) {
      QCoreApplication::processEvents();
      polls.push_back({player_.currentPosition().value_or(-1), player_.playState().value_or(-1)});
      std::this_thread::sleep_for(20ms);
    }
    return polls;
  }

  bool atTheEnd(double position) const { return position >= length_ - kTolerance; }

  bool waitForTheEnd() {
    return test_media::waitUntil([&] { return atTheEnd(player_.currentPosition().value_or(0)); }, 3s);
  }

  test_support::TempDir dir_;
  MpvPlayer player_{MediaOutput::Null};
  double length_ = 0;
};

TEST_P(MpvPlayerLoop, EveryWrapShowsTheEndThenPlaysOnFromTheStart) {
  const auto polls = pollFor(2000ms);
  int wraps = 0;
  double highest = 0;  // since the last wrap
  for (std::size_t i = 1; i < polls.size(); ++i) {
    EXPECT_EQ(polls[i].state, play_state::kPlaying) << "poll " << i;
    highest = std::max(highest, polls[i - 1].position);
    if (polls[i].position < polls[i - 1].position - 0.3) {
      ++wraps;
      EXPECT_TRUE(atTheEnd(highest)) << "wrap " << wraps << " went back from " << highest << " of " << length_;
      EXPECT_LT(polls[i].position, 0.2) << "wrap " << wraps << " goes on from the start";
      highest = 0;
    }
  }
  EXPECT_GE(wraps, 2);
}

TEST_P(MpvPlayerLoop, AMoveDuringTheHeldEndWins) {
  ASSERT_TRUE(player_.setCurrentPosition(length_ - 0.1));
  ASSERT_TRUE(waitForTheEnd());
  EXPECT_EQ(player_.playState(), play_state::kPlaying);
  ASSERT_TRUE(player_.setCurrentPosition(0.2));
  EXPECT_NEAR(player_.currentPosition().value(), 0.2, 0.02);  // the move, not the held end
  EXPECT_EQ(player_.playState(), play_state::kPlaying);
  test_media::pump(150ms);
  const double now = player_.currentPosition().value();
  EXPECT_GE(now, 0.2) << "the player's own start-over did not override the move";
  EXPECT_LT(now, 0.55);
  EXPECT_EQ(player_.playState(), play_state::kPlaying);
}

TEST_P(MpvPlayerLoop, WithoutLoopingTheItemStopsAtItsEnd) {
  player_.setPlayCount(1);
  ASSERT_TRUE(player_.setCurrentPosition(length_ - 0.5));
  const auto polls = pollFor(800ms);
  ASSERT_FALSE(polls.empty());
  EXPECT_EQ(polls.back().state, play_state::kStopped);
  EXPECT_GT(polls.back().position, length_ - 0.1);
  for (std::size_t i = 1; i < polls.size(); ++i)
    EXPECT_GE(polls[i].position, polls[i - 1].position - 0.01) << "the item went back at poll " << i;
}

// What follows does not depend on the format; one keeps the test program quick.
class MpvPlayerLoopWav : public MpvPlayerLoop {};

TEST_P(MpvPlayerLoopWav, TheItemStartsOverWhenNobodyReadsTheEnd) {
  ASSERT_TRUE(player_.setCurrentPosition(length_ - 0.1));
  // Only the event loop runs: mpv's wake-up and the hold's own timers carry the item on.
  test_media::pump(700ms);
  EXPECT_EQ(player_.playState(), play_state::kPlaying);
  EXPECT_LT(player_.currentPosition().value(), length_ - 0.2);
}

TEST_P(MpvPlayerLoopWav, APauseAtTheHeldEndWaitsAtTheStart) {
  ASSERT_TRUE(player_.setCurrentPosition(length_ - 0.1));
  ASSERT_TRUE(waitForTheEnd());
  ASSERT_TRUE(player_.pause());
  EXPECT_EQ(player_.playState(), play_state::kPaused);
  EXPECT_NEAR(player_.currentPosition().value(), 0.0, 0.01);  // mpv may have played on a moment before it paused
  test_media::pump(200ms);
  EXPECT_EQ(player_.playState(), play_state::kPaused);
  EXPECT_NEAR(player_.currentPosition().value(), 0.0, 0.01);
}

TEST_P(MpvPlayerLoopWav, AStopAtTheHeldEndKeepsTheItemStoppedAtTheStart) {
  ASSERT_TRUE(player_.setCurrentPosition(length_ - 0.1));
  ASSERT_TRUE(waitForTheEnd());
  ASSERT_TRUE(player_.stop());
  EXPECT_EQ(player_.playState(), play_state::kStopped);
  test_media::pump(400ms);
  EXPECT_EQ(player_.playState(), play_state::kStopped);
  EXPECT_NEAR(player_.currentPosition().value(), 0.0, 0.01);
}

TEST_P(MpvPlayerLoopWav, APlayCountOfTwoPlaysTheItemTwiceThenStops) {
  player_.setPlayCount(2);
  ASSERT_TRUE(player_.setCurrentPosition(length_ - 0.1));
  ASSERT_TRUE(waitForTheEnd());
  ASSERT_TRUE(test_media::waitUntil([&] { return player_.currentPosition().value_or(9) < 0.5; }, 2s));
  EXPECT_EQ(player_.playState(), play_state::kPlaying);
  ASSERT_TRUE(player_.setCurrentPosition(length_ - 0.1));
  EXPECT_TRUE(test_media::waitUntil([&] { return player_.playState() == play_state::kStopped; }, 2s));
  EXPECT_GT(player_.currentPosition().value(), length_ - 0.1);
}

// A picture without sound ends on its last frame, which mpv places before the item's length.
TEST(MpvPlayerLoopVideo, AVideoItemShowsItsEndAndStartsOver) {
  application();
  test_support::TempDir dir;
  const auto video = test_media::makeVideo(dir.path());
  ASSERT_FALSE(video.empty());
  MpvPlayer player(MediaOutput::Null);
  player.setPlayCount(9999);
  player.setURL("file://" + video.string());
  ASSERT_TRUE(test_media::waitForPlaying(player));
  const double length = player.duration().value();
  ASSERT_TRUE(player.setCurrentPosition(length - 0.3));
  double highest = 0;
  bool wrapped = false;
  test_media::waitUntil([&] {
    const double now = player.currentPosition().value_or(0);
    wrapped = now < highest - 0.3;
    highest = std::max(highest, now);
    return wrapped;
  }, 3s);
  EXPECT_TRUE(wrapped);
  EXPECT_GE(highest, length - kTolerance);
  EXPECT_EQ(player.playState(), play_state::kPlaying);
}

INSTANTIATE_TEST_SUITE_P(WavAndMp3, MpvPlayerLoop, testing::Values("wav", "mp3"));
INSTANTIATE_TEST_SUITE_P(Wav, MpvPlayerLoopWav, testing::Values("wav"));

}  // namespace
