// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The system colour table: GetSysColor for every COLOR_* index up to COLOR_MENUBAR, with the
// platform's classic defaults, and SetSysColors, which tells every top-level window with
// WM_SYSCOLORCHANGE. The display back end replaces the colours with the desktop's.
#include "platform/user/UserTypes.h"

#include "platform/gdi/SystemColors.h"

namespace user {

// The indexes are the drawing side's own, so both name the same constants.
using gdi::COLOR_SCROLLBAR;
using gdi::COLOR_BACKGROUND;
using gdi::COLOR_ACTIVECAPTION;
using gdi::COLOR_INACTIVECAPTION;
using gdi::COLOR_MENU;
using gdi::COLOR_WINDOW;
using gdi::COLOR_WINDOWFRAME;
using gdi::COLOR_MENUTEXT;
using gdi::COLOR_WINDOWTEXT;
using gdi::COLOR_CAPTIONTEXT;
using gdi::COLOR_ACTIVEBORDER;
using gdi::COLOR_INACTIVEBORDER;
using gdi::COLOR_APPWORKSPACE;
using gdi::COLOR_HIGHLIGHT;
using gdi::COLOR_HIGHLIGHTTEXT;
using gdi::COLOR_BTNFACE;
using gdi::COLOR_BTNSHADOW;
using gdi::COLOR_GRAYTEXT;
using gdi::COLOR_BTNTEXT;
using gdi::COLOR_INACTIVECAPTIONTEXT;
using gdi::COLOR_BTNHIGHLIGHT;
using gdi::COLOR_3DDKSHADOW;
using gdi::COLOR_3DLIGHT;
using gdi::COLOR_INFOTEXT;
using gdi::COLOR_INFOBK;
using gdi::COLOR_HOTLIGHT;
using gdi::COLOR_GRADIENTACTIVECAPTION;
using gdi::COLOR_GRADIENTINACTIVECAPTION;
using gdi::COLOR_MENUHILIGHT;
using gdi::COLOR_MENUBAR;
using gdi::COLOR_DESKTOP;
using gdi::COLOR_3DFACE;
using gdi::COLOR_3DSHADOW;
using gdi::COLOR_3DHIGHLIGHT;
using gdi::COLOR_3DHILIGHT;
using gdi::COLOR_BTNHILIGHT;

inline constexpr int kSysColorCount = gdi::kSystemColorCount;

// 0 for an index outside the table.
DWORD GetSysColor(int nIndex);
// Sets the listed colours (indexes outside the table are refused, nothing changes) and sends
// WM_SYSCOLORCHANGE to every top-level window.
BOOL SetSysColors(int cElements, const INT* lpaElements, const COLORREF* lpaRgbValues);
// Back to the platform's classic colours, without notifying windows (tests start from here).
void ResetSysColors();

// A brush of the system colour. It follows later colour changes, and DeleteObject leaves it alone.
HBRUSH GetSysColorBrush(int nIndex);

}  // namespace user
