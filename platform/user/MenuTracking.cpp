// SPDX-License-Identifier: GPL-3.0-or-later
// Starting menu loops (the bar by mouse or keyboard, context menus) and what can be asked about
// menus on screen: item rectangles, the item under a point, the bar's band.
#include "platform/user/MenuTracking.h"

#include "platform/user/Input.h"
#include "platform/user/Message.h"
#include "platform/user/Window.h"
#include "platform/user/WindowPos.h"
#include "platform/user/internal/MenuLayout.h"
#include "platform/user/internal/MenuTracker.h"
#include "platform/user/internal/PopupMenu.h"
#include "platform/user/internal/WindowInternals.h"

#include <algorithm>

namespace user {
namespace internal {

// Starts menu loops and answers questions about menus on screen. Each starter refuses to begin
// while MenuTracker::active() reports a loop. Otherwise it builds a tracker on the stack and hands
// run a callback that sets up the first state: a bar item by mouse, the bar by keyboard, or a
// context menu at a point. The queries read the active tracker and the bar layout and convert
// rectangles to screen coordinates, bar items from the window's outer rectangle and popup items
// from the popup's client area.
void trackMenuBarWithMouse(HWND hwnd, int index) {
  const HMENU bar = GetMenu(hwnd);
  if (!bar || MenuTracker::active() || index < 0) return;
  MenuTracker tracker(hwnd, bar, 0);
  tracker.run([hwnd, bar, index](MenuTracker& t) {
    SendMessage(hwnd, WM_INITMENU, WPARAM(bar), 0);
    // The cursor position at start counts as the press point, so releasing the button where it
    // went down does not choose from the popup it just opened.
    if (POINT pressed{}; GetCursorPos(&pressed)) t.startedByPress(pressed);
    t.selectBarItem(index, true, MenuTracker::Source::Mouse);
  });
}

void trackMenuBarWithKey(HWND hwnd, char32_t key) {
  const HMENU bar = GetMenu(hwnd);
  if (!bar || MenuTracker::active() || itemCount(bar) == 0) return;
  MenuTracker tracker(hwnd, bar, 0);
  tracker.run([hwnd, bar, key](MenuTracker& t) {
    SendMessage(hwnd, WM_INITMENU, WPARAM(bar), 0);
    // With key 0 the first bar item is only highlighted. Otherwise the bar mnemonics are tried
    // first, then the owner's WM_MENUCHAR answer, and the loop is cancelled if neither handles the
    // key.
    if (key == 0) t.selectBarItem(0, false, MenuTracker::Source::Keyboard);
    else if (!t.barMnemonic(key) && !t.barMenuChar(key)) t.cancel();
  });
}

HWND popupWindowFor(HMENU menu) {
  const MenuTracker* t = MenuTracker::active();
  return t ? t->popupWindowFor(menu) : 0;
}

}  // namespace internal

namespace {

RECT barItemOnScreen(HWND hwnd, std::size_t index, bool* found) {
  const internal::BarLayout layout = internal::layoutMenuBar(hwnd);
  RECT window{};
  *found = index < layout.items.size() && GetWindowRect(hwnd, &window);
  if (!*found) return RECT{};
  const RECT& r = layout.items[index];
  return RECT{r.left + window.left, r.top + window.top, r.right + window.left, r.bottom + window.top};
}

bool popupItemOnScreen(HMENU menu, int index, RECT* rect) {
  const HWND popup = internal::popupWindowFor(menu);
  // Only popups open in the active loop have rectangles; a menu that is not showing gives false.
  if (!popup || !internal::popupItemRect(popup, index, rect)) return false;
  POINT origin{0, 0};
  ClientToScreen(popup, &origin);
  *rect = RECT{rect->left + origin.x, rect->top + origin.y, rect->right + origin.x, rect->bottom + origin.y};
  return true;
}

bool contains(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

}  // namespace

BOOL TrackPopupMenu(HMENU hMenu, UINT uFlags, int x, int y, int, HWND hWnd, const RECT*) {
  // One loop runs at a time, so TrackPopupMenu fails during any menu loop.
  if (!IsMenu(hMenu) || !IsWindow(hWnd) || internal::MenuTracker::active()) return FALSE;
  internal::MenuTracker tracker(hWnd, 0, uFlags);
  const std::optional<UINT> chosen =
      tracker.run([hMenu, x, y](internal::MenuTracker& t) { t.openContextMenu(hMenu, POINT{x, y}); });
  if (uFlags & TPM_RETURNCMD) return chosen ? BOOL(*chosen) : 0;
  return chosen ? TRUE : FALSE;
}

BOOL EndMenu() {
  internal::MenuTracker* t = internal::MenuTracker::active();
  if (!t) return FALSE;
  t->cancel();
  // Called from outside the loop (a timer, another window), the loop may be waiting for input: a
  // message wakes it to see that it is done.
  PostMessage(t->owner(), WM_NULL, 0, 0);
  return TRUE;
}

BOOL GetMenuItemRect(HWND hWnd, HMENU hMenu, UINT uItem, RECT* lprcItem) {
  if (!lprcItem || !IsMenu(hMenu)) return FALSE;
  // hMenu is taken as a bar only when it is hWnd's own bar; otherwise it must be a popup open in
  // the active loop.
  if (hWnd && GetMenu(hWnd) == hMenu) {
    bool found = false;
    const RECT r = barItemOnScreen(hWnd, uItem, &found);
    if (found) *lprcItem = r;
    return found ? TRUE : FALSE;
  }
  return popupItemOnScreen(hMenu, int(uItem), lprcItem) ? TRUE : FALSE;
}

int MenuItemFromPoint(HWND hWnd, HMENU hMenu, POINT ptScreen) {
  const int count = GetMenuItemCount(hMenu);
  // The first item whose screen rectangle holds the point wins.
  for (int i = 0; i < count; ++i) {
    RECT r;
    if (GetMenuItemRect(hWnd, hMenu, UINT(i), &r) && contains(r, ptScreen)) return i;
  }
  return -1;
}

BOOL GetMenuBarInfo(HWND hwnd, LONG idObject, LONG idItem, MENUBARINFO* pmbi) {
  if (!pmbi || pmbi->cbSize != sizeof(MENUBARINFO) || idObject != OBJID_MENU || idItem < 0) return FALSE;
  const HMENU bar = GetMenu(hwnd);
  if (!bar) return FALSE;
  const internal::BarLayout layout = internal::layoutMenuBar(hwnd);
  RECT window{};
  GetWindowRect(hwnd, &window);
  RECT r = layout.band;
  // idItem counts from 1, so item n is layout.items[n - 1]; 0 keeps the whole band.
  if (idItem > 0) {
    if (std::size_t(idItem) > layout.items.size()) return FALSE;
    r = layout.items[std::size_t(idItem - 1)];
  }
  pmbi->rcBar = RECT{r.left + window.left, r.top + window.top, r.right + window.left, r.bottom + window.top};
  pmbi->hMenu = bar;
  pmbi->hwndMenu = 0;
  const bool tracking = internal::MenuTracker::active() != nullptr;
  // Both focus flags reflect any running loop, not only one that tracks this window's bar.
  pmbi->fBarFocused = tracking ? 1 : 0;
  // An item counts as focused when it carries MF_HILITE, which the tracker sets on the selected
  // bar item.
  pmbi->fFocused = tracking && idItem > 0 && (GetMenuState(bar, UINT(idItem - 1), MF_BYPOSITION) & MF_HILITE) ? 1 : 0;
  return TRUE;
}

bool IsMenuLoopActive() { return internal::MenuTracker::active() != nullptr; }

HWND GetMenuLoopOwner(HMENU* bar) {
  const internal::MenuTracker* t = internal::MenuTracker::active();
  if (bar) *bar = t ? t->bar() : 0;
  return t ? t->owner() : 0;
}

int GetOpenPopupMenus(HWND* windows, int max) {
  const internal::MenuTracker* t = internal::MenuTracker::active();
  if (!t) return 0;
  const std::vector<HWND> open = t->popupWindows();
  int n = 0;
  for (HWND h : open) {
    // Every open popup is counted but at most max are written, so a null buffer returns the full
    // count and a buffer returns at most max.
    if (windows && n < max) windows[n] = h;
    ++n;
  }
  return windows ? std::min(n, max) : n;
}

}  // namespace user
