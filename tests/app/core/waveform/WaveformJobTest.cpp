// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the waveform's levels on the worker thread: decoded once and then from the cache that
// pause finding shares, with errors for what cannot be decoded, and cancelled when dropped.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "app/core/sentences/pauses/PauseFindingJob.h"
#include "app/core/waveform/WaveformJob.h"
#include "tests/support/MadeTones.h"
#include "tests/support/TempDir.h"

namespace waveform {
namespace {

// Polls every 5 ms until the job reports it is finished, then takes the result. A second take must
// come back empty, so the job hands its result out only once. Any job type with finished() and
// takeResult() fits, which is why the pause-finding job uses it too.
template <typename Job>
auto waitFor(Job& job) {
  while (!job.finished()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  auto result = job.takeResult();
  EXPECT_TRUE(result);
  EXPECT_FALSE(job.takeResult()) << "the result is given once";
  return *result;
}

// The same file and the same cache directory are given to two jobs in turn. The first job has to
// decode the file and store the track, and the second has to find that track in the cache.
TEST(WaveformJob, DecodesOnceAndThenReadsTheCache) {
  test_support::TempDir folder;
  const auto file = folder / "tone.wav";
  ASSERT_TRUE(test_support::writeTones(file, {{0.5, 0.5}, {0.5, 0}}));
  const pauses::LevelTrackCache cache(folder / "levels");

  WaveformJob first(file, cache);
  const LevelsRead decoded = waitFor(first);
  ASSERT_TRUE(decoded.track) << decoded.error;
  EXPECT_FALSE(decoded.fromCache);
  // Half a second of tone and half a second of silence make one second, with 0.02 s allowed for
  // how the track's windows fall.
  EXPECT_NEAR(decoded.track->length(), 1.0, 0.02);
  // Progress reaches exactly 1.0 once a decode has finished.
  EXPECT_EQ(first.progress(), 1.0);

  WaveformJob second(file, cache);
  const LevelsRead cached = waitFor(second);
  ASSERT_TRUE(cached.track);
  EXPECT_TRUE(cached.fromCache);
  // The counts must match exactly, but each cached level may differ from the decoded one by up to
  // 0.006. The cache therefore need not keep the levels bit for bit.
  ASSERT_EQ(cached.track->levelsDb.size(), decoded.track->levelsDb.size());
  for (std::size_t i = 0; i < cached.track->levelsDb.size(); ++i)
    EXPECT_NEAR(cached.track->levelsDb[i], decoded.track->levelsDb[i], 0.006) << i;
}

struct BadMedia {
  const char* name;
  // The test reads an empty content as "write no file", so that case runs against a path that does
  // not exist.
  std::string content;  // empty: no file at all
};

class UndecodableMedia : public testing::TestWithParam<BadMedia> {};

TEST_P(UndecodableMedia, GivesAReasonAndNoTrack) {
  test_support::TempDir folder;
  // The name is `.mp3` even though the content is not audio, so the decoder has to reject the
  // bytes themselves and cannot go by the name.
  const auto file = GetParam().content.empty() ? folder / "missing.mp3" : folder.write("bad.mp3", GetParam().content);
  WaveformJob job(file, pauses::LevelTrackCache(folder / "levels"));
  const LevelsRead read = waitFor(job);
  EXPECT_FALSE(read.track);
  EXPECT_FALSE(read.error.empty());
  // A failed read must not even create the cache directory, much less leave an entry in it.
  EXPECT_FALSE(std::filesystem::exists(folder / "levels")) << "nothing is kept for a failure";
}

// The lambda turns each case's name into the test name, so a failure reads as
// `Cases/UndecodableMedia.GivesAReasonAndNoTrack/Truncated`. The third case passes an explicit
// length of 16 so the embedded zero bytes stay in the string. Without it the constructor would
// stop at the first `\0` and leave only "RIFF$".
INSTANTIATE_TEST_SUITE_P(Cases, UndecodableMedia,
                         testing::Values(BadMedia{"Missing", ""}, BadMedia{"Text", "this is not audio at all\n"},
                                         BadMedia{"Truncated", std::string("RIFF\x24\0\0\0WAVEfmt ", 16)}),
                         [](const auto& info) { return std::string(info.param.name); });

// The job is built and destroyed inside one block, so it is dropped while still working.
// Afterwards the cache must hold no entry for the file.
TEST(WaveformJob, DroppedWhileDecodingStopsWithoutKeepingAnything) {
  test_support::TempDir folder;
  const auto file = folder / "long.wav";
  // Two minutes at 44100 Hz is long enough that the decode cannot finish before the block ends.
  ASSERT_TRUE(test_support::writeTones(file, {{120, 0.3}}, 44100));
  { WaveformJob job(file, pauses::LevelTrackCache(folder / "levels")); }
  // A fresh LevelTrackCache object on the same directory is used only to ask where the entry for
  // this file would lie.
  EXPECT_FALSE(std::filesystem::exists(pauses::LevelTrackCache(folder / "levels").entryFile(file)));
}

// Pause finding keeps the track it decoded, and the waveform then reads it instead of decoding
// the item a second time.
TEST(WaveformJob, ReadsTheTrackPauseFindingKept) {
  // The tone gives two one-second bursts with 0.6 s of silence between them, so pause finding
  // should find two sentences.
  test_support::TempDir folder;
  const auto file = folder / "bursts.wav";
  ASSERT_TRUE(test_support::writeTones(file, {{1, 0.5}, {0.6, 0}, {1, 0.5}}));
  const pauses::SentenceCache sentences(folder / "sentences");
  pauses::PauseFindingJob finding(file, sentences);
  const auto found = waitFor(finding);
  EXPECT_EQ(found.sentences.size(), 2u) << found.error;

  // The waveform job is handed the level-track cache that belongs to the sentence cache. That is
  // how it sees what pause finding stored.
  WaveformJob job(file, sentences.levelTracks());
  const LevelsRead read = waitFor(job);
  ASSERT_TRUE(read.track);
  EXPECT_TRUE(read.fromCache);
}

}  // namespace
}  // namespace waveform
