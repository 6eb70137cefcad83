// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/gdi/Raster.h"

#include "platform/gdi/SystemColors.h"

#include <algorithm>

namespace gdi {
namespace {

// Positions are within the 8x8 cell, so horizontal and vertical hatches use the last row or
// column.
bool hatchSet(int hatch, int x, int y) {
  switch (hatch) {
    case HS_HORIZONTAL: return y == 7;
    case HS_VERTICAL: return x == 7;
    case HS_FDIAGONAL: return x == y;
    case HS_BDIAGONAL: return x + y == 7;
    case HS_CROSS: return x == 7 || y == 7;
    case HS_DIAGCROSS: return x == y || x + y == 7;
    default: return false;
  }
}

}  // namespace

Pattern solidPattern(Pixel value) {
  Pattern p;
  p.pixels.fill(value);
  // The solid flag lets patternRow and applyPattern skip per-pixel lookup.
  p.solid = true;
  return p;
}

std::optional<Pattern> patternFor(const DeviceContext& dc, const Brush& brush) {
  const LOGBRUSH& lb = brush.logBrush;
  Pattern p;
  switch (lb.lbStyle) {
    case BS_SOLID:
      // A brush made from a system colour looks up the current colour each time it is used.
      p = solidPattern(dc.pixelFor(brush.systemColorIndex >= 0 ? systemColor(brush.systemColorIndex) : lb.lbColor));
      break;
    case BS_HATCHED: {
      const Pixel fore = dc.pixelFor(lb.lbColor);
      const Pixel back = dc.pixelFor(dc.bkColor);
      for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
          const bool on = hatchSet(int(lb.lbHatch), x, y);
          p.pixels[std::size_t(y * 8 + x)] = on ? fore : back;
          // In transparent mode the background cells of a hatch lose their opaque bit, so
          // applyPattern restores the pixels under them.
          if (!on && dc.bkMode == TRANSPARENT) p.opaque &= ~(std::uint64_t(1) << (y * 8 + x));
        }
      break;
    }
    case BS_PATTERN:
    case BS_DIBPATTERN:
    case BS_DIBPATTERNPT: {
      const Pixel zero = dc.pixelFor(dc.textColor);
      const Pixel one = dc.pixelFor(dc.bkColor);
      for (std::size_t i = 0; i < 64; ++i) {
        const Pixel v = brush.pattern.pixels[i];
        // Monochrome pattern bits take the text colour for 0 and the background colour for 1;
        // colour patterns are quantized to the target bitmap when there is one.
        p.pixels[i] = brush.pattern.monochrome ? (v ? one : zero) : (dc.bitmap ? dc.bitmap->quantize(v) : v);
      }
      break;
    }
    default: return std::nullopt;  // BS_NULL paints nothing
  }
  // Adding the brush origin to the DC origin keeps the pattern aligned across separate fills.
  p.origin = {dc.origin.x + dc.brushOrg.x, dc.origin.y + dc.brushOrg.y};
  return p;
}

std::optional<Pattern> patternForBrushHandle(const DeviceContext& dc, HBRUSH brush) {
  // Small handle values are a system colour index + 1: handle 6 paints systemColor(5). Because the
  // pattern is solid, its origin does not matter.
  if (brush >= 1 && brush <= HBRUSH(kSystemColorCount)) {
    Pattern p = solidPattern(dc.pixelFor(systemColor(int(brush) - 1)));
    p.origin = dc.origin;
    return p;
  }
  const auto object = findObject<Brush>(brush);
  if (!object) return std::nullopt;
  return patternFor(dc, *object);
}

void patternRow(const Pattern& pattern, int y, int left, int count, Pixel* out) {
  if (pattern.solid) {
    std::fill_n(out, count, pattern.pixels[0]);
    return;
  }
  for (int i = 0; i < count; ++i) out[i] = pattern.at(left + i, y);
}

void applyPattern(DeviceContext& dc, const RECT& area, const Pattern& pattern, std::uint8_t rop) {
  if (!dc.canPaint()) return;
  Bitmap& bmp = *dc.bitmap;
  const RopRow apply = ropRow(rop);
  // The buffers are thread_local so each span reuses their memory instead of allocating.
  thread_local std::vector<Pixel> pat;
  thread_local std::vector<Pixel> saved;
  forEachSpan(dc, area, [&](LONG y, LONG left, LONG right) {
    const int n = right - left;
    pat.resize(std::size_t(n));
    // A solid pattern-copy fill skips building the pattern row, since it writes the colour
    // directly below.
    if (!(rop == 0xF0 && pattern.solid)) patternRow(pattern, y, left, n, pat.data());
    editRow(bmp, y, left, right, [&](Pixel* row) {
      if (pattern.allOpaque()) {
        if (rop == 0xF0 && pattern.solid) std::fill_n(row, n, pattern.pixels[0]);  // plain fills
        else apply(row, nullptr, pat.data(), n);
        return;
      }
      // For partly transparent patterns the row is saved, the operation applied, and pixels the
      // pattern does not paint are put back.
      saved.assign(row, row + n);
      apply(row, nullptr, pat.data(), n);
      for (int i = 0; i < n; ++i)
        if (!pattern.paints(left + i, y)) row[i] = saved[std::size_t(i)];
    });
  });
}

}  // namespace gdi
