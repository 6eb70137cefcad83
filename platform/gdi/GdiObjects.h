// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The small drawing objects of the handle table: regions, brushes, pens and palettes.
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/RectList.h"

#include <array>
#include <vector>

namespace gdi {

class Region : public GdiObject {
 public:
  static bool accepts(ObjectKind k) { return k == ObjectKind::Region; }
  explicit Region(RectList area) : GdiObject(ObjectKind::Region), area(std::move(area)) {}
  RectList area;
};

// 8x8 pattern of a brush. Monochrome patterns store 0/1 bits and are coloured when used (0 bits take
// the text colour, 1 bits the background colour); colour patterns store pixels.
struct BrushPattern {
  std::array<Pixel, 64> pixels{};
  bool monochrome = false;
};

class Brush : public GdiObject {
 public:
  static bool accepts(ObjectKind k) { return k == ObjectKind::Brush; }
  explicit Brush(const LOGBRUSH& lb) : GdiObject(ObjectKind::Brush), logBrush(lb) {}
  LOGBRUSH logBrush;
  BrushPattern pattern;       // BS_PATTERN and BS_DIBPATTERN brushes
  int systemColorIndex = -1;  // a system-colour brush paints in that colour's current value
};

// A new brush handle painting exactly like `brush` (pattern pixels included), for metafile playback.
HBRUSH cloneBrush(const Brush& brush);

class Pen : public GdiObject {
 public:
  static bool accepts(ObjectKind k) { return k == ObjectKind::Pen; }
  explicit Pen(const LOGPEN& lp) : GdiObject(ObjectKind::Pen), logPen(lp) {}
  int style() const { return int(logPen.lopnStyle) & PS_STYLE_MASK; }
  int width() const { return logPen.lopnWidth.x; }
  LOGPEN logPen;
};

class Palette : public GdiObject {
 public:
  static bool accepts(ObjectKind k) { return k == ObjectKind::Palette; }
  explicit Palette(std::vector<PALETTEENTRY> entries) : GdiObject(ObjectKind::Palette), entries(std::move(entries)) {}
  std::vector<PALETTEENTRY> entries;
};

}  // namespace gdi
