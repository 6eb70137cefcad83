// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/gdi/Shapes.h"

#include "platform/gdi/MetaRecorder.h"
#include "platform/gdi/PenRaster.h"
#include "platform/gdi/Raster.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace gdi {
namespace {

// Corners may be given in either order. The result always has left <= right and top <= bottom.
RECT ordered(int l, int t, int r, int b) { return {std::min(l, r), std::min(t, b), std::max(l, r), std::max(t, b)}; }

// The outline pixels of the ellipse inscribed in `box` (right and bottom exclusive), each once.
std::vector<POINT> ellipseOutline(const RECT& box) {
  std::vector<POINT> out;
  // The centre and radii are measured between pixel centres. For example, box {0,0,5,3} gives
  // cx=2, cy=1, a=2, b=1.
  const double cx = (box.left + box.right - 1) / 2.0, cy = (box.top + box.bottom - 1) / 2.0;
  const double a = (box.right - box.left - 1) / 2.0, b = (box.bottom - box.top - 1) / 2.0;
  // A zero width or height makes a radius -0.5, so an empty box has no outline.
  if (a < 0 || b < 0) return out;
  // Sampling by columns and by rows gives an unbroken outline for flat and tall ellipses alike.
  for (LONG x = box.left; x < box.right; ++x) {
    // A radius of 0 (a box one pixel wide or tall) would divide by zero. Setting t to 0 instead
    // gives the full height.
    const double t = a > 0 ? (x - cx) / a : 0;
    // The clamp keeps floating error in t from making the square root's argument negative.
    const double h = b * std::sqrt(std::max(0.0, 1 - t * t));
    out.push_back({x, LONG(std::lround(cy - h))});
    out.push_back({x, LONG(std::lround(cy + h))});
  }
  for (LONG y = box.top; y < box.bottom; ++y) {
    const double t = b > 0 ? (y - cy) / b : 0;
    const double w = a * std::sqrt(std::max(0.0, 1 - t * t));
    out.push_back({LONG(std::lround(cx - w)), y});
    out.push_back({LONG(std::lround(cx + w)), y});
  }
  // Sorting by row and then column puts the duplicates from the two sampling passes side by side
  // for std::unique. It also lets Ellipse walk each row from its leftmost to its rightmost point.
  std::sort(out.begin(), out.end(), [](POINT p, POINT q) { return p.y != q.y ? p.y < q.y : p.x < q.x; });
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

// Angle counter-clockwise from the positive x axis, with y growing downwards on the surface.
double angleOf(double x, double y, double cx, double cy) {
  // Using cy - y flips the downward y axis, so angles grow counter-clockwise on screen. Negative
  // results are moved into [0, 2π).
  const double angle = std::atan2(cy - y, x - cx);
  return angle < 0 ? angle + 2 * std::numbers::pi : angle;
}

template <class F>
BOOL recordOrDraw(HDC hdc, const RECT& bounds, F&& replay, bool& drawn) {
  const auto dc = findDc(hdc);
  drawn = false;
  if (!dc) return FALSE;
  if (dc->recorder) {
    dc->recorder->add(std::forward<F>(replay), bounds);
    return TRUE;
  }
  drawn = true;
  return TRUE;
}

}  // namespace

BOOL MoveToEx(HDC hdc, int x, int y, POINT* previous) {
  const auto dc = findDc(hdc);
  if (!dc) return FALSE;
  // The old position is reported before it is overwritten. Polyline relies on this to restore it.
  if (previous) *previous = dc->currentPos;
  dc->currentPos = {x, y};
  // The move is recorded as a state entry with no bounds. Its coordinates are mapped by the
  // playback at replay time.
  if (dc->recorder) dc->recorder->addState([x, y](Playback& p) {
    const POINT t = p.point({x, y});
    MoveToEx(p.dc(), t.x, t.y, nullptr);
  });
  return TRUE;
}

BOOL LineTo(HDC hdc, int x, int y) {
  const auto dc = findDc(hdc);
  if (!dc) return FALSE;
  // The start is read before currentPos moves. The position moves even while recording, so the
  // next recorded LineTo starts from the right place.
  const POINT from = dc->currentPos;
  dc->currentPos = {x, y};
  if (dc->recorder) {
    dc->recorder->add([x, y](Playback& p) {
      const POINT t = p.point({x, y});
      LineTo(p.dc(), t.x, t.y);
    }, ordered(from.x, from.y, x + 1, y + 1));
    return TRUE;
  }
  // If PenStroke::of yields nothing, no pixels are drawn, but the current position has already
  // moved.
  if (auto stroke = PenStroke::of(*dc)) stroke->line(dc->toSurface(from), dc->toSurface(POINT{x, y}));
  return TRUE;
}

BOOL Polyline(HDC hdc, const POINT* points, int count) {
  // Fewer than two points cannot form a segment, so the call fails without touching the DC.
  if (!points || count < 2) return FALSE;
  POINT saved;
  if (!MoveToEx(hdc, points[0].x, points[0].y, &saved)) return FALSE;
  for (int i = 1; i < count; ++i) LineTo(hdc, points[i].x, points[i].y);
  // Restoring the saved position leaves the current position as it was before Polyline. The
  // results of the individual LineTo calls are ignored.
  MoveToEx(hdc, saved.x, saved.y, nullptr);
  return TRUE;
}

BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom) {
  const RECT r = ordered(left, top, right, bottom);
  bool drawn = false;
  const BOOL ok = recordOrDraw(hdc, r, [r](Playback& p) {
    const RECT t = p.rect(r);
    Rectangle(p.dc(), t.left, t.top, t.right, t.bottom);
  }, drawn);
  // Return here when recording or when the DC is unknown. In either case nothing is drawn now.
  if (!drawn) return ok;
  // recordOrDraw has just confirmed that this DC exists.
  const auto dc = findDc(hdc);
  auto stroke = PenStroke::of(*dc);
  // Without a pen the filled area is one pixel smaller, as on the platform.
  const int inset = stroke ? std::max(1, dc->pen->width()) : 0;
  const RECT inside = stroke ? RECT{r.left + inset, r.top + inset, r.right - inset, r.bottom - inset}
                             : RECT{r.left, r.top, r.right - 1, r.bottom - 1};
  if (dc->brush && !isEmpty(inside))
    if (auto pattern = patternFor(*dc, *dc->brush)) applyPattern(*dc, dc->toSurface(inside), *pattern, 0xF0);
  if (stroke && r.right - r.left >= 1 && r.bottom - r.top >= 1) {
    // Wide pens stay inside the rectangle.
    const int half = (std::max(1, dc->pen->width()) - 1) / 2;
    const RECT s = dc->toSurface(RECT{r.left + half, r.top + half, r.right - 1 - half, r.bottom - 1 - half});
    stroke->line({s.left, s.top}, {s.right, s.top});
    stroke->line({s.right, s.top}, {s.right, s.bottom});
    stroke->line({s.right, s.bottom}, {s.left, s.bottom});
    stroke->line({s.left, s.bottom}, {s.left, s.top});
    // When all four edges have zero length, the single pixel is painted explicitly.
    if (s.left == s.right && s.top == s.bottom) stroke->points({{s.left, s.top}});
  }
  return TRUE;
}

