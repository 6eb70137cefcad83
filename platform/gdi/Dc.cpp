// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/gdi/Dc.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/MetaRecorder.h"
#include "platform/gdi/StockObjects.h"

#include <cmath>
#include <utility>

namespace gdi {
namespace {

// Counts the rectangles of the effective clip: none is NULLREGION, exactly one is SIMPLEREGION,
// more is COMPLEXREGION.
int regionType(const RectList& area) {
  if (area.empty()) return NULLREGION;
  return area.rects().size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

// Device-space pixels of the DC's surface: what "no clip region" amounts to.
RectList deviceArea(const DeviceContext& dc) {
  // With no bitmap there is no surface to bound, so a square reaching 2^27 pixels from the device
  // origin on every side is used; intersecting or subtracting against it then acts as if nothing
  // were clipped.
  if (!dc.bitmap) return RectList(RECT{-(1 << 27), -(1 << 27), 1 << 27, 1 << 27});
  // The bitmap rectangle is shifted by -origin into device coordinates. For example, origin (10,5)
  // and a 100x50 bitmap give {-10,-5,90,45}.
  return RectList(RECT{-dc.origin.x, -dc.origin.y, dc.bitmap->width() - dc.origin.x, dc.bitmap->height() - dc.origin.y});
}

// nullopt removes the clip region. The returned type describes the effective clip after
// intersection with the bitmap and system clip, so a non-empty region can still yield NULLREGION.
int setClipRegion(DeviceContext& dc, std::optional<RectList> area) {
  dc.clipRgn = std::move(area);
  dc.updateClip();
  if (dc.recorder) dc.recorder->recordClip(dc.clipRgn);
  return regionType(dc.clip());
}

// Returns `failure` untouched when the handle does not name a live device context.
template <class T, class F>
T withDc(HDC hdc, T failure, F&& action) {
  const auto dc = findDc(hdc);
  return dc ? action(*dc) : failure;
}

template <class V>
V exchangeState(HDC hdc, V DeviceContext::*field, V value, V failure) {
  // The new value is recorded before it is written, and the old value is returned, as the Set
  // functions require.
  return withDc(hdc, failure, [&](DeviceContext& dc) {
    if (dc.recorder) dc.recorder->recordState(field, value);
    return std::exchange(dc.*field, value);
  });
}

template <class V>
V readState(HDC hdc, V DeviceContext::*field, V failure) {
  return withDc(hdc, failure, [&](DeviceContext& dc) { return dc.*field; });
}

// Only memory DCs take bitmaps. A non-stock bitmap already selected elsewhere is refused, but
// reselecting the DC's own bitmap is allowed.
HGDIOBJ selectBitmap(DeviceContext& dc, std::shared_ptr<Bitmap> bitmap) {
  if (dc.type != DcType::Memory) return 0;
  if (!bitmap->isStock() && bitmap->selections() > 0 && dc.bitmap != bitmap) return 0;
  auto previous = dc.swapSelected(dc.bitmap, std::move(bitmap));
  return previous ? previous->handle() : 0;
}

template <class T>
HGDIOBJ selectInto(DeviceContext& dc, std::shared_ptr<T>& slot, std::shared_ptr<T> object) {
  // The selection is recorded first; swapSelected then adjusts selection counts and recomputes the
  // clip for the new bitmap state.
  if (dc.recorder) dc.recorder->recordSelect(*object);
  auto previous = dc.swapSelected(slot, std::move(object));
  return previous ? previous->handle() : 0;
}

}  // namespace

// A null hdc means the screen's capabilities; an unknown non-null handle fails with 0.
HDC CreateCompatibleDC(HDC hdc) {
  DeviceCaps caps = ScreenDevice::caps();
  if (hdc) {
    const auto reference = findDc(hdc);
    if (!reference) return 0;
    caps = reference->caps;
  }
  auto dc = std::make_shared<DeviceContext>(ObjectKind::MemDc, DcType::Memory);
  dc->caps = caps;
  // The constructor selects brush, pen, font and palette but no bitmap, so the stock bitmap is
  // selected here to give the DC a surface.
  dc->swapSelected(dc->bitmap, stockBitmap());
  return HandleTable::instance().add(dc);
}

BOOL DeleteDC(HDC hdc) {
  const auto dc = findDc(hdc);
  if (!dc) return FALSE;
  // Removing the handle drops the table's reference only; the destructor, which deselects
  // everything, runs when the last shared owner lets go.
  HandleTable::instance().remove(hdc);
  return TRUE;
}

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object) {
  const auto dc = findDc(hdc);
  const auto target = HandleTable::instance().find(object);
  if (!dc || !target) return 0;
  switch (target->kind()) {
    case ObjectKind::Bitmap: return selectBitmap(*dc, std::static_pointer_cast<Bitmap>(target));
    case ObjectKind::Brush: return selectInto(*dc, dc->brush, std::static_pointer_cast<Brush>(target));
    case ObjectKind::Pen: return selectInto(*dc, dc->pen, std::static_pointer_cast<Pen>(target));
    case ObjectKind::Font: return selectInto(*dc, dc->font, std::static_pointer_cast<Font>(target));
    case ObjectKind::Region:
      // Selecting a region copies its area as the clip region and returns the region type instead
      // of a previous object.
      return HGDIOBJ(setClipRegion(*dc, std::static_pointer_cast<Region>(target)->area));
    default: return 0;
  }
}

// Returns 0 for a bad handle, an unknown type or an empty slot.
HGDIOBJ GetCurrentObject(HDC hdc, UINT type) {
  const auto dc = findDc(hdc);
  if (!dc) return 0;
  const auto handleOf = [](const auto& object) { return object ? object->handle() : HGDIOBJ(0); };
  switch (type) {
    case OBJ_BITMAP: return handleOf(dc->bitmap);
    case OBJ_BRUSH: return handleOf(dc->brush);
    case OBJ_PEN: return handleOf(dc->pen);
    case OBJ_FONT: return handleOf(dc->font);
    case OBJ_PAL: return handleOf(dc->palette);
    default: return 0;
  }
}

int GetDeviceCaps(HDC hdc, int index) {
  const auto dc = findDc(hdc);
  if (!dc) return 0;
  const DeviceCaps& caps = dc->caps;
  // Resolution comes from the screen, not from the DC's bitmap.
  const SIZE screen = ScreenDevice::size();
  switch (index) {
    case DRIVERVERSION: return 0x4000;
    case TECHNOLOGY: return DT_RASDISPLAY;
    case HORZRES: return screen.cx;
    case VERTRES: return screen.cy;
    // Converts pixels to millimetres at the DC's logical DPI: 1920 pixels at 96 dpi give
    // 1920*25.4/96 = 508.
    case HORZSIZE: return int(std::lround(screen.cx * 25.4 / caps.logPixelsX));
    case VERTSIZE: return int(std::lround(screen.cy * 25.4 / caps.logPixelsY));
    case BITSPIXEL: return caps.bitsPixel;
    case PLANES: return caps.planes;
    case NUMCOLORS: return caps.numColors;
    case RASTERCAPS: return caps.rasterCaps;
    case LOGPIXELSX: return caps.logPixelsX;
    case LOGPIXELSY: return caps.logPixelsY;
    case SIZEPALETTE: return caps.sizePalette;
    case NUMRESERVED: return caps.numReserved;
    case COLORRES: return caps.colorRes;
    default: return 0;
  }
}

// Each setter returns the old colour, or CLR_INVALID when the handle is bad, in which case nothing
// is stored.
COLORREF SetTextColor(HDC hdc, COLORREF c) { return exchangeState(hdc, &DeviceContext::textColor, c, CLR_INVALID); }
COLORREF GetTextColor(HDC hdc) { return readState(hdc, &DeviceContext::textColor, CLR_INVALID); }
COLORREF SetBkColor(HDC hdc, COLORREF c) { return exchangeState(hdc, &DeviceContext::bkColor, c, CLR_INVALID); }
COLORREF GetBkColor(HDC hdc) { return readState(hdc, &DeviceContext::bkColor, CLR_INVALID); }

int SetBkMode(HDC hdc, int mode) {
  // Invalid modes are rejected before the DC is looked up, so both cases return 0.
  if (mode != TRANSPARENT && mode != OPAQUE) return 0;
  return exchangeState(hdc, &DeviceContext::bkMode, mode, 0);
}
int GetBkMode(HDC hdc) { return readState(hdc, &DeviceContext::bkMode, 0); }

int SetROP2(HDC hdc, int mode) {
  // Accepts any value numerically between R2_BLACK and R2_WHITE.
  if (mode < R2_BLACK || mode > R2_WHITE) return 0;
  return exchangeState(hdc, &DeviceContext::rop2, mode, 0);
}
int GetROP2(HDC hdc) { return readState(hdc, &DeviceContext::rop2, 0); }

int SetStretchBltMode(HDC hdc, int mode) {
  // Accepts any value numerically between BLACKONWHITE and HALFTONE.
  if (mode < BLACKONWHITE || mode > HALFTONE) return 0;
  return exchangeState(hdc, &DeviceContext::stretchMode, mode, 0);
}
int GetStretchBltMode(HDC hdc) { return readState(hdc, &DeviceContext::stretchMode, 0); }

// Only MM_TEXT is modelled: one logical unit is one pixel.
int SetMapMode(HDC hdc, int mode) { return mode == MM_TEXT ? readState(hdc, &DeviceContext::mapMode, 0) : 0; }
int GetMapMode(HDC hdc) { return readState(hdc, &DeviceContext::mapMode, 0); }

// The old origin is written out before being overwritten. No clip update is needed, because the
// effective clip depends on `origin`, not on the viewport origin.
BOOL SetViewportOrgEx(HDC hdc, int x, int y, POINT* previous) {
  return withDc(hdc, FALSE, [&](DeviceContext& dc) {
    if (previous) *previous = dc.viewportOrg;
    if (dc.recorder) dc.recorder->recordState(&DeviceContext::viewportOrg, POINT{x, y});
    dc.viewportOrg = {x, y};
    return TRUE;
  });
}

BOOL GetViewportOrgEx(HDC hdc, POINT* origin) {
  return withDc(hdc, FALSE, [&](DeviceContext& dc) {
    if (origin) *origin = dc.viewportOrg;
    return TRUE;
  });
}

// Goes through Get and Set, so a recording sees the resulting absolute origin rather than the
// offset.
BOOL OffsetViewportOrgEx(HDC hdc, int dx, int dy, POINT* previous) {
  POINT current;
  if (!GetViewportOrgEx(hdc, &current)) return FALSE;
  return SetViewportOrgEx(hdc, current.x + dx, current.y + dy, previous);
}

// Unlike the viewport origin, the brush origin is not passed to the recorder.
BOOL SetBrushOrgEx(HDC hdc, int x, int y, POINT* previous) {
  return withDc(hdc, FALSE, [&](DeviceContext& dc) {
    if (previous) *previous = dc.brushOrg;
    dc.brushOrg = {x, y};
    return TRUE;
  });
}

BOOL GetCurrentPositionEx(HDC hdc, POINT* position) {
  return withDc(hdc, FALSE, [&](DeviceContext& dc) {
    if (position) *position = dc.currentPos;
    return TRUE;
  });
}

int SelectClipRgn(HDC hdc, HRGN region) { return ExtSelectClipRgn(hdc, region, RGN_COPY); }

int ExtSelectClipRgn(HDC hdc, HRGN region, int mode) {
  const auto dc = findDc(hdc);
  if (!dc) return ERROR;
  // A null region clears the clip only with RGN_COPY; every other mode is an error.
  if (!region) return mode == RGN_COPY ? setClipRegion(*dc, std::nullopt) : ERROR;
  const auto rgn = findObject<Region>(region);
  if (!rgn) return ERROR;
  // Without a clip region the combining modes start from the whole surface, so RGN_DIFF on such a
  // DC yields the surface minus the region.
  const RectList current = dc->clipRgn ? *dc->clipRgn : deviceArea(*dc);
  switch (mode) {
    case RGN_COPY: return setClipRegion(*dc, rgn->area);
    case RGN_AND: return setClipRegion(*dc, current.intersected(rgn->area));
    case RGN_OR: return setClipRegion(*dc, current.united(rgn->area));
    case RGN_DIFF: return setClipRegion(*dc, current.subtracted(rgn->area));
    case RGN_XOR:
      // XOR is built as (current − region) ∪ (region − current).
      return setClipRegion(*dc, current.subtracted(rgn->area).united(rgn->area.subtracted(current)));
    default: return ERROR;
  }
}

int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom) {
  return withDc(hdc, ERROR, [&](DeviceContext& dc) {
    const RectList current = dc.clipRgn ? *dc.clipRgn : deviceArea(dc);
    // Only the viewport origin is added, giving device coordinates; updateClip adds the DC origin
    // later. For example, viewport origin (10,0) turns {0,0,5,5} into {10,0,15,5}.
    const RECT r = offsetRect(RECT{left, top, right, bottom}, dc.viewportOrg.x, dc.viewportOrg.y);
    return setClipRegion(dc, current.intersected(r));
  });
}

