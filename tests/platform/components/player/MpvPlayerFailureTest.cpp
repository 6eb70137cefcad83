// SPDX-License-Identifier: GPL-3.0-or-later
// Files the player cannot play: it says why, and a playable file afterwards clears that.
#include "platform/components/player/MpvPlayer.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <random>

#include "tests/platform/components/player/TestMedia.h"
#include "tests/support/TempDir.h"

// Called at the start of each test so a QApplication exists before any player is made.
QApplication& application();

namespace {

using components::MediaOutput;
using components::MpvPlayer;
using components::PlaybackProblem;
using namespace std::chrono_literals;

// Bytes that no media format starts with; the same every run.
std::string noise(std::size_t size) {
  // A fixed seed gives the same byte sequence on every run with one standard library.
  std::mt19937 generator(19);
  std::uniform_int_distribution<int> byte(0, 255);
  std::string bytes(size, '\0');
  // Each byte is drawn from 0 to 255 and then narrowed to char.
  for (char& c : bytes) c = char(byte(generator));
  return bytes;
}

// what labels the case in the trace; make is a plain function pointer, so the lambdas in the table
// must capture nothing.
struct Unplayable {
  const char* what;
  // Makes the file in `dir` and returns its path.
  std::filesystem::path (*make)(const test_support::TempDir& dir);
  PlaybackProblem problem;
};

// The last two cases show that the file's name does not decide the answer: noise named .wav and
// text named .mp3 both give UnknownFormat.
const Unplayable kUnplayable[] = {
    {"missing", [](const test_support::TempDir& dir) { return dir / "absent.mp3"; }, PlaybackProblem::Missing},
    {"zero bytes", [](const test_support::TempDir& dir) { return dir.write("empty.mp3", ""); }, PlaybackProblem::Empty},
    {"random bytes", [](const test_support::TempDir& dir) { return dir.write("damaged.wav", noise(8192)); },
     PlaybackProblem::UnknownFormat},
    {"text named .mp3",
     [](const test_support::TempDir& dir) {
       return dir.write("notes.mp3", "Lesson one: listen twice, then write down every sentence.\r\n");
     },
     PlaybackProblem::UnknownFormat},
};

TEST(MpvPlayerFailure, SaysWhyAFileCannotBePlayed) {
  application();
  test_support::TempDir dir;
  for (const Unplayable& file : kUnplayable) {
    SCOPED_TRACE(file.what);
    // A new player for each case, so a failure left over from one file cannot satisfy the wait for
    // the next.
    MpvPlayer player(MediaOutput::Null);
    player.setURL("file://" + file.make(dir).string());
    // Waits up to 5 s for the failure; after that the player also reports no play state it knows
    // and no duration.
    ASSERT_TRUE(test_media::waitUntil([&] { return player.failure().has_value(); }, 5s));
    EXPECT_EQ(player.failure()->problem, file.problem);
    EXPECT_FALSE(player.failure()->detail.empty());
    EXPECT_EQ(player.playState(), components::play_state::kUndefined);
    EXPECT_EQ(player.duration(), std::nullopt);
  }
}

TEST(MpvPlayerFailure, APlayableFileAfterwardsClearsTheFailure) {
  application();
  test_support::TempDir dir;
  MpvPlayer player(MediaOutput::Null);
  EXPECT_EQ(player.failure(), std::nullopt);
  player.setURL("file://" + (dir / "absent.mp3").string());
  ASSERT_TRUE(test_media::waitUntil([&] { return player.failure().has_value(); }, 5s));

  const auto tone = test_media::makeTone(dir.path(), "wav", 1.0);
  ASSERT_FALSE(tone.empty());
  player.setURL("file://" + tone.string());
  // setURL clears the old failure at once, before the new item has started playing.
  EXPECT_EQ(player.failure(), std::nullopt);  // a new item starts without one
  ASSERT_TRUE(test_media::waitForPlaying(player));
  EXPECT_EQ(player.failure(), std::nullopt);
}

TEST(PlaybackFailureOf, TheFileExplainsWhatMpvLeavesOpen) {
  test_support::TempDir dir;
  const auto empty = dir.write("empty.mp3", "");
  const auto text = dir.write("text.mp3", "words");
  struct Case {
    int mpvError;
    std::filesystem::path path;
    PlaybackProblem problem;
  };
  // The same mpv code splits by what is at the path: LOADING_FAILED gives Missing for an absent
  // file, Unreadable for a file that exists, and Other for an empty path, while UNKNOWN_FORMAT
  // gives Empty for a zero-byte file and UnknownFormat for one that has bytes.
  const Case cases[] = {
      {MPV_ERROR_LOADING_FAILED, dir / "absent.mp3", PlaybackProblem::Missing},
      {MPV_ERROR_UNKNOWN_FORMAT, empty, PlaybackProblem::Empty},
      {MPV_ERROR_UNKNOWN_FORMAT, text, PlaybackProblem::UnknownFormat},
      {MPV_ERROR_NOTHING_TO_PLAY, text, PlaybackProblem::NothingToPlay},
      {MPV_ERROR_LOADING_FAILED, text, PlaybackProblem::Unreadable},
      {MPV_ERROR_LOADING_FAILED, "", PlaybackProblem::Other},  // not a local file: nothing to look at
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.string() + " " + std::to_string(c.mpvError));
    const components::PlaybackFailure failure = components::playbackFailureOf(c.mpvError, c.path.string());
    EXPECT_EQ(failure.problem, c.problem);
    // The detail is always mpv's own text for the code, whichever problem the file points to.
    EXPECT_EQ(failure.detail, mpv_error_string(c.mpvError));
  }
}

}  // namespace
