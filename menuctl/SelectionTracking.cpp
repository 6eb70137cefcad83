// SPDX-License-Identifier: GPL-3.0-or-later
// Tracking the item selected in the host's menu loop (WM_MENUSELECT): which menu holds it, which
// submenu it opens, where it is on the screen and whether it is right-justified. The popup frames
// read these to place a popup beside the item that opened it and to join it to its bar item.
#include "menuctl/MenuHook.h"
#include "menuctl/Velomenu.h"

#include "platform/user/Menu.h"
#include "platform/user/Message.h"
#include "platform/user/Window.h"

#include <array>

namespace orvane {
namespace {

// Flags in the high word of WM_MENUSELECT's wParam, as the whole wParam has them.
constexpr WPARAM kSysMenuSelection = WPARAM(user::MF_SYSMENU) << 16;
constexpr WPARAM kPopupSelection = WPARAM(user::MF_POPUP) << 16;
// Marks a selection that an MDI frame's control passes on to the active child's control: bar items
// then lie in the frame's window.
constexpr WPARAM kPassedOnByFrame = 0x2000000;

}  // namespace

HWND Velomenu::pvLastPopupWindow() const { return m_colPopups.empty() ? 0 : m_colPopups.items().back().value->hwnd(); }

// An item that opens a submenu is named by its position, any other by its command identifier, so a
// command item's position is looked up; when no item has that identifier, the number is taken as a
// position after all.
int Velomenu::pvSelectedPosition(HMENU hMenu, WPARAM wParam) const {
  const WORD item = LOWORD(wParam);
  if (wParam & kPopupSelection) return item;
  const int count = user::GetMenuItemCount(hMenu);
  for (int i = 0; i < count; ++i) {
    if (!user::GetSubMenu(hMenu, i) && WORD(user::GetMenuItemID(hMenu, i)) == item) return i;
  }
  return item;
}

bool Velomenu::pvTrackSelection(HWND hWnd, WPARAM wParam, LPARAM lParam) {
  // A popup taken over but not shown yet has no place on the screen: the selection is looked at
  // again once it is.
  if (!m_colPopups.empty() && !user::IsWindowVisible(pvLastPopupWindow()) && !m_bReposted) {
    m_bReposted = true;
    user::PostMessage(hWnd, user::WM_MENUSELECT, wParam, lParam);
    return true;
  }
  m_bReposted = false;
  const HMENU menu = HMENU(lParam);
  const int position = pvSelectedPosition(menu, wParam);
  const HMENU opened = user::GetSubMenu(menu, position);
  m_hSubMenuSel = opened ? opened : menu;
  if (wParam & kSysMenuSelection) {
    m_hMenuSel = 0;
  } else {
    HWND window = pvLastPopupWindow();
    if (menu == m_hMenu) window = (wParam & kPassedOnByFrame) ? m_hWndOther : m_hWnd;
    RECT rect{};
    if (user::GetMenuItemRect(window, menu, UINT(position), &rect)) m_rcSel = rect;
    const bool shortLayout = pvUsesShortItemInfo();
    std::array<char, 1024> buffer{};
    user::MENUITEMINFOA info;
    info.cbSize = shortLayout ? user::MENUITEMINFO_V1_SIZE : user::MENUITEMINFO_V2_SIZE;
    info.fMask = shortLayout ? user::MIIM_TYPE : user::MIIM_FTYPE;
    info.dwTypeData = buffer.data();
    info.cch = UINT(buffer.size());
    if (user::GetMenuItemInfoA(menu, UINT(position), TRUE, &info))
      m_bSelRightJustify = (info.fType & user::MFT_RIGHTJUSTIFY) != 0;
    m_hMenuSel = menu;
  }
  if (const HWND child = ActiveMdiChild()) {
    // The popup flag goes along, so that the child's control tells a position from an identifier.
    const WPARAM passed = (wParam & (0x2000FFFF | kPopupSelection)) | kPassedOnByFrame;
    user::SendMessage(child, user::WM_MENUSELECT, passed, lParam);
  }
  return false;
}

}  // namespace orvane
