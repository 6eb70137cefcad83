// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Lines and outlines with the selected pen (and fills with the selected brush).
#include "platform/gdi/GdiTypes.h"

namespace gdi {

BOOL MoveToEx(HDC hdc, int x, int y, POINT* previous);
// Draws from the current position to (x, y), not painting (x, y) itself, and moves there.
BOOL LineTo(HDC hdc, int x, int y);
BOOL Polyline(HDC hdc, const POINT* points, int count);
// Outline with the pen, inside with the brush; right and bottom edges exclusive.
BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom);
BOOL Ellipse(HDC hdc, int left, int top, int right, int bottom);
// Counter-clockwise from the radial through (xStart, yStart) to the one through (xEnd, yEnd); equal
// radials draw the whole ellipse.
BOOL Arc(HDC hdc, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd);

}  // namespace gdi
