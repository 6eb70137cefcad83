// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Stock objects of the stand-in, made on first use and never deleted or counted as live.
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Font.h"
#include "platform/gdi/GdiObjects.h"

#include <memory>

namespace gdi {

std::shared_ptr<GdiObject> stockObject(int index);
// The 1x1 monochrome bitmap every new memory DC starts with.
std::shared_ptr<Bitmap> stockBitmap();
std::shared_ptr<Brush> stockBrush(int index);
std::shared_ptr<Pen> stockPen(int index);
std::shared_ptr<Font> stockFont(int index);
std::shared_ptr<Palette> stockPalette();

}  // namespace gdi
