// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/app/ToneLadder.h"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <numbers>

namespace engine_bench {
namespace {

// Little-endian, low byte first, as the WAV header fields below need.
void put16(std::ofstream& out, std::uint16_t value) { out.put(char(value & 0xff)).put(char(value >> 8)); }
void put32(std::ofstream& out, std::uint32_t value) {
  put16(out, std::uint16_t(value & 0xffff));
  put16(out, std::uint16_t(value >> 16));
}

}  // namespace

ToneLadder writeToneLadder(const std::filesystem::path& file) {
  ToneLadder ladder;
  // 44100 × 6 = 264,600 samples.
  const int count = ToneLadder::kRate * ToneLadder::kSeconds;
  std::vector<std::int16_t> pcm(std::size_t(count), 0);
  double phase = 0;
  for (int i = 0; i < count; ++i) {
    const int second = i / ToneLadder::kRate;
    const double within = double(i % ToneLadder::kRate) / ToneLadder::kRate;
    // Second k glides from 300 + 300k Hz to 300 + 300k + 250 Hz.
    const double frequency = 300.0 + 300.0 * second + 250.0 * within;
    // Accumulating the phase keeps the wave continuous while the frequency glides; at sample
    // 88,200 (second 2, within 0) the step is for 900 Hz.
    phase += 2 * std::numbers::pi * frequency / ToneLadder::kRate;
    // Half of full scale, so peaks reach about 16384.
    pcm[std::size_t(i)] = std::int16_t(std::lround(0.5 * 32767 * std::sin(phase)));
  }
  std::ofstream out(file, std::ios::binary);
  out.write("RIFF", 4);
  // 36 bytes of header after this field plus 2 bytes per sample: 36 + 529,200 = 529,236.
  put32(out, std::uint32_t(36 + 2 * count));
  out.write("WAVEfmt ", 8);
  put32(out, 16);
  put16(out, 1);  // PCM
  put16(out, 1);  // mono
  put32(out, ToneLadder::kRate);
  // Byte rate 88,200 = rate × 2 bytes per mono sample, followed by block align 2 and 16 bits.
  put32(out, ToneLadder::kRate * 2);
  put16(out, 2);
  put16(out, 16);
  out.write("data", 4);
  put32(out, std::uint32_t(2 * count));
  for (auto sample : pcm) put16(out, std::uint16_t(sample));
  // A failed write returns the ladder with no samples.
  if (!out) return ladder;
  ladder.samples.reserve(pcm.size());
  // Dividing by 32768 maps −32768…32767 into [−1, 1).
  for (auto sample : pcm) ladder.samples.push_back(float(sample) / 32768.0f);
  return ladder;
}

}  // namespace engine_bench
