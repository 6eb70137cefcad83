// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/core/waveform/WaveformPicture.h"

#include <algorithm>
#include <cmath>

namespace waveform {
namespace {

void fillColumn(image::Image& picture, int x, int top, int bottom, std::uint32_t colour) {
  for (int y = std::max(0, top); y < std::min(picture.height, bottom); ++y) picture.at(x, y) = colour;
}

}  // namespace

image::Image drawWaveform(const std::vector<float>& heights, int height, const WaveformMarks& marks,
                          const WaveformColours& colours) {
  const int width = int(heights.size());
  if (width == 0 || height <= 0) return {};
  image::Image picture(width, height, colours.background);
  // A row is kept free above and below the loudest sound, so the wave never touches the bar's edges.
  const int middle = height / 2;
  const int reach = std::max(1, middle - 1);
  const bool hasRegion = marks.regionRight > marks.regionLeft;
  for (int x = 0; x < width; ++x) {
    const bool inRegion = hasRegion && x >= marks.regionLeft && x < marks.regionRight;
    const bool played = marks.position && x < *marks.position;
    if (inRegion) fillColumn(picture, x, 0, height, colours.regionBackground);
    const float h = heights[std::size_t(x)];
    if (!(h >= kQuietestDrawn)) continue;
    const int half = std::clamp(int(std::ceil(h * float(reach))), 1, reach);
    const std::uint32_t colour =
        inRegion ? (played ? colours.regionPlayed : colours.regionWave) : (played ? colours.played : colours.wave);
    // An even height has two middle rows; the wave covers both, as many rows above as below.
    fillColumn(picture, x, middle - half, middle + half + (height % 2), colour);
  }
  if (hasRegion) {
    for (const int edge : {marks.regionLeft, marks.regionRight - 1}) {
      if (edge >= 0 && edge < width) fillColumn(picture, edge, 0, height, colours.regionEdge);
    }
  }
  if (marks.position && *marks.position >= 0 && *marks.position < width) {
    const bool inRegion = hasRegion && *marks.position >= marks.regionLeft && *marks.position < marks.regionRight;
    fillColumn(picture, *marks.position, 0, height, inRegion ? colours.regionPosition : colours.position);
  }
  return picture;
}

}  // namespace waveform
