// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/gdi/Paint.h"

#include "platform/gdi/MetaRecorder.h"
#include "platform/gdi/Objects.h"
#include "platform/gdi/Raster.h"

namespace gdi {
namespace {

RECT normalized(const RECT& r) {
  return {std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right), std::max(r.top, r.bottom)};
}

}  // namespace

// When the DC is recording, the call captures the rectangle and either the brush object or the
// small system-colour handle, and returns 1 without painting. Otherwise it paints at once. It
// returns 0 for an unknown DC, a null rectangle, or a brush that is neither in the table nor a
// system colour while recording.
int FillRect(HDC hdc, const RECT* rect, HBRUSH brush) {
  const auto dc = findDc(hdc);
  if (!dc || !rect) return 0;
  if (dc->recorder) {
    const RECT r = *rect;
    std::shared_ptr<const Brush> kept = findObject<Brush>(brush);  // the recording keeps the brush itself
    // Handle values 1 to 31 that are not objects in the table are read as a system colour index +
    // 1, so COLOR_BTNFACE + 1 is accepted here.
    const bool system = !kept && brush >= 1 && brush <= 31;
    if (!kept && !system) return 0;
    dc->recorder->add([r, kept, brush](Playback& p) {
      const RECT target = p.rect(r);
      if (!kept) {
        FillRect(p.dc(), &target, brush);
        return;
      }
      // Each playback fills through its own clone of the kept brush and deletes it straight after,
      // so repeated playbacks never leave handles behind.
      const HBRUSH copy = cloneBrush(*kept);
      FillRect(p.dc(), &target, copy);
      DeleteObject(copy);
    }, r);
    return 1;
  }
  const auto pattern = patternForBrushHandle(*dc, brush);
  // An unknown nonzero handle reports success without painting; only a null handle gives 0.
  if (!pattern) return brush ? 1 : 0;
  // The rectangle goes to surface coordinates unnormalized, with the pattern-copy operation 0xF0.
  applyPattern(*dc, dc->toSurface(*rect), *pattern, 0xF0);
  return 1;
}

// Top and bottom bands span the full width; the side bands run between them, so no corner is
// painted twice. For {0,0,3,2}, rows 0 and 1 fill and both side bands are empty (top+1 equals
// bottom-1), so the loop skips them.
int FrameRect(HDC hdc, const RECT* rect, HBRUSH brush) {
  if (!rect) return 0;
  const RECT r = *rect;
  if (r.right <= r.left || r.bottom <= r.top) return 0;
  // Four one-pixel bands; FillRect records or paints each of them.
  const RECT bands[] = {{r.left, r.top, r.right, r.top + 1},
                        {r.left, r.bottom - 1, r.right, r.bottom},
                        {r.left, r.top + 1, r.left + 1, r.bottom - 1},
                        {r.right - 1, r.top + 1, r.right, r.bottom - 1}};
  for (const RECT& band : bands)
    if (band.right > band.left && band.bottom > band.top && !FillRect(hdc, &band, brush)) return 0;
  return 1;
}

BOOL InvertRect(HDC hdc, const RECT* rect) {
  if (!rect) return FALSE;
  const RECT r = normalized(*rect);
  // Normalizing first lets a reversed rectangle invert the same area.
  return PatBlt(hdc, r.left, r.top, r.right - r.left, r.bottom - r.top, DSTINVERT);
}

BOOL PatBlt(HDC hdc, int x, int y, int width, int height, DWORD rop) {
  const auto dc = findDc(hdc);
  if (!dc) return FALSE;
  // A negative size moves the origin: x=10 with width -4 covers 6..10.
  const RECT r = normalized(RECT{x, y, x + width, y + height});
  if (dc->recorder) {
    // Only the rectangle and rop are recorded, so the brush used is whichever one the playback DC
    // holds at that time.
    dc->recorder->add([r, rop](Playback& p) {
      const RECT t = p.rect(r);
      PatBlt(p.dc(), t.left, t.top, t.right - t.left, t.bottom - t.top, rop);
    }, r);
    return TRUE;
  }
  const std::uint8_t code = ropIndex(rop);
  Pattern pattern = solidPattern(0);
  // Operations that ignore the pattern, such as DSTINVERT, run with a black solid pattern that
  // they never read.
  if (ropUsesPattern(code)) {
    const auto brushPattern = dc->brush ? patternFor(*dc, *dc->brush) : std::nullopt;
    if (!brushPattern) return TRUE;  // a null brush paints nothing
    pattern = *brushPattern;
  }
  applyPattern(*dc, dc->toSurface(r), pattern, code);
  return TRUE;
}

COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color) {
  const auto dc = findDc(hdc);
  if (!dc) return CLR_INVALID;
  if (dc->recorder) {
    // Playback paints the pixel as a 1x1 FillRect with a temporary solid brush.
    dc->recorder->add([x, y, color](Playback& p) {
      const RECT t = p.rect(RECT{x, y, x + 1, y + 1});
      const HBRUSH brush = CreateSolidBrush(color);
      FillRect(p.dc(), &t, brush);
      DeleteObject(brush);
    }, RECT{x, y, x + 1, y + 1});
    // While recording, the reply is the requested colour with its top byte cleared, not the colour
    // as it would land on the surface.
    return color & 0x00FFFFFF;
  }
  const POINT s = dc->toSurface(POINT{x, y});
  if (!dc->canPaint() || !dc->clip().contains(s)) return CLR_INVALID;
  const Pixel value = dc->pixelFor(color);
  dc->bitmap->setPixel(s.x, s.y, value);
  // The reply is the colour actually stored after pixelFor mapped it for the surface.
  return pixelToColor(value);
}

BOOL SetPixelV(HDC hdc, int x, int y, COLORREF color) { return SetPixel(hdc, x, y, color) != CLR_INVALID; }

COLORREF GetPixel(HDC hdc, int x, int y) {
  const auto dc = findDc(hdc);
  if (!dc || !dc->canPaint()) return CLR_INVALID;
  const POINT s = dc->toSurface(POINT{x, y});
  if (!dc->clip().contains(s)) return CLR_INVALID;
  // This reads the live bitmap; pixels still held only in a recording are not seen.
  return pixelToColor(dc->bitmap->pixel(s.x, s.y));
}

}  // namespace gdi
