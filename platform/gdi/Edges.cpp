// SPDX-License-Identifier: GPL-3.0-or-later
// DrawEdge and DrawFrameControl, painted through FillRect so metafiles record them too.
#include "platform/gdi/Decorations.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Objects.h"
#include "platform/gdi/Paint.h"
#include "platform/gdi/SystemColors.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace gdi {
namespace {

HBRUSH sysBrush(int index) { return HBRUSH(index + 1); }

void fill(HDC hdc, LONG l, LONG t, LONG r, LONG b, HBRUSH brush) {
  // Empty or inverted extents paint nothing, so callers can pass the edges of tiny rectangles
  // without checking them. In a one-pixel-wide rectangle, for example, `r.right - 1 == r.left` and
  // the top stroke is skipped.
  if (r <= l || b <= t) return;
  const RECT rect{l, t, r, b};
  FillRect(hdc, &rect, brush);
}

// The system colour indices of one one-pixel ring: `topLeft` paints the top and left strokes,
// `bottomRight` the bottom and right ones.
struct Ring {
  int topLeft;
  int bottomRight;
};

// One ring of an edge: top and left in one colour, then bottom and right (corners included) in the
// other, as the platform draws them.
void drawRing(HDC hdc, const RECT& r, const Ring& ring, UINT flags) {
  // The top and left strokes stop one pixel short, so the bottom and right strokes, drawn after
  // them, own the corners. For {0,0,10,10}: the top row covers x 0..8, the right column covers x 9
  // for y 0..9, and the bottom row covers y 9 for x 0..9.
  const HBRUSH lt = sysBrush(ring.topLeft), rb = sysBrush(ring.bottomRight);
  if (flags & BF_TOP) fill(hdc, r.left, r.top, r.right - 1, r.top + 1, lt);
  if (flags & BF_LEFT) fill(hdc, r.left, r.top, r.left + 1, r.bottom - 1, lt);
  if (flags & BF_BOTTOM) fill(hdc, r.left, r.bottom - 1, r.right, r.bottom, rb);
  if (flags & BF_RIGHT) fill(hdc, r.right - 1, r.top, r.right, r.bottom, rb);
}

// Only the sides named in `flags` move in, by one pixel each, so the next ring or the middle fill
// starts just inside what was drawn. Undrawn sides stay where they are.
RECT shrink(const RECT& r, UINT flags) {
  return {r.left + ((flags & BF_LEFT) ? 1 : 0), r.top + ((flags & BF_TOP) ? 1 : 0),
          r.right - ((flags & BF_RIGHT) ? 1 : 0), r.bottom - ((flags & BF_BOTTOM) ? 1 : 0)};
}

// BF_MONO and BF_FLAT take precedence over the edge style and only check whether any outer bit is
// set. Otherwise the raised bit is tested before the sunken one, and BF_SOFT changes only the
// top-left colour. With no outer bit the result is empty, and DrawEdge then neither draws nor
// shrinks.
std::optional<Ring> outerRing(UINT edge, UINT flags) {
  if (flags & BF_MONO) return (edge & BDR_OUTER) ? std::optional<Ring>({COLOR_WINDOWFRAME, COLOR_WINDOWFRAME}) : std::nullopt;
  if (flags & BF_FLAT) return (edge & BDR_OUTER) ? std::optional<Ring>({COLOR_BTNSHADOW, COLOR_BTNSHADOW}) : std::nullopt;
  if (edge & BDR_RAISEDOUTER) return Ring{(flags & BF_SOFT) ? COLOR_BTNHIGHLIGHT : COLOR_3DLIGHT, COLOR_3DDKSHADOW};
  if (edge & BDR_SUNKENOUTER) return Ring{(flags & BF_SOFT) ? COLOR_3DDKSHADOW : COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT};
  return std::nullopt;
}

// Mirrors outerRing for the inner bits: mono and flat first, then raised before sunken, with
// BF_SOFT again changing only the top-left colour.
std::optional<Ring> innerRing(UINT edge, UINT flags) {
  if (flags & BF_MONO) return (edge & BDR_INNER) ? std::optional<Ring>({COLOR_WINDOW, COLOR_WINDOW}) : std::nullopt;
  if (flags & BF_FLAT) return (edge & BDR_INNER) ? std::optional<Ring>({COLOR_BTNFACE, COLOR_BTNFACE}) : std::nullopt;
  if (edge & BDR_RAISEDINNER) return Ring{(flags & BF_SOFT) ? COLOR_3DLIGHT : COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW};
  if (edge & BDR_SUNKENINNER) return Ring{(flags & BF_SOFT) ? COLOR_BTNSHADOW : COLOR_3DDKSHADOW, COLOR_3DLIGHT};
  return std::nullopt;
}

// Glyph cells on a 16-unit design grid scaled into the square centred in `r`.
struct Glyph {
  RECT box;
  // Pixels per design unit, `side / 16.0`. A 12-pixel square gives 0.75.
  double unit;
  // Each design coordinate is rounded to a pixel on its own, so cells that share a design edge
  // also share a pixel edge.
  RECT cell(double x0, double y0, double x1, double y1) const {
    return {box.left + LONG(std::lround(x0 * unit)), box.top + LONG(std::lround(y0 * unit)),
            box.left + LONG(std::lround(x1 * unit)), box.top + LONG(std::lround(y1 * unit))};
  }
};

// Finds the largest square centred in `r`. Integer division puts any odd leftover pixel on the
// right or bottom. For {0,0,21,10}: side 10, left 5, top 0, unit 0.625.
Glyph glyphBox(const RECT& r) {
  const LONG side = std::min(r.right - r.left, r.bottom - r.top);
  const LONG left = r.left + (r.right - r.left - side) / 2, top = r.top + (r.bottom - r.top - side) / 2;
  return {RECT{left, top, left + side, top + side}, side / 16.0};
}

// The glyph is painted with stock black on stock white, not with system colours. The low byte of
// `state` picks the glyph, and an unknown value leaves only the white fill.
void drawMenuGlyph(HDC hdc, const RECT& r, UINT state) {
  const HBRUSH white = HBRUSH(GetStockObject(WHITE_BRUSH)), black = HBRUSH(GetStockObject(BLACK_BRUSH));
  FillRect(hdc, &r, white);
  const Glyph g = glyphBox(r);
  const LONG side = g.box.right - g.box.left;
  const auto column = [&](LONG x, LONG top, LONG bottom) { fill(hdc, x, top, x + 1, bottom, black); };
  switch (state & 0xFF) {
    case DFCS_MENUARROW:
    case DFCS_MENUARROWRIGHT: {
      // A right-pointing triangle: columns shrinking by one pixel at each end.
      const LONG height = std::max<LONG>(1, (side / 2) | 1);
      // Centres the (height+1)/2 columns and the tallest column in the square. For side 16: height
      // 9, five columns of heights 9, 7, 5, 3 and 1, x0 = left + 5, y0 = top + 3.
      const LONG x0 = g.box.left + (side - (height + 1) / 2) / 2, y0 = g.box.top + (side - height) / 2;
      for (LONG i = 0; i < (height + 1) / 2; ++i) column(x0 + i, y0 + i, y0 + height - i);
      break;
    }
    case DFCS_MENUCHECK: {
      // A check mark three pixels thick: a short stroke down, then a long one up.
      const LONG x0 = g.box.left + side / 4, y0 = g.box.top + side / 2;
      // The minimums keep the mark visible in small boxes. For side 12: shortLen 2, longLen 4.
      const LONG shortLen = std::max<LONG>(2, side / 6), longLen = std::max<LONG>(3, side / 3);
      // Each column spans y0-1 to y0+2, three pixels, and moves down one pixel per column.
      for (LONG i = 0; i <= shortLen; ++i) column(x0 + i, y0 - 1 + i, y0 + 2 + i);
      // The long stroke starts in the column after the short one and rises one pixel per column.
      for (LONG i = 1; i <= longLen; ++i) column(x0 + shortLen + i, y0 - 1 + shortLen - i, y0 + 2 + shortLen - i);
      break;
    }
    case DFCS_MENUBULLET: {
      // Fills each pixel whose centre lies within `radius` of the square's centre. For side 12:
      // radius 2, c 6.
      const double radius = std::max(1.0, side / 6.0), c = side / 2.0;
      for (LONG y = 0; y < side; ++y)
        for (LONG x = 0; x < side; ++x) {
          const double dx = x + 0.5 - c, dy = y + 0.5 - c;
          if (dx * dx + dy * dy <= radius * radius) fill(hdc, g.box.left + x, g.box.top + y, g.box.left + x + 1, g.box.top + y + 1, black);
        }
      break;
    }
    default: break;
  }
}

void drawButton(HDC hdc, RECT r, UINT state) {
  // The low five bits of `state` select the button kind.
  const UINT kind = state & 0x1F;
  if (kind == DFCS_BUTTONPUSH) {
    const UINT edge = (state & (DFCS_PUSHED | DFCS_CHECKED)) ? EDGE_SUNKEN : EDGE_RAISED;
    // BF_ADJUST only changes the local copy `r`; the caller's rectangle is not touched.
    DrawEdge(hdc, &r, edge, BF_RECT | BF_MIDDLE | BF_ADJUST | (state & DFCS_FLAT ? BF_FLAT : 0));
    return;
  }
  // Check boxes and radio buttons: a sunken square box, drawn at the glyph's size.
  RECT box = glyphBox(r).box;
  // A pushed box gets the same button-face fill as an inactive one.
  const bool inactive = state & (DFCS_INACTIVE | DFCS_PUSHED);
  // BF_ADJUST shrinks `box` to its interior, so the fill below does not cover the edge.
  DrawEdge(hdc, &box, EDGE_SUNKEN, BF_RECT | BF_ADJUST | (state & DFCS_FLAT ? BF_FLAT : 0) | (state & DFCS_MONO ? BF_MONO : 0));
  FillRect(hdc, &box, sysBrush(inactive ? COLOR_BTNFACE : COLOR_WINDOW));
  if (!(state & DFCS_CHECKED)) return;
  const HBRUSH mark = sysBrush(state & DFCS_INACTIVE ? COLOR_BTNSHADOW : COLOR_WINDOWTEXT);
  if (kind & (DFCS_BUTTONRADIO | DFCS_BUTTONRADIOIMAGE)) {
    // For a 12-pixel interior the inset is 4, which leaves a 4x4 dot.
    const LONG inset = (box.right - box.left) / 3;
    fill(hdc, box.left + inset, box.top + inset, box.right - inset, box.bottom - inset, mark);
    return;
  }
  const LONG side = box.right - box.left;
  const LONG x0 = box.left + side / 5, y0 = box.top + side / 2 - 1;
  for (LONG i = 0; i < side * 3 / 5; ++i) {
    // The first side/5+1 columns step down, then the rest step back up, making a V. For side 10:
    // x0 = left + 2, six columns starting at y0, y0+1, y0+2, y0+1, y0, y0-1.
    const LONG y = i < side / 5 + 1 ? y0 + i : y0 + 2 * (side / 5 + 1) - i - 2;
    fill(hdc, x0 + i, y, x0 + i + 1, y + 3, mark);
  }
}

}  // namespace

