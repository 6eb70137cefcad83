// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/gdi/SystemColors.h"

#include "platform/gdi/GdiObjects.h"

#include <array>
#include <memory>

namespace gdi {
namespace {

constexpr std::array<COLORREF, kSystemColorCount> kClassic = {
    RGB(212, 208, 200),  // scroll bar
    RGB(58, 110, 165),   // desktop
    RGB(10, 36, 106),    // active caption
    RGB(128, 128, 128),  // inactive caption
    RGB(212, 208, 200),  // menu
    RGB(255, 255, 255),  // window
    RGB(0, 0, 0),        // window frame
    RGB(0, 0, 0),        // menu text
    RGB(0, 0, 0),        // window text
    RGB(255, 255, 255),  // caption text
    RGB(212, 208, 200),  // active border
    RGB(212, 208, 200),  // inactive border
    RGB(128, 128, 128),  // app workspace
    RGB(10, 36, 106),    // highlight
    RGB(255, 255, 255),  // highlight text
    RGB(212, 208, 200),  // button face
    RGB(128, 128, 128),  // button shadow
    RGB(128, 128, 128),  // grey text
    RGB(0, 0, 0),        // button text
    RGB(212, 208, 200),  // inactive caption text
    RGB(255, 255, 255),  // button highlight
    RGB(64, 64, 64),     // 3-D dark shadow
    RGB(212, 208, 200),  // 3-D light
    RGB(0, 0, 0),        // info text
    RGB(255, 255, 225),  // info background
    RGB(181, 181, 181),  // (unused index 25)
    RGB(0, 0, 128),      // hot light
    RGB(166, 202, 240),  // gradient active caption
    RGB(192, 192, 192),  // gradient inactive caption
    RGB(49, 106, 197),   // menu highlight
    RGB(212, 208, 200),  // menu bar
};

SystemColorSource& source() {
  static SystemColorSource current = nullptr;
  return current;
}

}  // namespace

void setSystemColorSource(SystemColorSource s) { source() = s; }

COLORREF classicSystemColor(int index) {
  return index >= 0 && index < kSystemColorCount ? kClassic[std::size_t(index)] : 0;
}

COLORREF systemColor(int index) { return source() ? source()(index) : classicSystemColor(index); }

HBRUSH systemColorBrush(int index) {
  if (index < 0 || index >= kSystemColorCount) return 0;
  static std::array<std::shared_ptr<Brush>, kSystemColorCount> brushes;
  auto& brush = brushes[std::size_t(index)];
  if (!brush) {
    brush = std::make_shared<Brush>(LOGBRUSH{BS_SOLID, classicSystemColor(index), 0});
    brush->systemColorIndex = index;
    HandleTable::instance().add(brush, true);
  }
  return brush->handle();
}

}  // namespace gdi