BOOL Ellipse(HDC hdc, int left, int top, int right, int bottom) {
  const RECT r = ordered(left, top, right, bottom);
  bool drawn = false;
  const BOOL ok = recordOrDraw(hdc, r, [r](Playback& p) {
    const RECT t = p.rect(r);
    Ellipse(p.dc(), t.left, t.top, t.right, t.bottom);
  }, drawn);
  if (!drawn) return ok;
  const auto dc = findDc(hdc);
  // The outline is computed once in surface coordinates and used for both the fill and the stroke.
  const std::vector<POINT> outline = ellipseOutline(dc->toSurface(r));
  if (dc->brush) {
    if (auto pattern = patternFor(*dc, *dc->brush)) {
      // Between the outline's ends on each row.
      for (std::size_t i = 0; i < outline.size();) {
        std::size_t j = i;
        while (j + 1 < outline.size() && outline[j + 1].y == outline[i].y) ++j;
        // Index i is the row's leftmost outline point and j its rightmost. The fill lies strictly
        // between them, so a row with a single point gives a zero-width rect.
        applyPattern(*dc, RECT{outline[i].x + 1, outline[i].y, outline[j].x, outline[i].y + 1}, *pattern, 0xF0);
        i = j + 1;
      }
    }
  }
  // The outline is painted after the fill, so the pen lies on top of the fill's edge.
  if (auto stroke = PenStroke::of(*dc)) stroke->points(outline);
  return TRUE;
}

BOOL Arc(HDC hdc, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd) {
  const RECT r = ordered(left, top, right, bottom);
  bool drawn = false;
  const BOOL ok = recordOrDraw(hdc, r, [=](Playback& p) {
    const RECT t = p.rect(r);
    const POINT s = p.point({xStart, yStart});
    const POINT e = p.point({xEnd, yEnd});
    Arc(p.dc(), t.left, t.top, t.right, t.bottom, s.x, s.y, e.x, e.y);
  }, drawn);
  if (!drawn) return ok;
  const auto dc = findDc(hdc);
  auto stroke = PenStroke::of(*dc);
  if (!stroke) return TRUE;
  // The centre, the start and end points, and the outline from ellipseOutline(r) are all in
  // logical coordinates. Each kept pixel is converted to the surface separately.
  const double cx = (r.left + r.right - 1) / 2.0, cy = (r.top + r.bottom - 1) / 2.0;
  const double from = angleOf(xStart, yStart, cx, cy);
  const double to = angleOf(xEnd, yEnd, cx, cy);
  // Equal angles select the whole ellipse.
  const bool whole = std::fabs(from - to) < 1e-9;
  std::vector<POINT> pixels;
  for (const POINT& p : ellipseOutline(r)) {
    const double a = angleOf(p.x, p.y, cx, cy);
    // When from > to, the arc wraps past angle 0. For example, from ≈ 350° to ≈ 10° keeps the
    // angles at or above 350° and at or below 10°.
    const bool inside = whole || (from <= to ? (a >= from && a <= to) : (a >= from || a <= to));
    if (inside) pixels.push_back(dc->toSurface(p));
  }
  stroke->points(pixels);
  return TRUE;
}

}  // namespace gdi
