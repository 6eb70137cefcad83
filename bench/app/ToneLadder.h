// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The benchmarks' listening material: six seconds, each second a tone of its own that glides upward,
// so that every few milliseconds of it occur nowhere else and a recording can be matched to the file
// sample by sample.
#include <filesystem>
#include <vector>

namespace engine_bench {

struct ToneLadder {
  static constexpr int kRate = 44100;
  static constexpr int kSeconds = 6;
  std::vector<float> samples;  // what the file holds, as floats (16-bit values / 32768)
};

// Writes the ladder as a 16-bit mono WAV file and returns its samples; empty samples when the file
// could not be written.
ToneLadder writeToneLadder(const std::filesystem::path& file);

}  // namespace engine_bench
