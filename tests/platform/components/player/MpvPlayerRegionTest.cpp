// SPDX-License-Identifier: GPL-3.0-or-later
// The repeat region on the real player (null audio output): mpv's own loop, the wraps reported as
// heard, a held end, and regions changed while playing. Bounds are generous: these check behaviour,
// not timing.
#include <gtest/gtest.h>

#include <QApplication>
#include <thread>
#include <vector>

#include "platform/components/player/MpvPlayer.h"
#include "tests/platform/components/player/TestMedia.h"
#include "tests/support/TempDir.h"

// Called at the start of each test so a QApplication exists before the player is made.
QApplication& application();

namespace {

using components::RepeatRegion;
namespace play_state = components::play_state;
using namespace std::chrono_literals;
using AtEnd = RepeatRegion::AtEnd;

// wrapped is what takeRegionWrap answered at that poll; state is -1 when the player has no play
// state.
struct Poll {
  double position;
  bool wrapped;
  int state;
};

class MpvPlayerRegion : public testing::Test {
 protected:
  void SetUp() override {
    application();
    // A 3 s tone, so every region used below, the latest ending at 2.5, lies inside the item.
    const auto file = test_media::makeTone(dir_.path(), "wav", 3.0);
    ASSERT_FALSE(file.empty());
    player_.setPlayCount(9999);
    player_.setURL("file://" + file.string());
    ASSERT_TRUE(test_media::waitForPlaying(player_));
  }

  // Reads the player every 20 ms, as the repeat engine does, while the event loop runs.
  std::vector<Poll> pollFor(std::chrono::milliseconds duration) {
    std::vector<Poll> polls;
    const auto end = std::chrono::steady_clock::now() + duration;
    while (std::chrono::steady_clock::now() < end) {
      QCoreApplication::processEvents();
      const double position = player_.currentPosition().value_or(-1);
      // The position is read before the wrap is taken, and taking it uses it up, so each wrap
      // shows in at most one poll.
      polls.push_back({position, player_.takeRegionWrap(), player_.playState().value_or(-1)});
      std::this_thread::sleep_for(20ms);
    }
    return polls;
  }

  bool waitForWrap() {
    // Takes a wrap as soon as one is heard, giving up after 4 s.
    return test_media::waitUntil([&] { return player_.takeRegionWrap(); }, 4s);
  }

