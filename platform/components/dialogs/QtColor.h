// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// 0x00BBGGRR colour values and Qt colours.
#include <QColor>

#include "platform/base/WinTypes.h"

namespace components {

inline QColor qColorOf(win::COLORREF color) {
  return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}

inline win::COLORREF colorRefOf(const QColor& color) {
  return win::COLORREF(color.red()) | win::COLORREF(color.green()) << 8 | win::COLORREF(color.blue()) << 16;
}

}  // namespace components
