// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Pixels of pen strokes: Bresenham lines (end point left out), cosmetic dash styles, wide pens as
// square stamps, and the pen's mix mode (SetROP2) per pixel.
#include "platform/gdi/DeviceContext.h"

#include <vector>

namespace gdi {

class PenStroke {
 public:
  // Null when the DC's pen paints nothing.
  static std::optional<PenStroke> of(DeviceContext& dc);

  // A line in surface pixels from `a` towards `b`, without `b`.
  void line(POINT a, POINT b);
  // Individual pixels (surface), each painted once.
  void points(const std::vector<POINT>& pixels);

 private:
  PenStroke(DeviceContext& dc, const Pen& pen);
  void plot(int x, int y, bool on);

  DeviceContext* dc_;
  Pixel color_;
  Pixel gapColor_;
  bool fillGaps_;
  int width_;
  std::vector<int> dashes_;  // on/off run lengths; empty for solid
  int dashPos_ = 0;
  std::uint8_t rop_;
};

}  // namespace gdi
