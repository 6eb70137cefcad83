// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pixel engine under the drawing calls: clipped spans, brush patterns and raster operations.
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Rop.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace gdi {

// A brush as it paints on one DC: 8x8 pixels already coloured and quantized for the surface, plus
// which of them paint at all (the gaps of a hatch in transparent mode do not).
struct Pattern {
  std::array<Pixel, 64> pixels{};
  std::uint64_t opaque = ~std::uint64_t(0);
  bool solid = false;
  POINT origin;  // surface position of pattern pixel (0, 0)

  Pixel at(int x, int y) const { return pixels[std::size_t(((y - origin.y) & 7) * 8 + ((x - origin.x) & 7))]; }
  bool paints(int x, int y) const { return (opaque >> (((y - origin.y) & 7) * 8 + ((x - origin.x) & 7))) & 1u; }
  bool allOpaque() const { return opaque == ~std::uint64_t(0); }
};

// The brush a FillRect-style call names: a handle, or a system colour index + 1.
std::optional<Pattern> patternForBrushHandle(const DeviceContext& dc, HBRUSH brush);
std::optional<Pattern> patternFor(const DeviceContext& dc, const Brush& brush);
Pattern solidPattern(Pixel value);

// Calls fn(y, left, right) for every row piece of `area` (surface pixels) inside the DC's clip.
template <class F>
void forEachSpan(const DeviceContext& dc, const RECT& area, F&& fn) {
  for (const RECT& c : dc.clip().rects()) {
    const RECT r = intersect(area, c);
    for (LONG y = r.top; y < r.bottom; ++y) fn(y, r.left, r.right);
  }
}

// Gives writable 0x00RRGGBB pixels of one row piece of a bitmap: the bitmap's own memory for 32-bit
// formats, a scratch copy written back (and quantized) afterwards for the packed DIB formats.
template <class F>
void editRow(Bitmap& bmp, int y, int left, int right, F&& fn) {
  if (Pixel* row = bmp.row32(y)) {
    fn(row + left);
    if (bmp.isDeviceMono())  // raster results may leave black and white: bring them back
      for (int x = left; x < right; ++x) row[x] = monoPixel(row[x]);
    return;
  }
  thread_local std::vector<Pixel> scratch;
  scratch.resize(std::size_t(right - left));
  bmp.readSpan(left, y, right - left, scratch.data());
  fn(scratch.data());
  bmp.writeSpan(left, y, right - left, scratch.data());
}

// PatBlt's core: `rop` with the pattern over `area` (surface pixels), clipped.
void applyPattern(DeviceContext& dc, const RECT& area, const Pattern& pattern, std::uint8_t rop);

// The pattern's pixels for one row piece.
void patternRow(const Pattern& pattern, int y, int left, int count, Pixel* out);

}  // namespace gdi
