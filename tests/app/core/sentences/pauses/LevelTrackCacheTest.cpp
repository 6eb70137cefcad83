// SPDX-License-Identifier: GPL-3.0-or-later
// Level tracks kept between runs: read back as stored, and refused when they belong to another
// version of the file or are damaged.
#include <gtest/gtest.h>

#include <fstream>

#include "app/core/sentences/pauses/LevelTrackCache.h"
#include "app/core/sentences/pauses/PauseFindingJob.h"
#include "tests/support/TempDir.h"

namespace pauses {
namespace {

// Each test gets a fresh temporary folder with a small media file and a cache rooted inside it.
// Members are set up in declaration order, so folder exists before cache is built from it.
class LevelTrackCacheTest : public testing::Test {
 protected:
  LevelTrackCacheTest() { media = folder.write("lesson.mp3", "pretend audio"); }

  test_support::TempDir folder;
  std::filesystem::path media;
  LevelTrackCache cache{folder / "levels"};
  // Five levels that test stored precision and range: one that needs rounding, the silence level
  // itself, full scale, an ordinary quiet level, and one that comes back as kSilenceDb.
  LevelTrack track{kLevelWindowSeconds, {-12.345f, kSilenceDb, 0.0f, -61.2f, -150.0f}};
};

TEST_F(LevelTrackCacheTest, ARoundTripKeepsEveryLevelToAHundredthOfADecibel) {
  ASSERT_TRUE(cache.store(media, track));
  const auto read = cache.find(media);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->windowSeconds, kLevelWindowSeconds);
  // -12.345 comes back as -12.35 and -150 as kSilenceDb. The tolerance of 0.006 covers the 0.005
  // lost by rounding to hundredths plus float error.
  const std::vector<float> expected{-12.35f, kSilenceDb, 0.0f, -61.2f, kSilenceDb};
  ASSERT_EQ(read->levelsDb.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(read->levelsDb[i], expected[i], 0.006) << i;
}

TEST_F(LevelTrackCacheTest, AnEditedFileIsNotAnsweredFromTheCache) {
  ASSERT_TRUE(cache.store(media, track));
  // The path is the same, but the content and length are new, so the stored entry no longer
  // matches and find gives nothing.
  folder.write("lesson.mp3", "other audio, longer than before");
  EXPECT_FALSE(cache.find(media));
}

TEST_F(LevelTrackCacheTest, NothingIsFoundForAnUnknownItemOrAnEmptyTrack) {
  EXPECT_FALSE(cache.find(media));
  EXPECT_FALSE(cache.find(folder / "missing.mp3"));
  // Storing fails both for an empty track and for media that does not exist.
  EXPECT_FALSE(cache.store(media, LevelTrack{}));
  EXPECT_FALSE(cache.store(folder / "missing.mp3", track));
}

struct Damage {
  const char* name;
  std::string (*apply)(std::string);
};

class DamagedEntry : public LevelTrackCacheTest, public testing::WithParamInterface<Damage> {};

TEST_P(DamagedEntry, IsRefused) {
  ASSERT_TRUE(cache.store(media, track));
  // The entry is read, damaged and written back over itself with truncation, so find meets exactly
  // the damaged bytes.
  const auto entry = cache.entryFile(media);
  const std::string damaged = GetParam().apply(test_support::TempDir::read(entry));
  std::ofstream(entry, std::ios::binary | std::ios::trunc) << damaged;
  EXPECT_FALSE(cache.find(media));
}

// Each case returns a damaged copy. OtherVersion turns the first " 1\n" into " 0\n", and
// CountTooLarge claims six levels while five follow. The names double as test names, so they stay
// plain identifiers.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedEntry,
    testing::Values(Damage{"CutOff", [](std::string s) { return s.substr(0, s.size() - 7); }},
                    Damage{"NoTrailer", [](std::string s) { return s.substr(0, s.size() - 4); }},
                    Damage{"ExtraBytes", [](std::string s) { return s + "x"; }},
                    Damage{"OtherVersion", [](std::string s) { return s.replace(s.find(" 1\n"), 3, " 0\n"); }},
                    Damage{"CountTooLarge", [](std::string s) { return s.replace(s.find("levels 5"), 8, "levels 6"); }},
                    // A positive level: no window is louder than full scale.
                    Damage{"PositiveLevel",
                           [](std::string s) {
                             // "levels 5\n" is 9 characters, so data is the offset of the first
                             // byte after the count line.
                             const auto data = s.find("levels 5\n") + 9;
                             s[data] = char(0x10);
                             s[data + 1] = char(0x00);
                             return s;
                           }},
                    Damage{"Empty", [](std::string) { return std::string(); }}),
    [](const auto& info) { return std::string(info.param.name); });

// A kept track spares pause finding the decode: here the "item" is not even audio.
TEST_F(LevelTrackCacheTest, PauseFindingUsesAKeptTrackInsteadOfDecoding) {
  const SentenceCache sentences(folder / "sentences");
  // 300 windows of speech with windows 100 to 159 silent, so the kept track has one pause inside
  // and two stretches of sound.
  LevelTrack speech{kLevelWindowSeconds, std::vector<float>(300, -20.0f)};
  for (std::size_t i = 100; i < 160; ++i) speech.levelsDb[i] = kSilenceDb;
  // The media is a short text file, not audio. A result with no error and two sentences therefore
  // shows the job used this entry.
  ASSERT_TRUE(sentences.levelTracks().store(media, speech));
  PauseFindingJob job(media, sentences);
  while (!job.finished()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  const auto found = job.takeResult();
  ASSERT_TRUE(found);
  EXPECT_TRUE(found->error.empty()) << found->error;
  EXPECT_EQ(found->sentences.size(), 2u);
}

}  // namespace
}  // namespace pauses
