// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/gdi/Decorations.h"

#include "platform/gdi/MetaRecorder.h"
#include "platform/gdi/Raster.h"

#include <algorithm>
#include <vector>

namespace gdi {
namespace {

// Steps through (a * (n - i) + b * i) / n for i = 0, 1, ... exactly, without a division per step.
class ChannelRamp {
 public:
  // Floor division keeps each value exact. For a=0, b=10, n=4: step 2 and stepRest 2, giving 0, 2,
  // 5, 7, which are the floors of 0, 2.5, 5 and 7.5. For a=10, b=0, n=4, the remainder -2 becomes
  // 2 and the step -3, giving 10, 7, 5, 2.
  ChannelRamp(long long a, long long b, long long n)
      : n_(n), quotient_(a), step_((b - a) / n), stepRest_((b - a) % n) {
    if (stepRest_ < 0) {  // keep the remainder in [0, n): floor division
      stepRest_ += n;
      --step_;
    }
  }
  // Takes the high byte of the 16-bit channel: 0xFF00 gives 0xFF.
  Pixel value() const { return Pixel(quotient_ >> 8) & 0xFF; }
  void advance() {
    quotient_ += step_;
    rest_ += stepRest_;
    if (rest_ >= n_) {
      rest_ -= n_;
      ++quotient_;
    }
  }

 private:
  long long n_;
  long long quotient_;
  long long rest_ = 0;
  long long step_;
  long long stepRest_;
};

// The colours of all n steps between two vertices.
void rampColors(const TRIVERTEX& a, const TRIVERTEX& b, long long n, std::vector<Pixel>& out) {
  ChannelRamp r(a.Red, b.Red, n), g(a.Green, b.Green, n), bl(a.Blue, b.Blue, n);
  out.resize(std::size_t(n));
  for (long long i = 0; i < n; ++i) {
    // Packs the colour with red in bits 16-23, green in 8-15 and blue in 0-7.
    out[std::size_t(i)] = (r.value() << 16) | (g.value() << 8) | bl.value();
    r.advance();
    g.advance();
    bl.advance();
  }
}

void fillGradientRect(DeviceContext& dc, TRIVERTEX a, TRIVERTEX b, bool vertical) {
  const RECT r{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
  // A zero-width or zero-height rectangle draws nothing.
  if (isEmpty(r)) return;
  // Colours stay with their corners: the gradient runs from the vertex nearer the origin.
  if ((vertical ? a.y : a.x) > (vertical ? b.y : b.x)) std::swap(a, b);
  const RECT area = dc.toSurface(r);
  // One colour per pixel row (vertical) or per pixel column (horizontal), indexed from the
  // rectangle's top or left edge.
  const long long n = vertical ? r.bottom - r.top : r.right - r.left;
  // The buffer is reused across calls on the same thread, so its storage is not allocated again
  // each time.
  thread_local std::vector<Pixel> colors;
  rampColors(a, b, n, colors);
  // Each colour is quantised once for the bitmap's format instead of once per pixel.
  for (Pixel& c : colors) c = dc.bitmap->quantize(c);
  // forEachSpan gives each clipped span of the area; vertical rows take a single colour,
  // horizontal spans copy their slice of the ramp.
  forEachSpan(dc, area, [&](LONG y, LONG left, LONG right) {
    editRow(*dc.bitmap, y, left, right, [&](Pixel* row) {
      if (vertical) std::fill_n(row, right - left, colors[std::size_t(y - area.top)]);
      else std::copy_n(colors.begin() + (left - area.left), right - left, row);
    });
  });
}

}  // namespace

BOOL GradientFill(HDC hdc, const TRIVERTEX* vertices, ULONG vertexCount, const void* mesh, ULONG meshCount,
                  ULONG mode) {
  const auto dc = findDc(hdc);
  // A missing DC, vertex array or mesh, or any mode other than the two rectangle modes, returns
  // FALSE without drawing.
  if (!dc || !vertices || !mesh || (mode != GRADIENT_FILL_RECT_H && mode != GRADIENT_FILL_RECT_V)) return FALSE;
  const auto* rects = static_cast<const GRADIENT_RECT*>(mesh);
  // Every index is checked before anything is drawn, so a bad rectangle leaves both the DC and any
  // recording unchanged.
  for (ULONG i = 0; i < meshCount; ++i)
    if (rects[i].UpperLeft >= vertexCount || rects[i].LowerRight >= vertexCount) return FALSE;
  const bool vertical = mode == GRADIENT_FILL_RECT_V;
  for (ULONG i = 0; i < meshCount; ++i) {
    const TRIVERTEX a = vertices[rects[i].UpperLeft];
    const TRIVERTEX b = vertices[rects[i].LowerRight];
    if (dc->recorder) {
      const RECT bounds{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
      // Each rectangle is recorded as its own two-vertex call, with its vertices mapped through
      // the playback's transform when played back.
      dc->recorder->add([a, b, mode](Playback& p) {
        TRIVERTEX pa = a, pb = b;
        const POINT ta = p.point({a.x, a.y}), tb = p.point({b.x, b.y});
        pa.x = ta.x, pa.y = ta.y, pb.x = tb.x, pb.y = tb.y;
        const TRIVERTEX v[] = {pa, pb};
        const GRADIENT_RECT g{0, 1};
        GradientFill(p.dc(), v, 2, &g, 1, mode);
      }, bounds);
      continue;
    }
    // Drawing happens only when the DC reports that it can paint; the rectangle is still counted
    // as done, and the call returns TRUE.
    if (dc->canPaint()) fillGradientRect(*dc, a, b, vertical);
  }
  return TRUE;
}

}  // namespace gdi
