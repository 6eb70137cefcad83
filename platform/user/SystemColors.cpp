// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/user/SystemColors.h"

#include "platform/user/SystemNotify.h"

#include <array>

namespace user {

namespace {

using ColorTable = std::array<COLORREF, kSysColorCount>;

// The platform's classic scheme (grey 3-D faces, navy selection), as a fresh installation shows it;
// the drawing side keeps the one copy of it.
ColorTable classicColors() {
  ColorTable table{};
  for (int i = 0; i < kSysColorCount; ++i) table[std::size_t(i)] = gdi::classicSystemColor(i);
  return table;
}

ColorTable& colorTable() {
  static ColorTable table = [] {
    // From here on the drawing side reads the colours from this table.
    gdi::setSystemColorSource(&GetSysColor);
    return classicColors();
  }();
  return table;
}

bool validIndex(int index) { return index >= 0 && index < kSysColorCount; }

}  // namespace

DWORD GetSysColor(int nIndex) { return validIndex(nIndex) ? colorTable()[std::size_t(nIndex)] : 0; }

BOOL SetSysColors(int cElements, const INT* lpaElements, const COLORREF* lpaRgbValues) {
  if (cElements < 0 || (cElements > 0 && (!lpaElements || !lpaRgbValues))) return FALSE;
  for (int i = 0; i < cElements; ++i) {
    if (!validIndex(lpaElements[i])) return FALSE;
  }
  ColorTable& table = colorTable();
  for (int i = 0; i < cElements; ++i) table[std::size_t(lpaElements[i])] = lpaRgbValues[i] & 0x00FFFFFF;
  notifyTopLevelWindows(WM_SYSCOLORCHANGE, 0, 0);
  return TRUE;
}

void ResetSysColors() {
  colorTable() = classicColors();
}

}  // namespace user

namespace user {

// The drawing side keeps these brushes and paints them in the colour of the moment.
HBRUSH GetSysColorBrush(int nIndex) { return gdi::systemColorBrush(nIndex); }

}  // namespace user
