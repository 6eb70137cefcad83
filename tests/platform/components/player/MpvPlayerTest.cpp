// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/components/player/MpvPlayer.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <string>

#include "tests/support/QtTestApplication.h"

#include "tests/platform/components/player/TestMedia.h"
#include "tests/support/TempDir.h"

namespace {

using components::MediaOutput;
using components::MpvPlayer;
namespace play_state = components::play_state;
using namespace std::chrono_literals;

}  // namespace

// Shared with the component's tests in this program.
QApplication& application() { return test_support::qtApplication(); }

namespace {

TEST(LocalPathOfFileUrl, TakesTheRestOfTheTextLiterally) {
  EXPECT_EQ(components::localPathOfFileUrl("file:///home/a b/x%20y.mp3"), "/home/a b/x%20y.mp3");
  EXPECT_EQ(components::localPathOfFileUrl("file://lesson.wav"), "lesson.wav");
  EXPECT_EQ(components::localPathOfFileUrl("file://"), std::nullopt);
  EXPECT_EQ(components::localPathOfFileUrl("http://example.org/a.mp3"), std::nullopt);
}

// Before any URL is set, the player reports an empty URL and the undefined state, and has no
// position or duration. Every transport call returns false instead of acting. The volume still
// reads its starting value of 50.
TEST(MpvPlayer, FailsQuietlyWhileNothingIsLoaded) {
  application();
  MpvPlayer player(MediaOutput::Null);
  EXPECT_EQ(player.URL(), "");
  EXPECT_EQ(player.playState(), play_state::kUndefined);
  EXPECT_EQ(player.currentPosition(), std::nullopt);
  EXPECT_EQ(player.duration(), std::nullopt);
  EXPECT_FALSE(player.setCurrentPosition(1.0));
  EXPECT_FALSE(player.play());
  EXPECT_FALSE(player.pause());
  EXPECT_FALSE(player.stop());
  EXPECT_EQ(player.volume(), 50);
}

// mpv's own scripts stay unloaded: their interpreters' memory grew for as long as the player played.
TEST(MpvPlayer, StartsNoneOfMpvsOwnScripts) {
  application();
  MpvPlayer player(MediaOutput::Null);
  // The options are read only from a player that reports itself usable. The assertion ends the
  // test before handle() is queried otherwise.
  ASSERT_TRUE(player.usable());
  for (const char* option : {"load-scripts", "load-stats-overlay", "load-osd-console", "load-auto-profiles", "ytdl"}) {
    // Each option is read back through the mpv handle under the "options/" prefix. The returned
    // string belongs to the caller, so it is released with mpv_free after the comparison.
    char* value = mpv_get_property_string(player.handle(), (std::string("options/") + option).c_str());
    ASSERT_NE(value, nullptr) << option;
    EXPECT_STREQ(value, "no") << option;
    mpv_free(value);
  }
}

// A URL naming a file that does not exist leaves the player undefined with no position, yet URL()
// still returns the text that was set. The state is only reached as the player's events are
// processed, so it is polled for up to 5 s.
TEST(MpvPlayer, AMissingFileEndsInTheUndefinedState) {
  application();
  test_support::TempDir dir;
  MpvPlayer player(MediaOutput::Null);
  player.setURL("file://" + (dir / "absent.mp3").string());
  EXPECT_TRUE(test_media::waitUntil([&] { return player.playState() == play_state::kUndefined; }, 5s));
  EXPECT_EQ(player.currentPosition(), std::nullopt);
  EXPECT_EQ(player.URL(), "file://" + (dir / "absent.mp3").string());
}

// The fixture runs once per parameter. Each test gets a fresh 4-second tone (makeTone's default)
// and starts only once the player is playing with a known duration. dir_ is declared before
// player_, so the player is destroyed before the folder holding its file.
class MpvPlayerOnMedia : public testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    application();
    file_ = test_media::makeTone(dir_.path(), GetParam());
    ASSERT_FALSE(file_.empty()) << "could not make a " << GetParam() << " file";
    player_.setURL("file://" + file_.string());
    ASSERT_TRUE(test_media::waitForPlaying(player_));
  }

  test_support::TempDir dir_;
  std::filesystem::path file_;
  MpvPlayer player_{MediaOutput::Null};
};

// Setting the URL alone starts playback. The duration matches the 4-second tone within 0.1 s, and
// the position grows across 300 ms of pumped events.
TEST_P(MpvPlayerOnMedia, PlaysFromTheUrlWithoutAPlayCall) {
  EXPECT_NEAR(*player_.duration(), 4.0, 0.1);
  const double first = player_.currentPosition().value();
  test_media::pump(300ms);
  EXPECT_GT(player_.currentPosition().value(), first);
}

