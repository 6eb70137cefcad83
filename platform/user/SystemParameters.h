// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// SystemParametersInfo for the settings the window manager and the menu control read: high contrast,
// flat menus, the non-client metrics with their fonts, the icon-title font, the work area, drop
// shadows and keyboard cues. Each has its SPI_SET twin, which is how tests and the display back end
// change it; SPIF_SENDCHANGE then tells every top-level window with WM_SETTINGCHANGE.
#include "platform/user/UserTypes.h"

namespace user {

inline constexpr UINT SPI_GETICONTITLELOGFONT = 0x001F;
inline constexpr UINT SPI_SETICONTITLELOGFONT = 0x0022;
inline constexpr UINT SPI_GETNONCLIENTMETRICS = 0x0029;
inline constexpr UINT SPI_SETNONCLIENTMETRICS = 0x002A;
inline constexpr UINT SPI_SETWORKAREA = 0x002F;
inline constexpr UINT SPI_GETWORKAREA = 0x0030;
inline constexpr UINT SPI_GETHIGHCONTRAST = 0x0042;
inline constexpr UINT SPI_SETHIGHCONTRAST = 0x0043;
inline constexpr UINT SPI_GETMENUSHOWDELAY = 0x006A;
inline constexpr UINT SPI_SETMENUSHOWDELAY = 0x006B;
inline constexpr UINT SPI_GETKEYBOARDCUES = 0x100A;
inline constexpr UINT SPI_SETKEYBOARDCUES = 0x100B;
inline constexpr UINT SPI_GETFLATMENU = 0x1022;
inline constexpr UINT SPI_SETFLATMENU = 0x1023;
inline constexpr UINT SPI_GETDROPSHADOW = 0x1024;
inline constexpr UINT SPI_SETDROPSHADOW = 0x1025;

inline constexpr UINT SPIF_UPDATEINIFILE = 0x01;
inline constexpr UINT SPIF_SENDCHANGE = 0x02;

inline constexpr BYTE ANSI_CHARSET = 0;
inline constexpr BYTE DEFAULT_CHARSET = 1;
inline constexpr BYTE GB2312_CHARSET = 134;

struct NONCLIENTMETRICSA {
  UINT cbSize = sizeof(NONCLIENTMETRICSA);
  int iBorderWidth = 0;
  int iScrollWidth = 0;
  int iScrollHeight = 0;
  int iCaptionWidth = 0;
  int iCaptionHeight = 0;
  LOGFONTA lfCaptionFont;
  int iSmCaptionWidth = 0;
  int iSmCaptionHeight = 0;
  LOGFONTA lfSmCaptionFont;
  int iMenuWidth = 0;
  int iMenuHeight = 0;
  LOGFONTA lfMenuFont;
  LOGFONTA lfStatusFont;
  LOGFONTA lfMessageFont;
};
using NONCLIENTMETRICS = NONCLIENTMETRICSA;

inline constexpr DWORD HCF_HIGHCONTRASTON = 0x00000001;
inline constexpr DWORD HCF_AVAILABLE = 0x00000002;

struct HIGHCONTRASTA {
  UINT cbSize = sizeof(HIGHCONTRASTA);
  DWORD dwFlags = 0;
  LPSTR lpszDefaultScheme = nullptr;  // not kept: the stand-in has no named schemes
};
using HIGHCONTRAST = HIGHCONTRASTA;

// Reads or writes one setting. uiParam and pvParam as the platform defines them per action; the
// structures must carry their own size in cbSize. Answers FALSE for an unknown action or a bad
// argument, changing nothing.
BOOL SystemParametersInfo(UINT uiAction, UINT uiParam, void* pvParam, UINT fWinIni);
inline BOOL SystemParametersInfoA(UINT uiAction, UINT uiParam, void* pvParam, UINT fWinIni) {
  return SystemParametersInfo(uiAction, uiParam, pvParam, fWinIni);
}

// Back to the defaults (no high contrast, no flat menus, 9-point "宋体" fonts), without notifying.
void ResetSystemParameters();

}  // namespace user
