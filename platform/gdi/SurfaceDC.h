// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Device contexts on existing pixels: a top-level window's backing surface, and reading any bitmap
// back as an image (screenshots, PNG snapshots, golden tests).
#include "platform/gdi/GdiTypes.h"
#include "platform/image/Image.h"

#include <optional>
#include <vector>

namespace gdi {

// A DC that draws into `surface` (a 32-bpp bitmap): logical (0, 0) lies at `origin` on the surface and
// every drawing is clipped to `visibleArea` (surface pixels). SelectClipRgn and IntersectClipRect
// narrow that area but never widen it; SelectClipRgn(dc, 0) returns to it. DeleteDC frees the DC and
// never the surface. Returns 0 when `surface` is not a 32-bpp bitmap.
HDC CreateSurfaceDC(HBITMAP surface, const RECT& visibleArea, POINT origin);
// The same, with parts of the visible area that other windows cover (surface pixels) left out.
HDC CreateSurfaceDC(HBITMAP surface, const RECT& visibleArea, POINT origin, const std::vector<RECT>& covered);

// The pixels of a bitmap as 0x00RRGGBB words, top row first (monochrome as black and white).
std::optional<image::Image> bitmapImage(HBITMAP bitmap);
// The pixels of the bitmap selected into a DC.
std::optional<image::Image> dcImage(HDC hdc);

}  // namespace gdi
