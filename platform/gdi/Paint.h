// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Filling, framing and single pixels.
#include "platform/gdi/GdiTypes.h"

namespace gdi {

// `brush` may also be a system colour index + 1 (COLOR_BTNFACE + 1), as on the platform.
int FillRect(HDC hdc, const RECT* rect, HBRUSH brush);
int FrameRect(HDC hdc, const RECT* rect, HBRUSH brush);
BOOL InvertRect(HDC hdc, const RECT* rect);
BOOL PatBlt(HDC hdc, int x, int y, int width, int height, DWORD rop);

// CLR_INVALID outside the clip, outside the surface or without a DC.
COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color);
BOOL SetPixelV(HDC hdc, int x, int y, COLORREF color);
COLORREF GetPixel(HDC hdc, int x, int y);

}  // namespace gdi