BOOL DrawEdge(HDC hdc, RECT* rect, UINT edge, UINT flags) {
  // A null rectangle or an unknown DC returns FALSE without drawing anything.
  if (!rect || !findDc(hdc)) return FALSE;
  RECT r = *rect;
  if (const auto outer = outerRing(edge, flags)) {
    drawRing(hdc, r, *outer, flags);
    // Shrinking after each ring that is drawn makes the inner ring sit just inside the outer one.
    r = shrink(r, flags);
  }
  if (const auto inner = innerRing(edge, flags)) {
    drawRing(hdc, r, *inner, flags);
    r = shrink(r, flags);
  }
  // The middle fill covers whatever is left inside the rings. Mono edges fill in the window
  // colour, all others in the button face colour.
  if (flags & BF_MIDDLE) fill(hdc, r.left, r.top, r.right, r.bottom, sysBrush(flags & BF_MONO ? COLOR_WINDOW : COLOR_BTNFACE));
  // With BF_ADJUST the caller gets the interior back, for example to draw content inside the edge.
  if (flags & BF_ADJUST) *rect = r;
  return TRUE;
}

// Only menu and button types draw and return TRUE; any other type returns FALSE. Both helpers take
// the rectangle by value, so the caller's rectangle is never changed.
BOOL DrawFrameControl(HDC hdc, RECT* rect, UINT type, UINT state) {
  if (!rect || !findDc(hdc)) return FALSE;
  switch (type) {
    case DFC_MENU: drawMenuGlyph(hdc, *rect, state); return TRUE;
    case DFC_BUTTON: drawButton(hdc, *rect, state); return TRUE;
    default: return FALSE;
  }
}

}  // namespace gdi
