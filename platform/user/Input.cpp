// SPDX-License-Identifier: GPL-3.0-or-later
// Input of the stand-in: the state of keys, buttons and the cursor, and turning the user's actions
// (fed by a display back end or a test) into posted messages for the right window.
#include "platform/user/Input.h"

#include "platform/user/DisplayDriver.h"
#include "platform/user/Message.h"
#include "platform/user/MenuTracking.h"
#include "platform/user/Window.h"
#include "platform/user/WindowClass.h"
#include "platform/user/WindowPos.h"
#include "platform/user/internal/UserState.h"
#include "platform/user/internal/WindowInternals.h"

#include <array>
#include <string_view>

namespace user {
namespace {

struct InputState {
  std::array<bool, 256> down{};
  POINT cursor;
  HWND capture = 0;
  HWND nonClientWindow = 0;  // the window whose frame the cursor was last over
};

InputState& input() {
  static InputState s;
  return s;
}

bool contains(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

HWND deepestChildAt(HWND parent, POINT screen) {
  const internal::Window* w = internal::findWindow(parent);
  if (!w) return parent;
  for (HWND child : w->children) {
    const internal::Window* c = internal::findWindow(child);
    RECT r{};
    if (!c || !(c->style & WS_VISIBLE) || (c->style & WS_DISABLED) || !GetWindowRect(child, &r)) continue;
    if (contains(r, screen)) return deepestChildAt(child, screen);
  }
  return parent;
}

void post(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  MSG m = internal::stampedMessage(hwnd, message, wParam, lParam);
  m.pt = input().cursor;
  internal::state().posted.push_back(m);
  displayDriver().messagesWaiting();
}

WPARAM mouseKeys() {
  const auto& d = input().down;
  return (d[VK_LBUTTON] ? MK_LBUTTON : 0) | (d[VK_RBUTTON] ? MK_RBUTTON : 0) | (d[VK_SHIFT] ? MK_SHIFT : 0) |
         (d[VK_CONTROL] ? MK_CONTROL : 0);
}

LPARAM packed(POINT p) { return MAKELONG(WORD(short(p.x)), WORD(short(p.y))); }

// Posts a mouse message to the window under the cursor (or the capture window): the client form
// inside its client area, the non-client form with the hit-test code elsewhere.
void postMouse(UINT clientMessage, UINT nonClientMessage) {
  InputState& s = input();
  const HWND target = s.capture ? s.capture : WindowFromPoint(s.cursor);
  if (!target) {
    // Nobody is under the cursor; a menu loop still sees where the user pointed.
    post(0, clientMessage, mouseKeys(), packed(s.cursor));
    return;
  }
  const LRESULT hit = s.capture ? HTCLIENT : SendMessage(target, WM_NCHITTEST, 0, packed(s.cursor));
  const HWND leaving = s.nonClientWindow;
  if (leaving && (leaving != target || hit == HTCLIENT) && IsWindow(leaving)) post(leaving, WM_NCMOUSELEAVE, 0, 0);
  s.nonClientWindow = hit == HTCLIENT ? 0 : target;
  if (hit == HTCLIENT) {
    POINT client = s.cursor;
    ScreenToClient(target, &client);
    post(target, clientMessage, mouseKeys(), packed(client));
  } else {
    post(target, nonClientMessage, WPARAM(hit), packed(s.cursor));
  }
}

bool isPopupMenuWindow(HWND hwnd) {
  char name[16] = {};
  GetClassName(hwnd, name, sizeof name);
  return std::string_view(name) == kPopupMenuClass;
}

// Keys go to the focus window, else the active window, else the topmost visible window that is not
// a popup menu.
HWND keyboardTarget() {
  const auto& st = internal::state();
  if (IsWindow(st.focus)) return st.focus;
  if (IsWindow(st.active)) return st.active;
  const internal::Window* desktop = internal::findWindow(GetDesktopWindow());
  for (HWND top : desktop->children) {
    if (IsWindowVisible(top) && !isPopupMenuWindow(top)) return top;
  }
  return 0;
}

// The character a key makes, as the platform's US keyboard layout would; 0 for none.
WPARAM characterOf(UINT vk, bool shift, bool control) {
  if (vk >= 'A' && vk <= 'Z') {
    if (control) return vk - 'A' + 1;
    return shift ? vk : vk - 'A' + 'a';
  }
  if (vk >= '0' && vk <= '9' && !control) return vk;
  switch (vk) {
    case VK_SPACE: return ' ';
    case VK_RETURN: return '\r';
    case VK_ESCAPE: return 0x1B;
    case VK_BACK: return 0x08;
    case VK_TAB: return '\t';
  }
  return 0;
}

}  // namespace

SHORT GetKeyState(int nVirtKey) {
  if (nVirtKey < 0 || nVirtKey > 255) return 0;
  return input().down[std::size_t(nVirtKey)] ? SHORT(0x8000) : 0;
}

BOOL GetCursorPos(POINT* lpPoint) {
  if (!lpPoint) return FALSE;
  *lpPoint = input().cursor;
  return TRUE;
}

HWND WindowFromPoint(POINT point) {
  const internal::Window* desktop = internal::findWindow(GetDesktopWindow());
  for (HWND top : desktop->children) {
    const internal::Window* w = internal::findWindow(top);
    RECT r{};
    if (!w || !(w->style & WS_VISIBLE) || !GetWindowRect(top, &r) || !contains(r, point)) continue;
    return deepestChildAt(top, point);
  }
  return 0;
}

HWND SetCapture(HWND hWnd) {
  const HWND previous = input().capture;
  input().capture = IsWindow(hWnd) ? hWnd : 0;
  return previous;
}

HWND GetCapture() {
  HWND& capture = input().capture;
  if (capture && !IsWindow(capture)) capture = 0;
  return capture;
}

BOOL ReleaseCapture() {
  input().capture = 0;
  return TRUE;
}

BOOL TranslateMessage(const MSG* lpMsg) {
  if (!lpMsg || (lpMsg->message != WM_KEYDOWN && lpMsg->message != WM_SYSKEYDOWN)) return FALSE;
  const auto& d = input().down;
  const WPARAM c = characterOf(UINT(lpMsg->wParam), d[VK_SHIFT], d[VK_CONTROL] && lpMsg->message == WM_KEYDOWN);
  if (!c) return FALSE;
  post(lpMsg->hwnd, lpMsg->message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR, c, lpMsg->lParam);
  return TRUE;
}

void InjectMouseMove(POINT screen) {
  input().cursor = screen;
  postMouse(WM_MOUSEMOVE, WM_NCMOUSEMOVE);
}

void InjectMouseButton(MouseButton button, KeyAction action, POINT screen) {
  if (!(input().cursor == screen)) InjectMouseMove(screen);
  const bool left = button == MouseButton::Left;
  const bool down = action == KeyAction::Down;
  input().down[left ? VK_LBUTTON : VK_RBUTTON] = down;
  constexpr UINT kNcRightDown = 0x00A4, kNcRightUp = 0x00A5;
  if (left) postMouse(down ? WM_LBUTTONDOWN : WM_LBUTTONUP, down ? WM_NCLBUTTONDOWN : WM_NCLBUTTONUP);
  else postMouse(down ? WM_RBUTTONDOWN : WM_RBUTTONUP, down ? kNcRightDown : kNcRightUp);
}

void InjectKey(UINT virtualKey, KeyAction action) {
  if (virtualKey > 255) return;
  auto& d = input().down;
  const bool down = action == KeyAction::Down;
  const bool wasDown = d[virtualKey];
  d[virtualKey] = down;
  const bool alt = d[VK_MENU] || virtualKey == VK_MENU;
  // Alt makes system keys, unless Ctrl is down too; F10 is always one.
  const bool system = virtualKey == VK_F10 || (alt && !d[VK_CONTROL]);
  LPARAM lParam = 1;
  if (alt) lParam |= LPARAM(1) << 29;
  if (wasDown) lParam |= LPARAM(1) << 30;
  if (!down) lParam |= (LPARAM(1) << 30) | (LPARAM(1) << 31);
  const UINT message = down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
  post(keyboardTarget(), message, virtualKey, lParam);
}

void InjectClick(POINT screen, MouseButton button) {
  InjectMouseButton(button, KeyAction::Down, screen);
  InjectMouseButton(button, KeyAction::Up, screen);
}

void InjectKeyPress(UINT virtualKey) {
  InjectKey(virtualKey, KeyAction::Down);
  InjectKey(virtualKey, KeyAction::Up);
}

void ResetInputState() { input() = InputState{}; }

}  // namespace user
