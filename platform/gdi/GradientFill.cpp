#include "platform/gdi/Decorations.h"

#include "platform/gdi/MetaRecorder.h"
#include "platform/gdi/Raster.h"

#include <algorithm>
#include <vector>

namespace gdi {
namespace {

// Channel value at step i of n between two 16-bit values, reduced to 8 bits.
Pixel channelAt(COLOR16 a, COLOR16 b, long long i, long long n) {
  const long long v = (a * (n - i) + b * i) / n;
  return Pixel(v >> 8) & 0xFF;
}

Pixel colorAt(const TRIVERTEX& a, const TRIVERTEX& b, long long i, long long n) {
  return (channelAt(a.Red, b.Red, i, n) << 16) | (channelAt(a.Green, b.Green, i, n) << 8) |
         channelAt(a.Blue, b.Blue, i, n);
}

void fillGradientRect(DeviceContext& dc, TRIVERTEX a, TRIVERTEX b, bool vertical) {
  const RECT r{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
  if (isEmpty(r)) return;
  // Colours stay with their corners: the gradient runs from the vertex nearer the origin.
  if ((vertical ? a.y : a.x) > (vertical ? b.y : b.x)) std::swap(a, b);
  const RECT area = dc.toSurface(r);
  const long long n = vertical ? r.bottom - r.top : r.right - r.left;
  thread_local std::vector<Pixel> colors;
  if (!vertical) {
    colors.resize(std::size_t(n));
    for (long long i = 0; i < n; ++i) colors[std::size_t(i)] = dc.bitmap->quantize(colorAt(a, b, i, n));
  }
  forEachSpan(dc, area, [&](LONG y, LONG left, LONG right) {
    editRow(*dc.bitmap, y, left, right, [&](Pixel* row) {
      if (vertical) {
        std::fill_n(row, right - left, dc.bitmap->quantize(colorAt(a, b, y - area.top, n)));
      } else {
        std::copy_n(colors.begin() + (left - area.left), right - left, row);
      }
    });
  });
}

}  // namespace

BOOL GradientFill(HDC hdc, const TRIVERTEX* vertices, ULONG vertexCount, const void* mesh, ULONG meshCount,
                  ULONG mode) {
  const auto dc = findDc(hdc);
  if (!dc || !vertices || !mesh || (mode != GRADIENT_FILL_RECT_H && mode != GRADIENT_FILL_RECT_V)) return FALSE;
  const auto* rects = static_cast<const GRADIENT_RECT*>(mesh);
  for (ULONG i = 0; i < meshCount; ++i)
    if (rects[i].UpperLeft >= vertexCount || rects[i].LowerRight >= vertexCount) return FALSE;
  const bool vertical = mode == GRADIENT_FILL_RECT_V;
  for (ULONG i = 0; i < meshCount; ++i) {
    const TRIVERTEX a = vertices[rects[i].UpperLeft];
    const TRIVERTEX b = vertices[rects[i].LowerRight];
    if (dc->recorder) {
      const RECT bounds{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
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
    if (dc->canPaint()) fillGradientRect(*dc, a, b, vertical);
  }
  return TRUE;
}

}  // namespace gdi
