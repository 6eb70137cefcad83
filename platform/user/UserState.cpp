// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/user/internal/UserState.h"

#include "platform/user/SystemMetrics.h"

namespace user::internal {

UserState& state() {
  static UserState s;
  return s;
}

Window* findWindow(HWND hwnd) {
  if (hwnd == 0) return nullptr;
  auto& windows = state().windows;
  auto it = windows.find(hwnd);
  return it == windows.end() ? nullptr : it->second.get();
}

// The desktop has no class procedure of its own in the table; it is a plain window that covers the
// screen and parents every top-level window.
Window& desktopWindow() {
  UserState& s = state();
  if (Window* d = findWindow(s.desktop)) return *d;
  auto desktop = std::make_unique<Window>();
  desktop->handle = s.newHandle();
  desktop->style = WS_VISIBLE | WS_CLIPCHILDREN;
  const RECT screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  desktop->window = screen;
  desktop->client = screen;
  s.desktop = desktop->handle;
  Window& ref = *desktop;
  s.windows.emplace(desktop->handle, std::move(desktop));
  return ref;
}

bool isTopLevel(const Window& w) { return w.parent != 0 && w.parent == state().desktop; }

Window* topLevelOf(HWND hwnd) {
  Window* w = findWindow(hwnd);
  while (w && !isTopLevel(*w)) w = findWindow(w->parent);
  return w;
}

POINT clientOriginOnScreen(const Window& w) {
  POINT origin{w.client.left, w.client.top};
  for (const Window* p = findWindow(w.parent); p && p->handle != state().desktop; p = findWindow(p->parent)) {
    origin.x += p->client.left;
    origin.y += p->client.top;
  }
  return origin;
}

}  // namespace user::internal
