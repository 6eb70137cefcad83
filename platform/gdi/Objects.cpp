// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/gdi/Objects.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/StockObjects.h"
#include "platform/gdi/SystemColors.h"

#include <algorithm>
#include <cstring>

namespace gdi {
namespace {

// A null buffer asks for the size, sizeof(T). Otherwise the value is copied, cut to size bytes,
// and the count copied is returned; a size of 0 gives 0.
template <class T>
int copyOut(const T& value, int size, void* buffer) {
  if (!buffer) return int(sizeof(T));
  const int n = std::min(size, int(sizeof(T)));
  if (n <= 0) return 0;
  std::memcpy(buffer, &value, std::size_t(n));
  return n;
}

int describeBitmap(const Bitmap& bmp, int size, void* buffer) {
  // A DIB gets a DIBSECTION for a size query or a buffer big enough to hold one. Any other bitmap,
  // or a smaller buffer, gets only the BITMAP part.
  if (bmp.isDib() && (size >= int(sizeof(DIBSECTION)) || !buffer)) {
    DIBSECTION ds;
    ds.dsBm = bmp.describe();
    ds.dsBmih.biWidth = bmp.width();
    // A negative height marks a top-down DIB.
    ds.dsBmih.biHeight = bmp.isTopDown() ? -bmp.height() : bmp.height();
    ds.dsBmih.biBitCount = WORD(bmp.bitsPixel());
    // For example, 32 bytes per row and 10 rows give 320.
    ds.dsBmih.biSizeImage = DWORD(bmp.widthBytes() * bmp.height());
    ds.dsBmih.biClrUsed = DWORD(bmp.colorTable().size());
    return copyOut(ds, size, buffer);
  }
  return copyOut(bmp.describe(), size, buffer);
}

HBRUSH addBrush(std::shared_ptr<Brush> brush) { return HandleTable::instance().add(std::move(brush)); }

}  // namespace

// Icons are in the table but report 0, as an unknown handle does.
DWORD GetObjectType(HGDIOBJ object) {
  const auto found = HandleTable::instance().find(object);
  if (!found || found->kind() == ObjectKind::Icon) return 0;
  return DWORD(found->kind());
}

// Only these kinds go through the table's rule for stock and selected objects. Any other kind
// fails.
BOOL DeleteObject(HGDIOBJ object) {
  const auto found = HandleTable::instance().find(object);
  if (!found) return FALSE;
  switch (found->kind()) {
    case ObjectKind::Pen:
    case ObjectKind::Brush:
    case ObjectKind::Palette:
    case ObjectKind::Font:
    case ObjectKind::Bitmap:
    case ObjectKind::Region: return HandleTable::instance().deleteObject(object);
    default: return FALSE;  // DCs, icons and metafiles have their own delete calls
  }
}

HGDIOBJ GetStockObject(int index) {
  const auto object = stockObject(index);
  // An index with no stock object gives 0.
  return object ? object->handle() : 0;
}

int GetObject(HGDIOBJ object, int size, void* buffer) {
  const auto found = HandleTable::instance().find(object);
  // A negative size gives 0.
  if (!found || size < 0) return 0;
  switch (found->kind()) {
    case ObjectKind::Bitmap: return describeBitmap(static_cast<const Bitmap&>(*found), size, buffer);
    case ObjectKind::Brush: {
      const Brush& brush = static_cast<const Brush&>(*found);
      LOGBRUSH lb = brush.logBrush;
      // A brush tied to a system colour reports that colour's current value, not the value stored
      // when it was made.
      if (brush.systemColorIndex >= 0) lb.lbColor = systemColor(brush.systemColorIndex);
      return copyOut(lb, size, buffer);
    }
    case ObjectKind::Pen: return copyOut(static_cast<const Pen&>(*found).logPen, size, buffer);
    case ObjectKind::Font: return copyOut(static_cast<const Font&>(*found).logFont, size, buffer);
    case ObjectKind::Palette:
      // A palette reports only its entry count, as a WORD.
      return copyOut(WORD(static_cast<const Palette&>(*found).entries.size()), size, buffer);
    default: return 0;
  }
}

// The copy gets a new handle and carries over the pattern pixels and the system colour index.
HBRUSH cloneBrush(const Brush& brush) {
  auto copy = std::make_shared<Brush>(brush.logBrush);
  copy->pattern = brush.pattern;
  copy->systemColorIndex = brush.systemColorIndex;
  return addBrush(std::move(copy));
}

HBRUSH CreateSolidBrush(COLORREF color) { return addBrush(std::make_shared<Brush>(LOGBRUSH{BS_SOLID, color, 0})); }

HBRUSH CreateHatchBrush(int hatch, COLORREF color) {
  // A hatch style outside the range from HS_HORIZONTAL to HS_DIAGCROSS gives 0.
  if (hatch < HS_HORIZONTAL || hatch > HS_DIAGCROSS) return 0;
  return addBrush(std::make_shared<Brush>(LOGBRUSH{BS_HATCHED, color, std::uintptr_t(hatch)}));
}

HBRUSH CreatePatternBrush(HBITMAP bitmap) {
  const auto bmp = findObject<Bitmap>(bitmap);
  if (!bmp) return 0;
  auto brush = std::make_shared<Brush>(LOGBRUSH{BS_PATTERN, 0, bitmap});
  // The brush keeps its own copy of the top-left 8x8 pixels (tiled when the bitmap is smaller), so
  // the bitmap may be deleted right away.
  brush->pattern.monochrome = bmp->isDeviceMono();
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      // The modulo tiles a small bitmap: in a 3 by 2 bitmap, x = 5 reads column 2 and y = 5 reads
      // row 1.
      const Pixel p = bmp->pixel(x % bmp->width(), y % bmp->height());
      // A monochrome pattern stores 0 or 1 per pixel; a colour pattern stores the pixel itself.
      brush->pattern.pixels[std::size_t(y * 8 + x)] = brush->pattern.monochrome ? (p ? 1 : 0) : p;
    }
  return addBrush(std::move(brush));
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* lb) {
  if (!lb) return 0;
  switch (lb->lbStyle) {
    case BS_SOLID: return CreateSolidBrush(lb->lbColor);
    case BS_NULL: return addBrush(std::make_shared<Brush>(LOGBRUSH{BS_NULL, 0, 0}));
    case BS_HATCHED: return CreateHatchBrush(int(lb->lbHatch), lb->lbColor);
    // For pattern brushes, lbHatch carries the bitmap handle.
    case BS_PATTERN: return CreatePatternBrush(HBITMAP(lb->lbHatch));
    default: return 0;
  }
}

