// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Logical palettes. Pixels stay 32-bit even on a palette display; selection and realisation are
// tracked so palette-aware code behaves as on the platform.
#include "platform/gdi/GdiTypes.h"

namespace gdi {

HPALETTE CreatePalette(const LOGPALETTE* palette);
// The platform's halftone palette: the twenty static colours around a 6x6x6 colour cube.
HPALETTE CreateHalftonePalette(HDC hdc);
HPALETTE SelectPalette(HDC hdc, HPALETTE palette, BOOL forceBackground);
// Entries mapped into the system palette: the palette's size on a palette display, 0 otherwise.
UINT RealizePalette(HDC hdc);
// Entries of the system palette; 0 on a display without one.
UINT GetSystemPaletteEntries(HDC hdc, UINT start, UINT count, PALETTEENTRY* entries);
UINT GetPaletteEntries(HPALETTE palette, UINT start, UINT count, PALETTEENTRY* entries);
UINT GetNearestPaletteIndex(HPALETTE palette, COLORREF color);
// Whether the DC's selected palette has been realised since it was selected (a stand-in query).
BOOL IsPaletteRealized(HDC hdc);

}  // namespace gdi
