// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/core/waveform/WaveformColumns.h"

#include <algorithm>
#include <cmath>

namespace waveform {

std::vector<float> columnHeights(const pauses::LevelTrack& track, double length, int columns) {
  // Writing !(length > 0) also turns away a NaN length.
  if (columns <= 0 || !(length > 0) || !std::isfinite(length)) return {};
  std::vector<float> heights(std::size_t(columns), 0.0f);
  const std::vector<float>& levels = track.levelsDb;
  // Without levels or a positive window length, every column stays at 0.
  if (levels.empty() || !(track.windowSeconds > 0)) return heights;
  const float loudest = *std::max_element(levels.begin(), levels.end());
  // The floor is 50 dB below the loudest window but never below pauses::kSilenceDb.
  const float floor = std::max(pauses::kSilenceDb, loudest - kShownRangeDb);
  // When every window is at the floor there is no range to scale by, so all columns stay 0.
  if (!(loudest > floor)) return heights;
  // Example: 10 s across 100 columns with 0.01 s windows gives 10 windows a column.
  const double windowsPerColumn = length / track.windowSeconds / columns;
  for (int column = 0; column < columns; ++column) {
    // Every window that overlaps the column counts, so a narrow bar never skips a loud moment.
    const auto first = std::size_t(std::floor(column * windowsPerColumn));
    // A column narrower than one window still takes the window it starts in.
    const auto last = std::max(first + 1, std::size_t(std::ceil((column + 1) * windowsPerColumn)));
    // Columns past the track's end, when the player's length is longer, keep height 0.
    if (first >= levels.size()) break;
    const float level = *std::max_element(levels.begin() + std::ptrdiff_t(first),
                                          levels.begin() + std::ptrdiff_t(std::min(last, levels.size())));
    // Linear in decibels: loudest -10, floor -60 and level -35 give 0.5.
    heights[std::size_t(column)] = std::clamp((level - floor) / (loudest - floor), 0.0f, 1.0f);
  }
  return heights;
}

}  // namespace waveform
