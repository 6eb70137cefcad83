// SPDX-License-Identifier: GPL-3.0-or-later
// What the default window procedure does for a window's menu bar.
#include "platform/user/internal/MenuDefProc.h"

#include "platform/user/Input.h"
#include "platform/user/Menu.h"
#include "platform/user/MenuTracking.h"
#include "platform/user/Message.h"
#include "platform/user/Window.h"
#include "platform/user/Painting.h"
#include "platform/user/WindowPos.h"
#include "platform/user/internal/MenuLayout.h"
#include "platform/user/internal/MenuPaint.h"
#include "platform/user/internal/MenuTracker.h"
#include "platform/user/internal/WindowInternals.h"

namespace user::internal {
namespace {

// lParam packs x in the low word and y in the high word; going through short sign-extends each, so
// positions left of or above the primary screen stay negative (low word 0xFFFB gives x = -5).
POINT pointFrom(LPARAM lParam) {
  return POINT{LONG(short(LOWORD(ULONG_PTR(lParam)))), LONG(short(HIWORD(ULONG_PTR(lParam))))};
}

// Bar item rects are relative to the window's top-left corner, so the screen point is shifted by
// the window rect first. The result is the index of the first rect holding the point, or -1 when
// none does or the window rect cannot be read. Right and bottom edges are excluded, so a shared
// edge belongs to the next item.
int barItemAt(HWND hwnd, POINT screen) {
  const BarLayout layout = layoutMenuBar(hwnd);
  RECT window{};
  if (!GetWindowRect(hwnd, &window)) return -1;
  const POINT p{screen.x - window.left, screen.y - window.top};
  for (std::size_t i = 0; i < layout.items.size(); ++i) {
    const RECT& r = layout.items[i];
    if (p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom) return int(i);
  }
  return -1;
}

// Alt (or F10) pressed and released with no other key between opens the bar from the keyboard.
HWND& pendingMenuKeyWindow() {
  // One slot shared by all windows: the window whose Alt or F10 press is still waiting for its
  // release with no other key in between, or 0.
  static HWND hwnd = 0;
  return hwnd;
}

void hotTrack(HWND hwnd, int index) {
  // While a menu loop runs, the tracker sets the item looks, so hover highlighting stays out of
  // its way.
  if (IsMenuLoopActive()) return;
  setBarItemLook(hwnd, index, index >= 0 ? BarItemLook::Hot : BarItemLook::Normal);
}

bool systemCommand(HWND hwnd, WPARAM command, LPARAM lParam) {
  // The low four bits of a system command are not part of the command, so they are masked off.
  // SC_MOUSEMENU + HTMENU, sent on a bar click, still lands on SC_MOUSEMENU.
  switch (command & 0xFFF0) {
    case SC_MOUSEMENU: trackMenuBarWithMouse(hwnd, barItemAt(hwnd, pointFrom(lParam))); return true;
    // lParam is the character typed with Alt, or 0 when a bare Alt or F10 opens the bar.
    case SC_KEYMENU: trackMenuBarWithKey(hwnd, char32_t(lParam)); return true;
    case SC_CLOSE: SendMessage(hwnd, WM_CLOSE, 0, 0); return true;
  }
  return false;
}

bool systemKeyDown(HWND hwnd, WPARAM key, LPARAM lParam) {
  // Bit 30 is the key's previous state; it is set on autorepeat, so holding Alt arms the open only
  // once.
  const bool repeat = lParam & (1 << 30);
  if ((key == VK_MENU || key == VK_F10) && !repeat) {
    pendingMenuKeyWindow() = hwnd;
    return true;
  }
  // Any other system key, or a repeated Alt, cancels the pending open. Alt+F4 then does not open
  // the bar when Alt is released.
  pendingMenuKeyWindow() = 0;
  // The high bit of GetKeyState means Alt is down at the time this key event was queued.
  if (key == VK_F4 && (GetKeyState(VK_MENU) & 0x8000)) SendMessage(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
  return true;
}

// The menu keys open the bar of the top-level window, also when a child window has the focus.
void openBarByKey(HWND hwnd, LPARAM key) {
  const HWND root = GetAncestor(hwnd, GA_ROOT);
  if (GetMenu(root)) SendMessage(root, WM_SYSCOMMAND, SC_KEYMENU, key);
}

bool systemKeyUp(HWND hwnd, WPARAM key) {
  // Only the window that saw the press may open the bar; a release seen by another window does
  // nothing.
  if ((key == VK_MENU || key == VK_F10) && pendingMenuKeyWindow() == hwnd) {
    pendingMenuKeyWindow() = 0;
    // Key 0 opens the bar with no mnemonic to match.
    openBarByKey(hwnd, 0);
  }
  return true;
}

}  // namespace

bool defMenuMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  result = 0;
  switch (msg) {
    case WM_NCLBUTTONDOWN:
      // Non-client clicks outside the bar are left to the caller's other handling.
      if (wParam != WPARAM(HTMENU)) return false;
      // HTMENU rides in the low bits, which systemCommand masks away.
      SendMessage(hwnd, WM_SYSCOMMAND, SC_MOUSEMENU + WPARAM(HTMENU), lParam);
      return true;
    // Moving anywhere outside the bar clears the hot item.
    case WM_NCMOUSEMOVE: hotTrack(hwnd, wParam == WPARAM(HTMENU) ? barItemAt(hwnd, pointFrom(lParam)) : -1); return true;
    case WM_NCMOUSELEAVE: hotTrack(hwnd, -1); return true;
    case WM_SYSCOMMAND: return systemCommand(hwnd, wParam, lParam);
    case WM_SYSKEYDOWN: return systemKeyDown(hwnd, wParam, lParam);
    case WM_SYSKEYUP: return systemKeyUp(hwnd, wParam);
    case WM_SYSCHAR:
      pendingMenuKeyWindow() = 0;
      // Enter and Escape are never treated as mnemonics; any other Alt+character opens the bar
      // with that character.
      if (wParam != VK_RETURN && wParam != VK_ESCAPE) openBarByKey(hwnd, LPARAM(wParam));
      return true;
    case WM_KEYDOWN:
    // Plain keys cancel a pending Alt open but return false, so their normal handling still runs.
    case WM_CHAR: pendingMenuKeyWindow() = 0; return false;
    // Returns false so the rest of the window's teardown still runs.
    case WM_NCDESTROY: forgetMenuBarState(hwnd); return false;
  }
  return false;
}

bool pointInMenuBar(HWND hwnd, POINT screen) {
  const BarLayout layout = layoutMenuBar(hwnd);
  RECT window{};
  // A band with no height means the window has no bar, so nothing can be inside it.
  if (layout.band.height() <= 0 || !GetWindowRect(hwnd, &window)) return false;
  const POINT p{screen.x - window.left, screen.y - window.top};
  const RECT& b = layout.band;
  return p.x >= b.left && p.x < b.right && p.y >= b.top && p.y < b.bottom;
}

int menuBarBandHeight(HWND hwnd, int windowWidth) { return menuBarHeight(hwnd, windowWidth); }

void paintMenuBarFrame(HWND hwnd, HDC windowDc) { paintMenuBar(hwnd, windowDc); }

}  // namespace user::internal
