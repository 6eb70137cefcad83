// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/gdi/PenRaster.h"

#include "platform/gdi/Raster.h"

#include <cstdlib>
#include <numeric>

namespace gdi {

std::optional<PenStroke> PenStroke::of(DeviceContext& dc) {
  // A DC without a paintable surface, without a pen, or with a PS_NULL pen gives no stroke.
  if (!dc.canPaint() || !dc.pen || dc.pen->style() == PS_NULL) return std::nullopt;
  return PenStroke(dc, *dc.pen);
}

// Colours, background mode and mix are read once here, so DC changes made after this call do not
// affect the stroke.
PenStroke::PenStroke(DeviceContext& dc, const Pen& pen)
    : dc_(&dc),
      color_(dc.pixelFor(pen.logPen.lopnColor)),
      gapColor_(dc.pixelFor(dc.bkColor)),
      fillGaps_(dc.bkMode == OPAQUE),
      width_(std::max(1, pen.width())),
      rop_(rop2AsRop3(dc.rop2)) {
  // Dash styles apply to one-pixel pens only, as on the platform; wide styled pens draw solid.
  if (width_ == 1) {
    // Run lengths count Bresenham steps and alternate between on and off, starting with on.
    switch (pen.style()) {
      case PS_DASH: dashes_ = {18, 6}; break;
      case PS_DOT: dashes_ = {3, 3}; break;
      case PS_DASHDOT: dashes_ = {9, 6, 3, 6}; break;
      case PS_DASHDOTDOT: dashes_ = {9, 3, 3, 3, 3, 3}; break;
      default: break;
    }
  }
}

void PenStroke::plot(int x, int y, bool on) {
  if (!on && !fillGaps_) return;
  const Pixel value = on ? color_ : gapColor_;
  // For even widths the extra pixel falls right and below: width 4 gives half 1 and covers
  // x-1..x+2.
  const int half = (width_ - 1) / 2;
  const RECT stamp{x - half, y - half, x - half + width_, y - half + width_};
  const RopRow apply = ropRow(rop_);
  forEachSpan(*dc_, stamp, [&](LONG sy, LONG left, LONG right) {
    editRow(*dc_->bitmap, sy, left, right, [&](Pixel* row) {
      // The pen colour acts as the pattern operand of the mix, and there is no source.
      for (LONG i = 0; i < right - left; ++i) apply(row + i, nullptr, &value, 1);
    });
  });
}

void PenStroke::line(POINT a, POINT b) {
  // dashPos_ is kept across calls, so a dash pattern runs on through the joined segments of a
  // polyline.
  const int period = std::accumulate(dashes_.begin(), dashes_.end(), 0);
  // For {9,6,3,6} (period 24), position 16 passes the dash of 9 and the gap of 6, leaving 1 inside
  // the dot of 3, so it is on.
  const auto on = [&]() {
    if (dashes_.empty()) return true;
    int p = dashPos_ % period;
    bool state = true;
    for (const int run : dashes_) {
      if (p < run) return state;
      p -= run;
      state = !state;
    }
    return state;
  };
  int x = a.x, y = a.y;
  const int dx = std::abs(b.x - a.x), dy = -std::abs(b.y - a.y);
  const int sx = a.x < b.x ? 1 : -1, sy = a.y < b.y ? 1 : -1;
  int err = dx + dy;
  // The loop stops before plotting b, so a line with a equal to b plots nothing.
  while (x != b.x || y != b.y) {
    plot(x, y, on());
    ++dashPos_;
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y += sy;
    }
  }
}

void PenStroke::points(const std::vector<POINT>& pixels) {
  for (const POINT& p : pixels) {
    plot(p.x, p.y, true);
  }
}

}  // namespace gdi
