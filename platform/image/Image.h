// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A plain 32-bit pixel image: what screenshots, golden files and PNG files exchange.
#include <cstdint>
#include <vector>

namespace image {

// Pixels are 0xAARRGGBB words, which is also the memory layout of a 32-bpp device-independent bitmap.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // row-major, top row first

  Image() = default;
  Image(int w, int h, std::uint32_t fill = 0) : width(w), height(h), pixels(std::size_t(w) * std::size_t(h), fill) {}

  std::uint32_t& at(int x, int y) { return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
  std::uint32_t at(int x, int y) const { return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
  bool empty() const { return pixels.empty(); }
  friend bool operator==(const Image&, const Image&) = default;
};

}  // namespace image
