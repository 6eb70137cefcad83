// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Objects of the handle table: type queries, deletion, stock objects, brushes, pens and regions.
#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/HandleTable.h"

namespace gdi {

DWORD GetObjectType(HGDIOBJ object);
BOOL DeleteObject(HGDIOBJ object);
HGDIOBJ GetStockObject(int index);
// Copies the object's description (BITMAP or DIBSECTION, LOGBRUSH, LOGPEN, LOGFONT, palette entry
// count as a WORD) into `buffer`; with no buffer answers the size needed. Returns bytes written.
int GetObject(HGDIOBJ object, int size, void* buffer);
inline int GetObjectA(HGDIOBJ object, int size, void* buffer) { return GetObject(object, size, buffer); }

HBRUSH CreateSolidBrush(COLORREF color);
HBRUSH CreateHatchBrush(int hatch, COLORREF color);
HBRUSH CreatePatternBrush(HBITMAP bitmap);
HBRUSH CreateBrushIndirect(const LOGBRUSH* logBrush);

HPEN CreatePen(int style, int width, COLORREF color);
HPEN CreatePenIndirect(const LOGPEN* logPen);

HRGN CreateRectRgn(int left, int top, int right, int bottom);
HRGN CreateRectRgnIndirect(const RECT* rect);
int CombineRgn(HRGN dest, HRGN src1, HRGN src2, int mode);
BOOL SetRectRgn(HRGN region, int left, int top, int right, int bottom);
int OffsetRgn(HRGN region, int dx, int dy);
int GetRgnBox(HRGN region, RECT* box);
BOOL PtInRegion(HRGN region, int x, int y);
BOOL EqualRgn(HRGN a, HRGN b);

}  // namespace gdi
