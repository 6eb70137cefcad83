// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Audio made by the tests themselves: a mono 16-bit WAV file of stretches of a sine tone at known
// amplitudes and of silence, so that where the item is loud and where it is quiet is known exactly.
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

namespace test_support {

struct ToneStretch {
  double seconds;
  double amplitude;  // of full scale; 0 is silence
};

inline void putLittleEndian(std::string& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(char((value >> (8 * i)) & 0xFF));
}

// False when the file could not be written.
inline bool writeTones(const std::filesystem::path& file, const std::vector<ToneStretch>& stretches, int rate = 16000,
                       double frequency = 440) {
  std::string samples;
  std::int64_t at = 0;
  for (const ToneStretch& stretch : stretches) {
    const auto count = std::int64_t(std::llround(stretch.seconds * rate));
    for (std::int64_t i = 0; i < count; ++i, ++at) {
      const double value = stretch.amplitude * std::sin(2 * std::numbers::pi * frequency * double(at) / rate);
      putLittleEndian(samples, std::uint32_t(std::uint16_t(std::int16_t(std::lround(value * 32767)))), 2);
    }
  }
  std::string wav = "RIFF";
  putLittleEndian(wav, std::uint32_t(36 + samples.size()), 4);
  wav += "WAVEfmt ";
  putLittleEndian(wav, 16, 4);
  putLittleEndian(wav, 1, 2);  // PCM
  putLittleEndian(wav, 1, 2);  // mono
  putLittleEndian(wav, std::uint32_t(rate), 4);
  putLittleEndian(wav, std::uint32_t(rate * 2), 4);
  putLittleEndian(wav, 2, 2);
  putLittleEndian(wav, 16, 2);
  wav += "data";
  putLittleEndian(wav, std::uint32_t(samples.size()), 4);
  wav += samples;
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(wav.data(), std::streamsize(wav.size()));
  return bool(out.flush());
}

}  // namespace test_support
