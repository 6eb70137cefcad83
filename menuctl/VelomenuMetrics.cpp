// SPDX-License-Identifier: GPL-3.0-or-later
// Sizes and the colour scheme, derived from the system's settings, and the system queries they use.
#include "menuctl/Velomenu.h"

#include "platform/ole/OleColor.h"
#include "platform/user/Painting.h"
#include "platform/user/SystemMetrics.h"
#include "platform/user/SystemParameters.h"

#include <algorithm>

namespace orvane {
namespace {

constexpr OleColor kHighlight = SystemColor(gdi::COLOR_HIGHLIGHT);
constexpr OleColor kHighlightText = SystemColor(gdi::COLOR_HIGHLIGHTTEXT);
constexpr OleColor kWindow = SystemColor(gdi::COLOR_WINDOW);
constexpr OleColor kWindowText = SystemColor(gdi::COLOR_WINDOWTEXT);
constexpr OleColor kMenu = SystemColor(gdi::COLOR_MENU);
constexpr OleColor kMenuText = SystemColor(gdi::COLOR_MENUTEXT);
constexpr OleColor kMenuBar = SystemColor(gdi::COLOR_MENUBAR);
constexpr OleColor kBtnFace = SystemColor(gdi::COLOR_BTNFACE);
constexpr OleColor kBtnShadow = SystemColor(gdi::COLOR_BTNSHADOW);
constexpr OleColor kBtnText = SystemColor(gdi::COLOR_BTNTEXT);
constexpr OleColor kGrayText = SystemColor(gdi::COLOR_GRAYTEXT);

// A colour as 0x00BBGGRR; a system colour is resolved, a value that names nothing reads as black.
COLORREF translate(OleColor clr) {
  COLORREF result = 0;
  if (ole::FAILED(ole::OleTranslateColor(ole::OLE_COLOR(clr), 0, &result))) return 0;
  return result & 0x00FFFFFF;
}

// (a × weight + b × (255 − weight)) / 255 rounded to the nearest whole number, halves to even.
LONG blendChannel(LONG a, LONG b, LONG weight) {
  const long long sum = (long long)a * weight + (long long)b * (255 - weight);
  long long quotient = sum / 255;
  const long long twiceRest = 2 * (sum % 255);
  if (twiceRest > 255 || (twiceRest == 255 && (quotient & 1))) ++quotient;
  return LONG(std::clamp<long long>(quotient, 0, 255));
}

}  // namespace

LONG Velomenu::BlendColor(OleColor clr1, OleColor clr2, LONG weight) {
  // A weight outside 0..255 would make channels that are no byte; the ends are what it approaches.
  weight = std::clamp<LONG>(weight, 0, 255);
  const COLORREF a = translate(clr1), b = translate(clr2);
  LONG result = 0;
  for (int shift : {0, 8, 16})
    result |= blendChannel(LONG((a >> shift) & 0xFF), LONG((b >> shift) & 0xFF), weight) << shift;
  return result;
}

LONG Velomenu::Luminance(OleColor clr) {
  const COLORREF c = translate(clr);
  return (76 * LONG(c & 0xFF) + 150 * LONG((c >> 8) & 0xFF) + 29 * LONG((c >> 16) & 0xFF)) / 255;
}

double Velomenu::HimetricToPixels(double value) {
  const HDC screen = user::GetDC(0);
  const int dpi = gdi::GetDeviceCaps(screen, gdi::LOGPIXELSX);
  user::ReleaseDC(0, screen);
  const double twipsPerPixel = 1440.0 / (dpi > 0 ? dpi : 96);
  return value * 1440.0 / 2540.0 / twipsPerPixel;
}

bool Velomenu::IsHighContrast() {
  user::HIGHCONTRAST hc;
  if (!user::SystemParametersInfo(user::SPI_GETHIGHCONTRAST, hc.cbSize, &hc, 0)) return false;
  return (hc.dwFlags & user::HCF_HIGHCONTRASTON) != 0;
}

bool Velomenu::IsFlatMenu() {
  BOOL flat = FALSE;
  return user::SystemParametersInfo(user::SPI_GETFLATMENU, 0, &flat, 0) && flat != 0;
}

LONG Velomenu::ScreenColorDepth() {
  const HDC screen = user::GetDC(0);
  const LONG depth = LONG(gdi::GetDeviceCaps(screen, gdi::BITSPIXEL)) * LONG(gdi::GetDeviceCaps(screen, gdi::PLANES));
  user::ReleaseDC(0, screen);
  return depth;
}

Status Velomenu::RefreshMetrics() {
  m_oItemImages.Clear();  // made in the colours and size that are about to change
  m_lEdgeWidth = user::GetSystemMetrics(user::SM_CXEDGE);
  m_lFrameWidth = user::GetSystemMetrics(user::SM_CXDLGFRAME);
  m_bPlainColors = ScreenColorDepth() <= 8 || IsHighContrast();
  pvFillColorSlots();
  if (const Status status = pvMeasureItemHeights(); status != kOk) return status;
  pvInitMenu(m_hMenu, true);
  // The bar's items have new sizes: the window's frame makes room for them.
  pvFitMenuBar();
  return kOk;
}

void Velomenu::pvFillColorSlots() {
  // The menu bar follows the flat-menu setting in both schemes; a flat bar takes the bar colour's
  // current value, so a later colour change does not reach it before the next refresh.
  m_clrMenuBar = IsFlatMenu() ? OleColor(translate(kMenuBar)) : kMenu;
  m_clrMenuBack = kWindow;
  m_clrGrayText = kGrayText;
  if (m_bPlainColors) {
    const bool highContrast = IsHighContrast();
    m_clrSelBorder = kBtnText;
    m_clrSelFill = highContrast ? kHighlight : kWindow;
    m_clrSelText = highContrast ? kHighlightText : kWindowText;
    m_clrCheckSelFill = m_clrSelFill;
    m_clrEdge = kBtnText;
    m_clrColumn = kBtnFace;
    m_clrText = kMenuText;
    m_clrCheckFill = m_clrSelFill;
    m_clrCheckMark = m_clrSelText;
    m_clrDisabledBorder = kBtnText;
    m_clrDisabledFill = m_clrSelFill;
    return;
  }
  m_clrSelBorder = kHighlight;
  m_clrSelFill = BlendColor(kHighlight, kWindow, 70);
  m_clrSelText = kMenuText;
  m_clrCheckSelFill = BlendColor(BlendColor(kHighlight, m_clrSelFill, 128), m_clrSelFill, 128);
  m_clrEdge = kBtnShadow;
  m_clrColumn = BlendColor(kBtnFace, kWindow, 214);
  m_clrText = kWindowText;
  m_clrCheckFill = BlendColor(kWindow, m_clrSelFill, 128);
  m_clrCheckMark = m_clrSelText;
  m_clrDisabledBorder = kBtnShadow;
  m_clrDisabledFill = BlendColor(m_clrColumn, kWindow, 128);
}

Status Velomenu::pvMeasureItemHeights() {
  LONG textHeight = 0;
  {
    cMemDC measuring;
    measuring.Init();
    if (m_bUseSystemFont)
      measuring.setFont(cMemDC::SystemMenuFont());
    else if (m_oFont)
      measuring.setFont(m_oFont);
    textHeight = measuring.TextHeight("ABCH");
  }
  LONG textItemHeight = 0, bitmapItemHeight = 0;
  if (__builtin_add_overflow(textHeight, 7, &textItemHeight)) return kErrOverflow;
  m_lTextItemHeight = textItemHeight;
  m_lItemHeight = textItemHeight;
  if (__builtin_add_overflow(m_lBitmapSize, 7, &bitmapItemHeight)) return kErrOverflow;
  m_lItemHeight = std::max(textItemHeight, bitmapItemHeight);
  return kOk;
}

}  // namespace orvane