HPEN CreatePen(int style, int width, COLORREF color) {
  // Only the style bits are range-checked, and a negative width becomes 0.
  if ((style & PS_STYLE_MASK) > PS_INSIDEFRAME) return 0;
  return HandleTable::instance().add(std::make_shared<Pen>(LOGPEN{UINT(style), POINT{std::max(width, 0), 0}, color}));
}

HPEN CreatePenIndirect(const LOGPEN* lp) {
  // Only lopnWidth.x is used.
  return lp ? CreatePen(int(lp->lopnStyle), lp->lopnWidth.x, lp->lopnColor) : 0;
}

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
  // The platform accepts corners in any order.
  const RECT r{std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
  return HandleTable::instance().add(std::make_shared<Region>(RectList(r)));
}

HRGN CreateRectRgnIndirect(const RECT* r) { return r ? CreateRectRgn(r->left, r->top, r->right, r->bottom) : 0; }

int CombineRgn(HRGN dest, HRGN src1, HRGN src2, int mode) {
  const auto d = findObject<Region>(dest);
  const auto a = findObject<Region>(src1);
  const auto b = findObject<Region>(src2);
  // src2 may be missing only for RGN_COPY. A source may be the same region as dest, since each
  // result is built before it is assigned.
  if (!d || !a || (mode != RGN_COPY && !b)) return ERROR;
  switch (mode) {
    case RGN_COPY: d->area = a->area; break;
    case RGN_AND: d->area = a->area.intersected(b->area); break;
    case RGN_OR: d->area = a->area.united(b->area); break;
    case RGN_DIFF: d->area = a->area.subtracted(b->area); break;
    // XOR is computed as (A − B) ∪ (B − A).
    case RGN_XOR: d->area = a->area.subtracted(b->area).united(b->area.subtracted(a->area)); break;
    default: return ERROR;
  }
  if (d->area.empty()) return NULLREGION;
  // One rectangle gives SIMPLEREGION and more give COMPLEXREGION.
  return d->area.rects().size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

BOOL SetRectRgn(HRGN region, int left, int top, int right, int bottom) {
  const auto r = findObject<Region>(region);
  if (!r) return FALSE;
  // The corners are normalised just as CreateRectRgn does.
  r->area = RectList(RECT{std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)});
  return TRUE;
}

int OffsetRgn(HRGN region, int dx, int dy) {
  const auto r = findObject<Region>(region);
  if (!r) return ERROR;
  r->area = r->area.offset(dx, dy);
  // Calling GetRgnBox with no box returns the moved region's complexity.
  return GetRgnBox(region, nullptr);
}

int GetRgnBox(HRGN region, RECT* box) {
  const auto r = findObject<Region>(region);
  if (!r) return ERROR;
  // The box is written even for an empty region.
  if (box) *box = r->area.bounds();
  if (r->area.empty()) return NULLREGION;
  return r->area.rects().size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

BOOL PtInRegion(HRGN region, int x, int y) {
  const auto r = findObject<Region>(region);
  return r && r->area.contains(POINT{x, y});
}

BOOL EqualRgn(HRGN a, HRGN b) {
  const auto ra = findObject<Region>(a);
  const auto rb = findObject<Region>(b);
  if (!ra || !rb) return ERROR;
  // Two regions are equal when neither covers anything the other does not, however each is split
  // into rectangles.
  return ra->area.subtracted(rb->area).empty() && rb->area.subtracted(ra->area).empty();
}

}  // namespace gdi