  test_support::TempDir dir_;
  components::MpvPlayer player_{components::MediaOutput::Null};
};

TEST_F(MpvPlayerRegion, RepeatsTheRegionItselfAndReportsEachWrapOnce) {
  player_.setRepeatRegion(RepeatRegion{0.5, 1.0, AtEnd::Wrap});
  EXPECT_TRUE(player_.repeatsRegion());
  player_.setCurrentPosition(0.5);
  const auto polls = pollFor(3000ms);
  int wraps = 0, jumpsBack = 0;
  for (std::size_t i = 0; i < polls.size(); ++i) {
    EXPECT_EQ(polls[i].state, play_state::kPlaying) << "poll " << i;
    // The 0.01 s below the region's start allows for drift between mpv's reports; nothing may pass
    // the region's end of 1.0.
    EXPECT_GE(polls[i].position, 0.49) << "poll " << i;
    EXPECT_LE(polls[i].position, 1.0) << "poll " << i;
    // A drop of more than 0.25 s between two polls 20 ms apart can only be a jump back to the
    // start of the 0.5 s region.
    if (i > 0 && polls[i].position < polls[i - 1].position - 0.25) ++jumpsBack;
    if (polls[i].wrapped) {
      ++wraps;
      // A wrap is reported only once the sound after it is heard, so the position by then is
      // already back near 0.5 and below 0.8.
      EXPECT_LT(polls[i].position, 0.8) << "a wrap is reported once it is heard, poll " << i;
    }
  }
  EXPECT_GE(wraps, 3);
  // Each jump back must be matched by exactly one reported wrap, and each reported wrap by one
  // jump.
  EXPECT_EQ(wraps, jumpsBack);
}

TEST_F(MpvPlayerRegion, ARegionChangedWhilePlayingMovesThePlayersOwnLoop) {
  player_.setRepeatRegion(RepeatRegion{0.3, 0.8, AtEnd::Wrap});
  player_.setCurrentPosition(0.3);
  ASSERT_TRUE(waitForWrap());
  // The region is replaced while the old loop is running, and the seek puts playback at the new
  // start; every poll after that stays inside 1.5 to 2.0.
  player_.setRepeatRegion(RepeatRegion{1.5, 2.0, AtEnd::Wrap});
  player_.setCurrentPosition(1.5);
  int wraps = 0;
  for (const auto& poll : pollFor(1800ms)) {
    // The sound's clock and ours drift by a few milliseconds between mpv's reports.
    EXPECT_GE(poll.position, 1.49);
    EXPECT_LE(poll.position, 2.0);
    // The bool adds as 0 or 1.
    wraps += poll.wrapped;
  }
  EXPECT_GE(wraps, 2);
  // Cleared, the item plays on past the old end.
  player_.setRepeatRegion(std::nullopt);
  EXPECT_FALSE(player_.repeatsRegion());
  EXPECT_TRUE(test_media::waitUntil([&] { return player_.currentPosition().value_or(0) > 2.3; }, 3s));
  EXPECT_FALSE(player_.takeRegionWrap());
}

TEST_F(MpvPlayerRegion, AReadRightAfterASeekAnswersTheTarget) {
  player_.setRepeatRegion(RepeatRegion{0.5, 2.5, AtEnd::Wrap});
  ASSERT_TRUE(player_.setCurrentPosition(1.234));
  // Right after a seek the position is exactly the target, whether playing or paused, and while
  // paused it stays there through 200 ms of events.
  EXPECT_DOUBLE_EQ(player_.currentPosition().value(), 1.234);
  ASSERT_TRUE(player_.pause());
  EXPECT_EQ(player_.playState(), play_state::kPaused);
  ASSERT_TRUE(player_.setCurrentPosition(2.0));
  EXPECT_DOUBLE_EQ(player_.currentPosition().value(), 2.0);
  test_media::pump(200ms);
  EXPECT_DOUBLE_EQ(player_.currentPosition().value(), 2.0) << "paused, the position stays at the target";
}

TEST_F(MpvPlayerRegion, AHeldEndStopsThereUntilPausedAndThenWaitsAtTheStart) {
  // With Hold, the wrap is still reported, but the position then stays exactly at the region's end
  // of 1.0 and the state stays playing until pause moves it to the region's start of 0.5.
  player_.setRepeatRegion(RepeatRegion{0.5, 1.0, AtEnd::Hold});
  player_.setCurrentPosition(0.5);
  ASSERT_TRUE(waitForWrap());
  for (const auto& poll : pollFor(200ms)) {
    EXPECT_DOUBLE_EQ(poll.position, 1.0);
    EXPECT_EQ(poll.state, play_state::kPlaying) << "the end is held as playing, for the next tick to pause";
    EXPECT_FALSE(poll.wrapped);
  }
  ASSERT_TRUE(player_.pause());
  EXPECT_EQ(player_.playState(), play_state::kPaused);
  EXPECT_DOUBLE_EQ(player_.currentPosition().value(), 0.5);
  test_media::pump(200ms);
  EXPECT_DOUBLE_EQ(player_.currentPosition().value(), 0.5);
  ASSERT_TRUE(player_.play());
  EXPECT_EQ(player_.playState(), play_state::kPlaying);
  EXPECT_TRUE(test_media::waitUntil([&] { return player_.currentPosition().value_or(0) > 0.6; }, 2s));
}

TEST_F(MpvPlayerRegion, TurningTheHoldOffAtAHeldEndPlaysOnFromTheStart) {
  player_.setRepeatRegion(RepeatRegion{0.5, 1.0, AtEnd::Hold});
  player_.setCurrentPosition(0.9);
  ASSERT_TRUE(waitForWrap());
  // Switching the same bounds to Wrap while the end is held sends playback back near the start of
  // 0.5 and lets it play on.
  player_.setRepeatRegion(RepeatRegion{0.5, 1.0, AtEnd::Wrap});
  EXPECT_EQ(player_.playState(), play_state::kPlaying);
  EXPECT_LT(player_.currentPosition().value(), 0.6);
  EXPECT_TRUE(test_media::waitUntil([&] { return player_.currentPosition().value_or(0) > 0.6; }, 2s));
}

TEST_F(MpvPlayerRegion, ANewItemAndTooShortARegionLeaveThePlayerPlayingStraightOn) {
  // A region 0.02 s long is too short to be repeated; then a valid region is dropped again once
  // setURL loads a new item, even if it is the same URL.
  player_.setRepeatRegion(RepeatRegion{0.5, 0.52, AtEnd::Wrap});
  EXPECT_FALSE(player_.repeatsRegion());
  player_.setRepeatRegion(RepeatRegion{0.5, 1.0, AtEnd::Wrap});
  player_.setURL(player_.URL());
  EXPECT_FALSE(player_.repeatsRegion());
  ASSERT_TRUE(test_media::waitForPlaying(player_));
  EXPECT_TRUE(test_media::waitUntil([&] { return player_.currentPosition().value_or(0) > 1.2; }, 3s));
}

}  // namespace