int ExcludeClipRect(HDC hdc, int left, int top, int right, int bottom) {
  return withDc(hdc, ERROR, [&](DeviceContext& dc) {
    const RectList current = dc.clipRgn ? *dc.clipRgn : deviceArea(dc);
    const RECT r = offsetRect(RECT{left, top, right, bottom}, dc.viewportOrg.x, dc.viewportOrg.y);
    return setClipRegion(dc, current.subtracted(r));
  });
}

int GetClipBox(HDC hdc, RECT* box) {
  return withDc(hdc, ERROR, [&](DeviceContext& dc) {
    // clip() is in surface pixels, so subtracting viewport origin plus DC origin brings the box
    // back to logical coordinates; an empty clip gives an all-zero box.
    const POINT shift = dc.toSurface(POINT{0, 0});
    if (box) *box = dc.clip().empty() ? RECT{} : offsetRect(dc.clip().bounds(), -shift.x, -shift.y);
    return regionType(dc.clip());
  });
}

// Returns -1 for a bad DC or region handle. The region receives the device-coordinate clip region
// as selected, not the effective clip.
int GetClipRgn(HDC hdc, HRGN region) {
  const auto dc = findDc(hdc);
  const auto rgn = findObject<Region>(region);
  if (!dc || !rgn) return -1;
  if (!dc->clipRgn) return 0;
  rgn->area = *dc->clipRgn;
  return 1;
}

BOOL PtVisible(HDC hdc, int x, int y) {
  // Converts the logical point to surface pixels and tests it against the effective clip.
  return withDc(hdc, FALSE, [&](DeviceContext& dc) { return BOOL(dc.clip().contains(dc.toSurface(POINT{x, y}))); });
}

}  // namespace gdi
