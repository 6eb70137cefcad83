// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Block transfers between DCs with ternary raster operations.
//
// Colour conversion follows the platform: into a monochrome surface, source pixels equal to the
// source DC's background colour become 1 (white) and all others 0; out of a monochrome surface, 0
// bits take the destination DC's text colour and 1 bits its background colour; into a 1-bpp DIB
// section every pixel takes the nearest colour-table entry.
#include "platform/gdi/GdiTypes.h"

namespace gdi {

BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC src, int srcX, int srcY, DWORD rop);
// Negative sizes mirror; the destination's stretch mode decides how shrinking combines pixels.
BOOL StretchBlt(HDC dest, int x, int y, int width, int height, HDC src, int srcX, int srcY, int srcWidth,
                int srcHeight, DWORD rop);

}  // namespace gdi
