// SPDX-License-Identifier: GPL-3.0-or-later
// Column heights from real decoded audio with known loud, quiet and silent stretches, and the edges
// of the mapping from time to columns.
#include <gtest/gtest.h>

#include "app/core/waveform/WaveformColumns.h"
#include "app/core/waveform/WaveformPicture.h"
#include "tests/support/MadeTones.h"
#include "tests/support/TempDir.h"

namespace waveform {
namespace {

// One second each: loud, silent, 20 dB quieter, silent, 40 dB quieter.
class MadeItem : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = new test_support::TempDir;
    const auto file = *folder_ / "steps.wav";
    ASSERT_TRUE(test_support::writeTones(file, {{1, 0.5}, {1, 0}, {1, 0.05}, {1, 0}, {1, 0.005}}));
    auto read = pauses::readLevelTrack(file);
    ASSERT_TRUE(read.track) << read.error;
    track_ = new pauses::LevelTrack(std::move(*read.track));
  }
  static void TearDownTestSuite() {
    delete track_;
    delete folder_;
  }
  static inline test_support::TempDir* folder_ = nullptr;
  static inline pauses::LevelTrack* track_ = nullptr;
};

struct ColumnCase {
  int columns;
  int column;
  float lowest;
  float highest;
};

class ColumnsOfMadeItem : public MadeItem, public testing::WithParamInterface<ColumnCase> {};

TEST_P(ColumnsOfMadeItem, HeightFollowsLoudnessOnTheDecibelScale) {
  const ColumnCase c = GetParam();
  const auto heights = columnHeights(*track_, 5.0, c.columns);
  ASSERT_EQ(heights.size(), std::size_t(c.columns));
  EXPECT_GE(heights[std::size_t(c.column)], c.lowest) << "column " << c.column << " of " << c.columns;
  EXPECT_LE(heights[std::size_t(c.column)], c.highest) << "column " << c.column << " of " << c.columns;
}

// 20 dB below the loudest is 0.6 of the 50 dB shown; 40 dB below is 0.2. Silence may catch the
// decoder's ringing at its very start, but stays under what the bar draws.
constexpr float kGap = kQuietestDrawn - 0.001f;
INSTANTIATE_TEST_SUITE_P(Table, ColumnsOfMadeItem,
                         testing::Values(ColumnCase{5, 0, 0.99f, 1.0f}, ColumnCase{5, 1, 0.0f, kGap},
                                         ColumnCase{5, 2, 0.58f, 0.62f}, ColumnCase{5, 3, 0.0f, kGap},
                                         ColumnCase{5, 4, 0.18f, 0.22f},
                                         // Ten columns a second: the silence starts sharp at 1 s.
                                         ColumnCase{50, 9, 0.99f, 1.0f}, ColumnCase{50, 11, 0.0f, 0.0f},
                                         ColumnCase{50, 19, 0.0f, 0.0f}, ColumnCase{50, 25, 0.58f, 0.62f},
                                         // Two columns: each shows the loudest of what it covers.
                                         ColumnCase{2, 0, 0.99f, 1.0f}, ColumnCase{2, 1, 0.58f, 0.62f},
                                         // Wider than the item has windows: every column still gets one.
                                         ColumnCase{1000, 0, 0.99f, 1.0f}, ColumnCase{1000, 999, 0.18f, 0.22f}));

TEST(ColumnHeights, NoColumnsOrNoLengthGiveNothing) {
  const pauses::LevelTrack track{pauses::kLevelWindowSeconds, {-10, -20}};
  EXPECT_TRUE(columnHeights(track, 0.02, 0).empty());
  EXPECT_TRUE(columnHeights(track, 0.02, -3).empty());
  EXPECT_TRUE(columnHeights(track, 0, 10).empty());
  EXPECT_TRUE(columnHeights(track, std::nan(""), 10).empty());
}

TEST(ColumnHeights, AnAllSilentTrackDrawsNothing) {
  const pauses::LevelTrack track{pauses::kLevelWindowSeconds, std::vector<float>(100, pauses::kSilenceDb)};
  EXPECT_EQ(columnHeights(track, 1.0, 4), std::vector<float>(4, 0.0f));
}

TEST(ColumnHeights, ColumnsPastTheTrackAreEmpty) {
  // The player reports the item a second longer than the audio decoded.
  const pauses::LevelTrack track{pauses::kLevelWindowSeconds, std::vector<float>(100, -6.0f)};
  EXPECT_EQ(columnHeights(track, 2.0, 4), (std::vector<float>{1, 1, 0, 0}));
}

TEST(ColumnHeights, OneLoudWindowInAWideColumnIsNotAveragedAway) {
  std::vector<float> levels(1000, -80.0f);
  levels[437] = -3.0f;
  const pauses::LevelTrack track{pauses::kLevelWindowSeconds, levels};
  const auto heights = columnHeights(track, 10.0, 3);
  EXPECT_EQ(heights, (std::vector<float>{0, 1, 0}));
}

}  // namespace
}  // namespace waveform