// Each transport call updates playState() before it returns, with no events pumped in between.
// Stop rewinds the position to exactly 0.0.
TEST_P(MpvPlayerOnMedia, StateChangesWithinTheCall) {
  ASSERT_TRUE(player_.pause());
  EXPECT_EQ(player_.playState(), play_state::kPaused);
  ASSERT_TRUE(player_.play());
  EXPECT_EQ(player_.playState(), play_state::kPlaying);
  ASSERT_TRUE(player_.stop());
  EXPECT_EQ(player_.playState(), play_state::kStopped);
  EXPECT_EQ(player_.currentPosition(), 0.0);
  // Pausing a stopped item keeps it stopped; play starts it again.
  player_.pause();
  EXPECT_EQ(player_.playState(), play_state::kStopped);
  ASSERT_TRUE(player_.play());
  EXPECT_EQ(player_.playState(), play_state::kPlaying);
}

// After stop, 300 ms of pumped events neither restarts playback nor unloads the item. The position
// stays at the start within 10 ms, and the duration is still known.
TEST_P(MpvPlayerOnMedia, StopKeepsTheItemLoadedAtTheStart) {
  test_media::pump(200ms);
  ASSERT_TRUE(player_.stop());
  test_media::pump(300ms);
  EXPECT_EQ(player_.playState(), play_state::kStopped);
  EXPECT_NEAR(player_.currentPosition().value(), 0.0, 0.01);
  EXPECT_NEAR(player_.duration().value(), 4.0, 0.1);
}

// After 400 ms the position has passed 2.0 but not 3.5, so playback went on from the new place
// rather than restarting.
TEST_P(MpvPlayerOnMedia, ASetPositionReadsBackAtOnceAndPlaysOnFromThere) {
  ASSERT_TRUE(player_.setCurrentPosition(2.0));
  // mpv may already have landed and played on a moment when the machine is busy; never the old place.
  EXPECT_NEAR(player_.currentPosition().value(), 2.0, 0.02);
  test_media::pump(400ms);
  const double now = player_.currentPosition().value();
  EXPECT_GT(now, 2.0);
  EXPECT_LT(now, 3.5);
}

// From 3.7 s of the 4 s tone the end comes within about 0.3 s, so a position below 1.0 shows the
// item wrapped to the start while still playing. value_or(9) keeps a missing position from
// counting as a wrap.
TEST_P(MpvPlayerOnMedia, APlayCountLoopsTheItem) {
  player_.setPlayCount(9999);
  ASSERT_TRUE(player_.setCurrentPosition(3.7));
  EXPECT_TRUE(test_media::waitUntil([&] { return player_.currentPosition().value_or(9) < 1.0; }, 3s));
  EXPECT_EQ(player_.playState(), play_state::kPlaying);
}

// With a play count of 1, the item plays out from 3.8 s and stops. play() then starts it again
// near the beginning, not at the end.
TEST_P(MpvPlayerOnMedia, WithoutLoopingTheEndStopsAndPlayStartsOver) {
  player_.setPlayCount(1);
  ASSERT_TRUE(player_.setCurrentPosition(3.8));
  EXPECT_TRUE(test_media::waitUntil([&] { return player_.playState() == play_state::kStopped; }, 3s));
  ASSERT_TRUE(player_.play());
  EXPECT_EQ(player_.playState(), play_state::kPlaying);
  EXPECT_LT(player_.currentPosition().value(), 1.0);
}

// setVolume clamps at 100: 80 is kept, 150 reads back as 100.
TEST_P(MpvPlayerOnMedia, VolumeIsKeptInRange) {
  player_.setVolume(80);
  EXPECT_EQ(player_.volume(), 80);
  player_.setVolume(150);
  EXPECT_EQ(player_.volume(), 100);
}

// The wait needs both a duration under 3 s and the playing state, so the 4-second item's duration
// still being reported cannot satisfy it.
TEST_P(MpvPlayerOnMedia, ANewUrlReplacesTheItem) {
  test_support::TempDir second;
  const auto shorter = test_media::makeTone(second.path(), "wav", 2.0);
  player_.setURL("file://" + shorter.string());
  ASSERT_TRUE(test_media::waitUntil([&] { return player_.duration().value_or(0) < 3.0 &&
                                                 player_.playState() == play_state::kPlaying; }, 5s));
  EXPECT_NEAR(*player_.duration(), 2.0, 0.1);
}

// Every TEST_P above runs twice, once on a WAV and once on an MP3.
INSTANTIATE_TEST_SUITE_P(WavAndMp3, MpvPlayerOnMedia, testing::Values("wav", "mp3"));

}  // namespace
