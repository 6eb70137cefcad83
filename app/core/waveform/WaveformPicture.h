// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A waveform drawn as a bar: one column of pixels per height, mirrored about the middle row, with
// the part already played in a colour of its own, a band behind the repeat region with its two
// edges, and a line at the playing position.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/image/Image.h"

namespace waveform {

// 0x00RRGGBB, as pictures hold them.
struct WaveformColours {
  std::uint32_t background = 0;
  std::uint32_t wave = 0;
  std::uint32_t played = 0;
  std::uint32_t regionBackground = 0;
  std::uint32_t regionWave = 0;
  std::uint32_t regionPlayed = 0;
  std::uint32_t regionEdge = 0;
  std::uint32_t position = 0;
  std::uint32_t regionPosition = 0;
  friend bool operator==(const WaveformColours&, const WaveformColours&) = default;
};

// Places on the bar, in columns. The region covers [regionLeft, regionRight); an empty one is not drawn.
struct WaveformMarks {
  std::optional<int> position;
  int regionLeft = 0;
  int regionRight = 0;
  friend bool operator==(const WaveformMarks&, const WaveformMarks&) = default;
};

// Heights below this are background noise and leave the column empty, so pauses show as gaps.
inline constexpr float kQuietestDrawn = 0.1f;

// One column per height, `height` rows; an empty image for no columns or no rows.
image::Image drawWaveform(const std::vector<float>& heights, int height, const WaveformMarks& marks,
                          const WaveformColours& colours);

}  // namespace waveform
