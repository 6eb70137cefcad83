#include "platform/user/SystemColors.h"

#include "platform/user/SystemNotify.h"

#include <array>

namespace user {
namespace {

// The platform's classic scheme (grey 3-D faces, navy selection), as a fresh installation shows it.
constexpr std::array<COLORREF, kSysColorCount> kClassicColors = {
    RGB(212, 208, 200),  // COLOR_SCROLLBAR
    RGB(58, 110, 165),   // COLOR_BACKGROUND
    RGB(10, 36, 106),    // COLOR_ACTIVECAPTION
    RGB(128, 128, 128),  // COLOR_INACTIVECAPTION
    RGB(212, 208, 200),  // COLOR_MENU
    RGB(255, 255, 255),  // COLOR_WINDOW
    RGB(0, 0, 0),        // COLOR_WINDOWFRAME
    RGB(0, 0, 0),        // COLOR_MENUTEXT
    RGB(0, 0, 0),        // COLOR_WINDOWTEXT
    RGB(255, 255, 255),  // COLOR_CAPTIONTEXT
    RGB(212, 208, 200),  // COLOR_ACTIVEBORDER
    RGB(212, 208, 200),  // COLOR_INACTIVEBORDER
    RGB(128, 128, 128),  // COLOR_APPWORKSPACE
    RGB(10, 36, 106),    // COLOR_HIGHLIGHT
    RGB(255, 255, 255),  // COLOR_HIGHLIGHTTEXT
    RGB(212, 208, 200),  // COLOR_BTNFACE
    RGB(128, 128, 128),  // COLOR_BTNSHADOW
    RGB(128, 128, 128),  // COLOR_GRAYTEXT
    RGB(0, 0, 0),        // COLOR_BTNTEXT
    RGB(212, 208, 200),  // COLOR_INACTIVECAPTIONTEXT
    RGB(255, 255, 255),  // COLOR_BTNHIGHLIGHT
    RGB(64, 64, 64),     // COLOR_3DDKSHADOW
    RGB(212, 208, 200),  // COLOR_3DLIGHT
    RGB(0, 0, 0),        // COLOR_INFOTEXT
    RGB(255, 255, 225),  // COLOR_INFOBK
    RGB(181, 181, 181),  // 25: unnamed slot, kept at the platform's value
    RGB(0, 0, 128),      // COLOR_HOTLIGHT
    RGB(166, 202, 240),  // COLOR_GRADIENTACTIVECAPTION
    RGB(192, 192, 192),  // COLOR_GRADIENTINACTIVECAPTION
    RGB(49, 106, 197),   // COLOR_MENUHILIGHT
    RGB(212, 208, 200),  // COLOR_MENUBAR
};

std::array<COLORREF, kSysColorCount>& colorTable() {
  static std::array<COLORREF, kSysColorCount> table = kClassicColors;
  return table;
}

bool validIndex(int index) { return index >= 0 && index < kSysColorCount; }

}  // namespace

DWORD GetSysColor(int nIndex) { return validIndex(nIndex) ? colorTable()[nIndex] : 0; }

BOOL SetSysColors(int cElements, const INT* lpaElements, const COLORREF* lpaRgbValues) {
  if (cElements < 0 || (cElements > 0 && (!lpaElements || !lpaRgbValues))) return FALSE;
  for (int i = 0; i < cElements; ++i) {
    if (!validIndex(lpaElements[i])) return FALSE;
  }
  for (int i = 0; i < cElements; ++i) colorTable()[lpaElements[i]] = lpaRgbValues[i] & 0x00FFFFFF;
  notifyTopLevelWindows(WM_SYSCOLORCHANGE, 0, 0);
  return TRUE;
}

void ResetSysColors() { colorTable() = kClassicColors; }

}  // namespace user
