// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Icons: a monochrome AND mask and a colour image, drawn mask first (SRCAND) and image second
// (SRCINVERT), scaled to the requested size.
#include "platform/gdi/GdiTypes.h"

namespace gdi {

// Copies both bitmaps; the caller keeps (and frees) its own.
HICON CreateIconIndirect(const ICONINFO* info);
// Hands out new copies of the icon's bitmaps, which the caller frees.
BOOL GetIconInfo(HICON icon, ICONINFO* info);
BOOL DestroyIcon(HICON icon);
// cx or cy 0: the icon's own size (DI_DEFAULTSIZE: 32 pixels).
BOOL DrawIconEx(HDC hdc, int x, int y, HICON icon, int cx, int cy, UINT step, HBRUSH flickerFree, UINT flags);
BOOL DrawIcon(HDC hdc, int x, int y, HICON icon);

}  // namespace gdi
