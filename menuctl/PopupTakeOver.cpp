// SPDX-License-Identifier: GPL-3.0-or-later
// Popup-menu windows taken over from the system: subclassed while a menu loop of the host runs,
// stripped of their 3-D border and the system's drop shadow, given a thin border of their own that
// is painted from the popup's frame image, and moved so that they join the item that opened them.
#include "menuctl/PopupFrame.h"
#include "menuctl/PopupPlacement.h"
#include "menuctl/Velomenu.h"

#include "platform/user/Menu.h"
#include "platform/user/Message.h"
#include "platform/user/Painting.h"
#include "platform/user/SystemMetrics.h"
#include "platform/user/Window.h"
#include "platform/user/WindowClass.h"
#include "platform/user/WindowPos.h"

#include <array>
#include <string>

namespace orvane {
namespace {

// The popup's own non-client border.
constexpr RECT kPopupBorder{1, 2, 4, 2};
constexpr DWORD kClearedExStyle = user::WS_EX_DLGMODALFRAME | user::WS_EX_WINDOWEDGE;
constexpr DWORD kClearedStyle = user::WS_BORDER;
constexpr UINT kFrameChangedOnly =
    user::SWP_NOSIZE | user::SWP_NOMOVE | user::SWP_NOZORDER | user::SWP_NOACTIVATE | user::SWP_FRAMECHANGED;
// NT from 5.0 on keeps a hidden menu window's styles itself.
constexpr LONG kLastVersionNeedingStyles = 0x400;

// The window's style and extended style as they were when last taken over.
using StoredStyles = std::array<LONG, 2>;

std::string popupKey(HWND hwnd) { return "#" + std::to_string(hwnd); }

SIZE windowSize(HWND hwnd) {
  RECT r{};
  user::GetWindowRect(hwnd, &r);
  return SIZE{r.width(), r.height()};
}

}  // namespace

Status Velomenu::TakeOverPopup(HWND hwnd) {
  if (!m_bInMenuLoop) return kOk;
  const std::string key = popupKey(hwnd);
  std::shared_ptr<cSubclassingThunk> popup;
  if (const auto* known = m_colPopups.Find(key)) popup = *known;
  if (!popup) {
    popup = std::make_shared<cSubclassingThunk>();
    // Nothing is left to take over of a window that cannot be subclassed.
    if (!popup->Subclass(hwnd, shared_from_this(), false, true)) return kOk;
    popup->AddBeforeMsgs({user::WM_ERASEBKGND, user::WM_NCCALCSIZE, user::WM_NCPAINT, user::WM_WINDOWPOSCHANGING,
                          user::WM_PRINT, user::WM_SHOWWINDOW, user::WM_DESTROY});
    m_colPopups.Add(popup, key);
  }
  const LONG style = LONG(user::GetWindowLong(hwnd, user::GWL_STYLE));
  const LONG exStyle = LONG(user::GetWindowLong(hwnd, user::GWL_EXSTYLE));
  popup->Tag(StoredStyles{style, exStyle});
  user::SetWindowLong(hwnd, user::GWL_EXSTYLE, LONG(DWORD(exStyle) & ~kClearedExStyle));
  user::SetWindowLong(hwnd, user::GWL_STYLE, LONG(DWORD(style) & ~kClearedStyle));
  // The class is the system's: every later menu window is made without the shadow, too.
  const DWORD classStyle = user::GetClassLong(hwnd, user::GCL_STYLE);
  if (classStyle & user::CS_DROPSHADOW)
    user::SetClassLong(hwnd, user::GCL_STYLE, LONG(classStyle & ~user::CS_DROPSHADOW));
  user::SetWindowPos(hwnd, 0, 0, 0, 0, 0, kFrameChangedOnly);
  return kOk;
}

bool Velomenu::IsPopupTakenOver(HWND hwnd) const { return m_colPopups.Exists(popupKey(hwnd)); }

bool Velomenu::HasPopupFrame(HWND hwnd) const { return m_colFrames.Exists(popupKey(hwnd)); }

std::shared_ptr<cMemDC> Velomenu::GetPopupFrame(HWND hwnd) {
  const std::string key = popupKey(hwnd);
  if (const auto* cached = m_colFrames.Find(key)) return *cached;
  const SIZE size = windowSize(hwnd);
  PopupFrameStyle style;
  style.width = size.cx;
  style.height = size.cy;
  style.frameWidth = m_lFrameWidth;
  style.itemHeight = m_lItemHeight;
  style.joint = pvPopupJoint();
  style.plainColors = m_bPlainColors;
  style.edge = m_clrEdge;
  style.column = m_clrColumn;
  std::shared_ptr<cMemDC> frame = BuildPopupFrame(style, POINT{m_lPopupX, m_lPopupY});
  m_colFrames.Add(frame, key);
  return frame;
}

PopupJoint Velomenu::pvPopupJoint() const {
  const int count = m_hMenu ? user::GetMenuItemCount(m_hMenu) : 0;
  for (int i = 0; i < count; ++i) {
    if (!(user::GetMenuState(m_hMenu, UINT(i), user::MF_BYPOSITION) & user::MF_HILITE) ||
        user::GetSubMenu(m_hMenu, i) != m_hSubMenuSel)
      continue;
    // The bar of an MDI frame whose menu loop this control runs lies in the frame's window.
    const HWND wnd = m_hWndOther ? m_hWndOther : m_hWnd;
    const int items = user::GetMenuItemCount(m_hSubMenuSel);
    RECT first{}, last{}, bar{};
    if (items <= 0 || !user::GetMenuItemRect(wnd, m_hSubMenuSel, 0, &first) ||
        !user::GetMenuItemRect(wnd, m_hSubMenuSel, UINT(items - 1), &last) ||
        !user::GetMenuItemRect(wnd, m_hMenu, UINT(i), &bar))
      continue;
    return ChoosePopupJoint(bar, first, last, user::GetSystemMetrics(user::SM_CYSCREEN), m_lFrameWidth,
                            m_bSelRightJustify);
  }
  return PopupJoint{};
}

void Velomenu::pvPopupMessage(bool& bHandled, LRESULT& lReturn, HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  switch (uMsg) {
    case user::WM_NCCALCSIZE: {
      RECT* proposed = reinterpret_cast<RECT*>(lParam);
      if (!proposed) break;
      RECT client = *proposed;
      client.left += kPopupBorder.left;
      client.top += kPopupBorder.top;
      client.right -= kPopupBorder.right;
      client.bottom -= kPopupBorder.bottom;
      if (wParam) {
        auto* params = reinterpret_cast<user::NCCALCSIZE_PARAMS*>(lParam);
        params->rgrc[0] = client;
        params->rgrc[2] = client;
      } else {
        *proposed = client;
      }
      bHandled = true;
      lReturn = 0;
      break;
    }
    case user::WM_NCPAINT: {
      const SIZE size = windowSize(hWnd);
      if (const HDC dc = user::GetWindowDC(hWnd)) {
        gdi::ExcludeClipRect(dc, 1, 2, size.cx - 6, size.cy - 4);
        if (const auto frame = GetPopupFrame(hWnd)) frame->BitBlt(dc, 0, 0, frame->Width(), frame->Height());
        user::ReleaseDC(hWnd, dc);
      }
      bHandled = true;
      lReturn = 0;
      break;
    }
    case user::WM_ERASEBKGND:
      // The client area shows the part of the frame image that lies under it.
      if (const auto frame = GetPopupFrame(hWnd))
        frame->BitBlt(HDC(wParam), -kPopupBorder.left, -kPopupBorder.top, frame->Width(), frame->Height());
      bHandled = true;
      lReturn = 1;
      break;
    case user::WM_PRINT:
      lReturn = pvPrintPopup(hWnd, HDC(wParam), lParam);
      bHandled = true;
      break;
    case user::WM_WINDOWPOSCHANGING:
      if (lParam) pvPlacePopup(hWnd, *reinterpret_cast<user::WINDOWPOS*>(lParam));
      break;
    case user::WM_SHOWWINDOW:
      if (wParam != 0) break;
      [[fallthrough]];
    case user::WM_DESTROY:
      if (const std::optional<LRESULT> result = pvReleasePopup(hWnd, uMsg, wParam, lParam)) {
        lReturn = *result;
        bHandled = true;
      }
      break;
    default:
      break;
  }
}

LRESULT Velomenu::pvPrintPopup(HWND hWnd, HDC hdc, LPARAM lParam) {
  if (const auto frame = GetPopupFrame(hWnd)) frame->BitBlt(hdc, 0, 0, frame->Width(), frame->Height());
  gdi::OffsetViewportOrgEx(hdc, kPopupBorder.left, kPopupBorder.top, nullptr);
  LRESULT result = 0;
  if (const auto* popup = m_colPopups.Find(popupKey(hWnd)))
    result = (*popup)->CallOrigWndProc(user::WM_PRINTCLIENT, WPARAM(hdc), lParam).value_or(0);
  gdi::OffsetViewportOrgEx(hdc, -kPopupBorder.left, -kPopupBorder.top, nullptr);
  gdi::SelectClipRgn(hdc, 0);
  return result;
}

void Velomenu::pvPlacePopup(HWND hWnd, user::WINDOWPOS& pos) {
  if (pos.flags & user::SWP_NOMOVE) return;
  PopupPlacementRequest request;
  request.requested = POINT{pos.x, pos.y};
  request.windowHeight = windowSize(hWnd).cy;
  request.origin = m_hMenuSel == 0         ? PopupOrigin::None
                   : m_hMenuSel == m_hMenu ? PopupOrigin::MenuBar
                                           : PopupOrigin::Cascade;
  request.selected = m_rcSel;
  request.rightJustify = m_bSelRightJustify;
  request.screenHeight = user::GetSystemMetrics(user::SM_CYSCREEN);
  const POINT at = PlacePopup(request);
  pos.x = at.x;
  pos.y = at.y;
  m_lPopupX = at.x;
  m_lPopupY = at.y;
}

std::optional<LRESULT> Velomenu::pvReleasePopup(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  const std::string key = popupKey(hWnd);
  // Held here: dropping the entry below lets go of the subclassing while this message runs.
  std::shared_ptr<cSubclassingThunk> popup;
  if (const auto* known = m_colPopups.Find(key)) popup = *known;
  if (!popup) return std::nullopt;
  const LRESULT result = popup->CallOrigWndProc(uMsg, wParam, lParam).value_or(0);
  const bool systemKeepsStyles = pvIsNt() && pvOsVersion() > kLastVersionNeedingStyles;
  if (!systemKeepsStyles) {
    if (const auto* stored = std::any_cast<StoredStyles>(&popup->Tag())) {
      user::SetWindowLong(hWnd, user::GWL_STYLE, LONG(DWORD((*stored)[0]) | user::WS_VISIBLE));
      user::SetWindowLong(hWnd, user::GWL_EXSTYLE, (*stored)[1]);
    }
  }
  m_colPopups.Remove(key);
  m_colFrames.Remove(key);
  return result;
}

}  // namespace orvane
