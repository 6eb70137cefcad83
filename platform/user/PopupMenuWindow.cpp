// SPDX-License-Identifier: GPL-3.0-or-later
// Popup-menu windows: the system class "#32768" (with a drop shadow), its window procedure, and the
// item each window shows selected. The menu loop creates one window per open menu level.
#include "platform/user/internal/PopupMenu.h"

#include "platform/user/Message.h"
#include "platform/user/MenuTracking.h"
#include "platform/user/Painting.h"
#include "platform/user/SystemColors.h"
#include "platform/user/Window.h"
#include "platform/user/WindowClass.h"
#include "platform/user/WindowPos.h"
#include "platform/user/internal/MenuLayout.h"
#include "platform/user/internal/MenuPaint.h"

#include <unordered_map>

namespace user::internal {
namespace {

constexpr DWORD kPopupStyle = WS_POPUP | WS_CLIPSIBLINGS | WS_BORDER;
// With WS_EX_DLGMODALFRAME in the extended style, nonClientInsets gives these windows the dialog
// frame rather than the thin WS_BORDER one. The tool-window bit matters only with a caption, which
// they lack.
constexpr DWORD kPopupExStyle = WS_EX_TOOLWINDOW | WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE | WS_EX_TOPMOST;

struct PopupState {
  HMENU menu = 0;
  HWND owner = 0;
  int selected = -1;
};

std::unordered_map<HWND, PopupState>& popups() {
  // The table holds one entry per popup window, made at WM_NCCREATE and erased at WM_NCDESTROY.
  static std::unordered_map<HWND, PopupState> table;
  return table;
}

PopupState* stateOf(HWND hwnd) {
  auto it = popups().find(hwnd);
  return it == popups().end() ? nullptr : &it->second;
}

void paintItems(HWND hwnd, HDC dc, UINT action) {
  const PopupState* s = stateOf(hwnd);
  if (!s) return;
  // The loop works from a copy, so it uses one menu, owner and selection throughout, even if a
  // call made while painting changes or erases the entry.
  const PopupState copy = *s;
  const PopupLayout layout = layoutPopup(copy.menu, copy.owner);
  for (std::size_t i = 0; i < layout.items.size(); ++i) {
    paintPopupItem(dc, copy.menu, int(i), layout.items[i], copy.owner, int(i) == copy.selected, layout.shortcutColumn,
                   action);
  }
}

void paintItem(HWND hwnd, int index) {
  const PopupState* s = stateOf(hwnd);
  // A negative index (the -1 of no selection) or a hidden window paints nothing. Otherwise the
  // item is drawn through its own DC with ODA_SELECT, outside WM_PAINT.
  if (!s || index < 0 || !IsWindowVisible(hwnd)) return;
  const PopupState copy = *s;
  const PopupLayout layout = layoutPopup(copy.menu, copy.owner);
  if (std::size_t(index) >= layout.items.size()) return;
  const HDC dc = GetDC(hwnd);
  if (!dc) return;
  paintPopupItem(dc, copy.menu, index, layout.items[std::size_t(index)], copy.owner, index == copy.selected,
                 layout.shortcutColumn, ODA_SELECT);
  ReleaseDC(hwnd, dc);
}

// The window's size for its items: always with the frame menu windows are made with, even when a hook
// gave the window another non-client border since. A thinner border leaves the rest of the system's
// frame inside the client area, where whoever drew that border can show it on the background.
SIZE windowSizeFor(HWND hwnd) {
  const PopupState* s = stateOf(hwnd);
  if (!s) return SIZE{};
  const PopupLayout layout = layoutPopup(s->menu, s->owner);
  RECT frame{0, 0, layout.content.cx, layout.content.cy};
  AdjustWindowRectEx(&frame, kPopupStyle, FALSE, kPopupExStyle);
  return SIZE{frame.width(), frame.height()};
}

LRESULT sizeWindow(HWND hwnd, WPARAM flags) {
  const SIZE size = windowSizeFor(hwnd);
  // Without MNSW_SIZE the window is left as it is, and only the size is answered.
  if (flags & MNSW_SIZE) {
    SetWindowPos(hwnd, 0, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
  }
  // The size is packed with the width in the low word and the height in the high one, so 120 by 80
  // gives 0x00500078; sizes above 65535 lose their high bits.
  return MAKELONG(WORD(size.cx), WORD(size.cy));
}

LRESULT paint(HWND hwnd) {
  PAINTSTRUCT ps;
  const HDC dc = BeginPaint(hwnd, &ps);
  if (dc) paintItems(hwnd, dc, ODA_DRAWENTIRE);
  // EndPaint runs even when BeginPaint gave no DC.
  EndPaint(hwnd, &ps);
  return 0;
}

LRESULT popupMenuProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_NCCREATE: {
      const auto* cs = reinterpret_cast<const CREATESTRUCTA*>(lParam);
      const auto* params = cs ? static_cast<const PopupCreateParams*>(cs->lpCreateParams) : nullptr;
      // Without create parameters no entry is made, so the window later shows no items and answers
      // 0 for its menu.
      if (params) popups()[hwnd] = PopupState{params->menu, params->owner, -1};
      break;
    }
    case MN_SIZEWINDOW: return sizeWindow(hwnd, wParam);
    case MN_GETHMENU: return LRESULT(popupMenuOf(hwnd));
    case WM_PAINT: return paint(hwnd);
    // This paints into the DC in wParam without BeginPaint, so the update area is left as it is.
    case WM_PRINTCLIENT: paintItems(hwnd, HDC(wParam), ODA_DRAWENTIRE); return 0;
    case WM_NCDESTROY: popups().erase(hwnd); break;
  }
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

}  // namespace

void registerPopupMenuClass() {
  // The lambda runs once per process, so later calls do nothing and a failed registration is not
  // retried.
  static const bool registered = [] {
    WNDCLASSEX wc;
    wc.style = CS_DROPSHADOW | CS_SAVEBITS | CS_DBLCLKS;
    wc.lpfnWndProc = &popupMenuProc;
    wc.hbrBackground = HBRUSH(COLOR_MENU + 1);
    wc.lpszClassName = kPopupMenuClass;
    return RegisterClassEx(&wc) != 0;
  }();
  (void)registered;
}

HWND createPopupMenuWindow(HMENU menu, HWND owner, POINT where) {
  registerPopupMenuClass();
  // The parameters live on the stack; popupMenuProc reads them only at WM_NCCREATE, which
  // CreateWindowEx sends within this call.
  PopupCreateParams params{menu, owner};
  const PopupLayout layout = layoutPopup(menu, owner);
  // The window is sized as windowSizeFor would size it, but computed here because its state does
  // not exist yet.
  RECT frame{0, 0, layout.content.cx, layout.content.cy};
  AdjustWindowRectEx(&frame, kPopupStyle, FALSE, kPopupExStyle);
  return CreateWindowEx(kPopupExStyle, kPopupMenuClass, "", kPopupStyle, where.x, where.y, frame.width(),
                        frame.height(), owner, 0, 0, &params);
}

HMENU popupMenuOf(HWND popup) {
  const PopupState* s = stateOf(popup);
  return s ? s->menu : 0;
}

int popupItemAt(HWND popup, POINT client) {
  const PopupState* s = stateOf(popup);
  if (!s) return -1;
  const PopupLayout layout = layoutPopup(s->menu, s->owner);
  for (std::size_t i = 0; i < layout.items.size(); ++i) {
    const RECT& r = layout.items[i];
    // Item rectangles are half-open, so a point on an item's right or bottom edge falls in the
    // next item or in none; the first match wins.
    if (client.x >= r.left && client.x < r.right && client.y >= r.top && client.y < r.bottom) return int(i);
  }
  return -1;
}

bool popupItemRect(HWND popup, int index, RECT* rect) {
  const PopupState* s = stateOf(popup);
  if (!s || index < 0 || !rect) return false;
  const PopupLayout layout = layoutPopup(s->menu, s->owner);
  if (std::size_t(index) >= layout.items.size()) return false;
  *rect = layout.items[std::size_t(index)];
  return true;
}

void selectPopupItem(HWND popup, int index) {
  PopupState* s = stateOf(popup);
  // Selecting the current item again repaints nothing. Otherwise the old item is redrawn plain and
  // the new one highlighted, and -1 clears the selection with only the old item redrawn.
  if (!s || s->selected == index) return;
  const int previous = s->selected;
  s->selected = index;
  paintItem(popup, previous);
  paintItem(popup, index);
}

int selectedPopupItem(HWND popup) {
  const PopupState* s = stateOf(popup);
  return s ? s->selected : -1;
}

}  // namespace user::internal
