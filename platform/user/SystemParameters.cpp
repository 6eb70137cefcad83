// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/user/SystemParameters.h"

#include "platform/user/SystemMetrics.h"
#include "platform/user/SystemNotify.h"

#include <cstdint>
#include <cstring>
#include <optional>

namespace user {
namespace {

// Settings kept outside the metric table. The bar sizes of the non-client metrics live in
// SystemMetrics, and only their fonts are stored here.
struct Parameters {
  bool highContrast = false;
  bool flatMenu = false;
  bool dropShadow = true;
  bool keyboardCues = false;
  UINT menuShowDelay = 400;
  std::optional<RECT> workArea;  // the whole screen unless set
  LOGFONTA captionFont;
  LOGFONTA smCaptionFont;
  LOGFONTA menuFont;
  LOGFONTA statusFont;
  LOGFONTA messageFont;
  LOGFONTA iconTitleFont;
};

// The fonts of a simplified-Chinese installation: 9-point "宋体" (12 pixels at 96 dots per inch).
LOGFONTA systemFont(LONG weight) {
  LOGFONTA lf;
  // A negative height asks for a character height of 12 pixels, following the LOGFONT convention.
  lf.lfHeight = -12;
  lf.lfWeight = weight;
  lf.lfCharSet = GB2312_CHARSET;
  std::strcpy(lf.lfFaceName, "宋体");
  return lf;
}

Parameters defaultParameters() {
  Parameters p;
  // The caption font is bold (700); every other font has regular weight (400).
  p.captionFont = systemFont(700);
  p.smCaptionFont = systemFont(400);
  p.menuFont = systemFont(400);
  p.statusFont = systemFont(400);
  p.messageFont = systemFont(400);
  p.iconTitleFont = systemFont(400);
  return p;
}

// One shared instance, built on first use and replaced wholesale by ResetSystemParameters.
Parameters& parameters() {
  static Parameters p = defaultParameters();
  return p;
}

// Sizes in the non-client metrics leave out the one-pixel line the platform adds to the bars.
void readNonClientMetrics(NONCLIENTMETRICSA& ncm) {
  const Parameters& p = parameters();
  // The border width is the sizing frame minus the dialog frame; classic values give 4 - 3 = 1.
  // writeNonClientMetrics adds the dialog frame back.
  ncm.iBorderWidth = GetSystemMetrics(SM_CXFRAME) - GetSystemMetrics(SM_CXDLGFRAME);
  ncm.iScrollWidth = GetSystemMetrics(SM_CXVSCROLL);
  ncm.iScrollHeight = GetSystemMetrics(SM_CYHSCROLL);
  ncm.iCaptionWidth = GetSystemMetrics(SM_CXSIZE);
  // With a classic caption of 19 this reads 18. The write side adds 1 again, so reading and then
  // writing the structure leaves the metrics unchanged.
  ncm.iCaptionHeight = GetSystemMetrics(SM_CYCAPTION) - 1;
  ncm.lfCaptionFont = p.captionFont;
  ncm.iSmCaptionWidth = GetSystemMetrics(SM_CXSMSIZE);
  ncm.iSmCaptionHeight = GetSystemMetrics(SM_CYSMCAPTION) - 1;
  ncm.lfSmCaptionFont = p.smCaptionFont;
  ncm.iMenuWidth = GetSystemMetrics(SM_CXMENUSIZE);
  ncm.iMenuHeight = GetSystemMetrics(SM_CYMENU) - 1;
  ncm.lfMenuFont = p.menuFont;
  ncm.lfStatusFont = p.statusFont;
  ncm.lfMessageFont = p.messageFont;
}

bool writeNonClientMetrics(const NONCLIENTMETRICSA& ncm) {
  // Every check runs before the first write, so a rejected structure leaves both the metrics and
  // the fonts untouched.
  if (ncm.iBorderWidth < 0 || ncm.iCaptionHeight < 0 || ncm.iMenuHeight < 0 || ncm.iScrollWidth < 0 ||
      ncm.iScrollHeight < 0 || ncm.iSmCaptionHeight < 0) {
    return false;
  }
  // Both frame metrics are derived from the horizontal dialog frame. A border width of 2 with a
  // dialog frame of 3 sets SM_CXFRAME and SM_CYFRAME to 5.
  const int frame = GetSystemMetrics(SM_CXDLGFRAME) + ncm.iBorderWidth;
  // These indexes are stored directly, so the maximized and tracking sizes computed from the frame
  // keep their old values.
  SetSystemMetric(SM_CXFRAME, frame);
  SetSystemMetric(SM_CYFRAME, frame);
  SetSystemMetric(SM_CXVSCROLL, ncm.iScrollWidth);
  SetSystemMetric(SM_CYHSCROLL, ncm.iScrollHeight);
  SetSystemMetric(SM_CXSIZE, ncm.iCaptionWidth);
  SetSystemMetric(SM_CYCAPTION, ncm.iCaptionHeight + 1);
  SetSystemMetric(SM_CXSMSIZE, ncm.iSmCaptionWidth);
  SetSystemMetric(SM_CYSMCAPTION, ncm.iSmCaptionHeight + 1);
  SetSystemMetric(SM_CXMENUSIZE, ncm.iMenuWidth);
  SetSystemMetric(SM_CYMENU, ncm.iMenuHeight + 1);
  // The icon-title font is not in this structure; it has its own action.
  Parameters& p = parameters();
  p.captionFont = ncm.lfCaptionFont;
  p.smCaptionFont = ncm.lfSmCaptionFont;
  p.menuFont = ncm.lfMenuFont;
  p.statusFont = ncm.lfStatusFont;
  p.messageFont = ncm.lfMessageFont;
  return true;
}

// Gives a non-null pointer only when pv is non-null and its cbSize equals sizeof(T); callers turn
// a null result into false.
template <class T>
T* sizedStruct(void* pv) {
  auto* s = static_cast<T*>(pv);
  return s && s->cbSize == sizeof(T) ? s : nullptr;
}

bool writeBool(void* pv, bool value) {
  if (!pv) return false;
  *static_cast<BOOL*>(pv) = value ? TRUE : FALSE;
  return true;
}

// SPI_SET actions that take a truth value carry it in pvParam itself.
bool flagFromPointer(void* pv) { return reinterpret_cast<std::uintptr_t>(pv) != 0; }

// An unset work area is computed from the current screen metrics each time, so it follows later
// SetScreenSize calls.
RECT workArea() {
  const auto& area = parameters().workArea;
  return area ? *area : RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

// Returns false for an action it does not know and for a null or wrongly sized argument; nothing
// is written then.
bool getParameter(UINT action, UINT uiParam, void* pv) {
  Parameters& p = parameters();
  switch (action) {
    case SPI_GETHIGHCONTRAST:
      if (auto* hc = sizedStruct<HIGHCONTRASTA>(pv)) {
        hc->dwFlags = HCF_AVAILABLE | (p.highContrast ? HCF_HIGHCONTRASTON : 0);
        hc->lpszDefaultScheme = nullptr;
        return true;
      }
      return false;
    case SPI_GETNONCLIENTMETRICS:
      if (auto* ncm = sizedStruct<NONCLIENTMETRICSA>(pv)) {
        readNonClientMetrics(*ncm);
        return true;
      }
      return false;
    case SPI_GETICONTITLELOGFONT:
      // uiParam may be 0 or exactly sizeof(LOGFONTA); any other size is refused.
      if (!pv || (uiParam != 0 && uiParam != sizeof(LOGFONTA))) return false;
      *static_cast<LOGFONTA*>(pv) = p.iconTitleFont;
      return true;
    case SPI_GETWORKAREA:
      if (!pv) return false;
      *static_cast<RECT*>(pv) = workArea();
      return true;
    case SPI_GETFLATMENU: return writeBool(pv, p.flatMenu);
    case SPI_GETDROPSHADOW: return writeBool(pv, p.dropShadow);
    case SPI_GETKEYBOARDCUES: return writeBool(pv, p.keyboardCues);
    case SPI_GETMENUSHOWDELAY:
      if (!pv) return false;
      *static_cast<DWORD*>(pv) = p.menuShowDelay;
      return true;
  }
  return false;
}

// Returns nullopt only for an action outside this switch. That separates a set action that was
// refused from one that does not exist, so SystemParametersInfo knows whether to try the get side.
std::optional<bool> setParameter(UINT action, UINT uiParam, void* pv) {
  Parameters& p = parameters();
  switch (action) {
    case SPI_SETHIGHCONTRAST:
      if (const auto* hc = sizedStruct<HIGHCONTRASTA>(pv)) {
        p.highContrast = (hc->dwFlags & HCF_HIGHCONTRASTON) != 0;
        return true;
      }
      return false;
    case SPI_SETNONCLIENTMETRICS:
      if (const auto* ncm = sizedStruct<NONCLIENTMETRICSA>(pv)) return writeNonClientMetrics(*ncm);
      return false;
    case SPI_SETICONTITLELOGFONT:
      if (!pv || (uiParam != 0 && uiParam != sizeof(LOGFONTA))) return false;
      p.iconTitleFont = *static_cast<const LOGFONTA*>(pv);
      return true;
    case SPI_SETWORKAREA:
      if (pv) {
        const RECT r = *static_cast<const RECT*>(pv);
        // Empty or inverted rectangles are refused; {0,0,0,10} fails because right <= left.
        if (r.right <= r.left || r.bottom <= r.top) return false;
        p.workArea = r;
      } else {
        // A null pvParam goes back to the whole screen.
        p.workArea.reset();
      }
      return true;
    // These truth values come from the pointer value itself, not from memory it points to.
    case SPI_SETFLATMENU: p.flatMenu = flagFromPointer(pv); return true;
    case SPI_SETDROPSHADOW: p.dropShadow = flagFromPointer(pv); return true;
    case SPI_SETKEYBOARDCUES: p.keyboardCues = flagFromPointer(pv); return true;
    // The delay comes from uiParam; pvParam is not read.
    case SPI_SETMENUSHOWDELAY: p.menuShowDelay = uiParam; return true;
  }
  return std::nullopt;
}

}  // namespace

BOOL SystemParametersInfo(UINT uiAction, UINT uiParam, void* pvParam, UINT fWinIni) {
  // The set side is tried first, and the get side only when no set action matched. Notification
  // happens only after a successful set with SPIF_SENDCHANGE, passing the action as wParam; the
  // other fWinIni bits have no effect.
  if (const auto set = setParameter(uiAction, uiParam, pvParam)) {
    if (*set && (fWinIni & SPIF_SENDCHANGE)) notifyTopLevelWindows(WM_SETTINGCHANGE, uiAction, 0);
    return *set ? TRUE : FALSE;
  }
  return getParameter(uiAction, uiParam, pvParam) ? TRUE : FALSE;
}

// Restores the fonts and flags only; frame and bar sizes written through SPI_SETNONCLIENTMETRICS
// stay until ResetSystemMetrics.
void ResetSystemParameters() { parameters() = defaultParameters(); }

}  // namespace user
