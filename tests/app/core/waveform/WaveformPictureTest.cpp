// SPDX-License-Identifier: GPL-3.0-or-later
// The waveform bar's pixels: gaps for silence, the wave's reach, the played part, the region band
// and its edges, and the position line.
#include <gtest/gtest.h>

#include "app/core/waveform/WaveformPicture.h"

namespace waveform {
namespace {

// All nine colours are distinct, so the colour of any pixel shows which part of the picture drew
// it.
constexpr WaveformColours kColours{0x00FFFFFF, 0x00000080, 0x000000FF, 0x00FFE0C0, 0x00800000,
                                   0x00FF0000, 0x00804000, 0x00FF00FF, 0x00008000};

// Which rows of column `x` have `colour`.
std::vector<int> rowsOf(const image::Image& picture, int x, std::uint32_t colour) {
  std::vector<int> rows;
  for (int y = 0; y < picture.height; ++y) {
    if ((picture.at(x, y) & 0xFFFFFFu) == colour) rows.push_back(y);
  }
  return rows;
}

// Gives the rows from first to last inclusive, e.g. range(1, 3) is {1, 2, 3}.
std::vector<int> range(int first, int last) {
  std::vector<int> rows;
  for (int y = first; y <= last; ++y) rows.push_back(y);
  return rows;
}

TEST(WaveformPicture, SilenceIsAGapAndTheLoudestReachesAllButTheEdgeRows) {
  // Column 0 is silent and column 1 the loudest. Column 2 is at half height, and column 3 at 0.08
  // falls below what the bar draws.
  const auto picture = drawWaveform({0.0f, 1.0f, 0.5f, 0.08f}, 12, {}, kColours);
  ASSERT_EQ(picture.width, 4);
  ASSERT_EQ(picture.height, 12);
  EXPECT_EQ(rowsOf(picture, 0, kColours.background), range(0, 11));
  EXPECT_EQ(rowsOf(picture, 1, kColours.wave), range(1, 10));
  // With 12 rows the full height covers rows 1 to 10. Half of it covers the six rows 3 to 8,
  // centred between rows 5 and 6.
  EXPECT_EQ(rowsOf(picture, 2, kColours.wave), range(3, 8)) << "half as loud, mirrored about the middle";
  EXPECT_EQ(rowsOf(picture, 3, kColours.background), range(0, 11)) << "background noise is left out";
}

TEST(WaveformPicture, AnOddHeightIsMirroredAboutItsMiddleRow) {
  // Seven rows have a true middle row, 3. Height 1.0 reaches from row 1 to row 5.
  const auto picture = drawWaveform({1.0f, 0.12f}, 7, {}, kColours);
  EXPECT_EQ(rowsOf(picture, 0, kColours.wave), range(1, 5));
  // 0.12 is expected to be drawn, as row 3 plus one row on each side, while 0.08 in the previous
  // test draws nothing.
  EXPECT_EQ(rowsOf(picture, 1, kColours.wave), range(2, 4)) << "the quietest drawn sound still shows";
}

TEST(WaveformPicture, PlayedPartRegionBandEdgesAndPosition) {
  const std::vector<float> heights(10, 1.0f);
  // From what is expected below, these marks put the position at column 6 and the region from
  // column 3 up to, but not including, column 9. Columns before the position count as played.
  const auto picture = drawWaveform(heights, 12, {6, 3, 9}, kColours);
  const auto at = [&](int x, int y) { return picture.at(x, y) & 0xFFFFFFu; };
  EXPECT_EQ(at(1, 5), kColours.played);
  EXPECT_EQ(at(1, 0), kColours.background);
  // Each end column of the region, 3 and 8, is drawn as an edge at mid-height instead of as wave.
  EXPECT_EQ(at(3, 5), kColours.regionEdge);
  EXPECT_EQ(at(4, 0), kColours.regionBackground);
  EXPECT_EQ(at(4, 5), kColours.regionPlayed);
  // The position column is filled from the top row to the bottom row in the region's position
  // colour, because it lies inside the region.
  EXPECT_EQ(at(6, 0), kColours.regionPosition);
  EXPECT_EQ(at(6, 11), kColours.regionPosition);
  EXPECT_EQ(at(7, 5), kColours.regionWave);
  EXPECT_EQ(at(7, 11), kColours.regionBackground);
  EXPECT_EQ(at(8, 5), kColours.regionEdge);
  EXPECT_EQ(at(9, 5), kColours.wave);
  EXPECT_EQ(at(9, 0), kColours.background);
}

TEST(WaveformPicture, ThePositionOutsideTheRegionHasItsOwnColour) {
  // Here the position, column 8, lies outside the region of columns 2 to 4, so it takes the plain
  // position colour. The heights are all zero, so no wave hides any row.
  const auto picture = drawWaveform(std::vector<float>(10, 0.0f), 4, {8, 2, 5}, kColours);
  EXPECT_EQ(rowsOf(picture, 8, kColours.position), range(0, 3));
}

TEST(WaveformPicture, MarksOffTheBarAndAnEmptyRegionDrawNothingOfTheirs) {
  const std::vector<float> heights(5, 0.0f);
  // The four cases are: a negative position with an empty region; a position one past the last
  // column with a reversed region; no position with a region before the bar; and everything beyond
  // the five columns.
  for (const WaveformMarks& marks : {WaveformMarks{-1, 2, 2}, WaveformMarks{5, 4, 1},
                                     WaveformMarks{std::nullopt, -9, -3}, WaveformMarks{40, 30, 50}}) {
    const auto picture = drawWaveform(heights, 3, marks, kColours);
    for (int x = 0; x < 5; ++x) EXPECT_EQ(rowsOf(picture, x, kColours.background), range(0, 2)) << x;
  }
}

TEST(WaveformPicture, NoColumnsOrRowsGiveAnEmptyPicture) {
  // Both zero columns and zero rows give an empty image, not a one-pixel one.
  EXPECT_TRUE(drawWaveform({}, 12, {}, kColours).empty());
  EXPECT_TRUE(drawWaveform({1.0f}, 0, {}, kColours).empty());
}

}  // namespace
}  // namespace waveform
