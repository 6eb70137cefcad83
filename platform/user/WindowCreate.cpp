// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/user/Window.h"

#include "platform/user/DisplayDriver.h"
#include "platform/user/Menu.h"
#include "platform/user/Message.h"
#include "platform/user/SystemMetrics.h"
#include "platform/user/WindowPos.h"
#include "platform/user/internal/ClassTable.h"
#include "platform/user/internal/MdiClient.h"
#include "platform/user/internal/WindowInternals.h"

#include <algorithm>

namespace user {
namespace {

using internal::Window;

DWORD normalizedStyle(DWORD style) {
  // Overlapped windows always have a caption and clip their siblings.
  if (!(style & (WS_CHILD | WS_POPUP))) style |= WS_CLIPSIBLINGS | WS_CAPTION;
  return style;
}

// Only x and w are tested, so y and h passed alongside them are overwritten. For a top-level
// window on a 1024x768 screen, CW_USEDEFAULT gives position 64,64 and size 768x576. Children
// default to 0. Negative sizes clamp to an empty rectangle.
RECT initialRect(int x, int y, int w, int h, bool child) {
  if (!child) {
    const int cx = GetSystemMetrics(SM_CXSCREEN);
    const int cy = GetSystemMetrics(SM_CYSCREEN);
    if (x == CW_USEDEFAULT) x = y = cx / 16;
    if (w == CW_USEDEFAULT) {
      w = cx * 3 / 4;
      h = cy * 3 / 4;
    }
  } else {
    if (x == CW_USEDEFAULT) x = y = 0;
    if (w == CW_USEDEFAULT) w = h = 0;
  }
  return RECT{x, y, x + std::max(w, 0), y + std::max(h, 0)};
}

struct CreateRequest {
  DWORD exStyle;
  DWORD style;
  HWND parent;  // the parent of a child window, the owner of a top-level one
  HMENU menu;
  HINSTANCE instance;
};

// Puts the new window into the tables, with no message sent yet.
Window& registerWindow(const std::shared_ptr<internal::WindowClass>& cls, const CreateRequest& r,
                       LPCSTR name, const RECT& rect) {
  auto& s = internal::state();
  auto w = std::make_unique<Window>();
  w->handle = s.newHandle();
  w->cls = cls;
  // WS_VISIBLE is withheld even when it is asked for. CreateWindowEx shows the window through
  // ShowWindow only after the creation messages have succeeded.
  w->style = normalizedStyle(r.style) & ~WS_VISIBLE;
  w->exStyle = internal::normalizedExStyle(w->style, r.exStyle);
  w->proc = cls->proc;
  w->instance = r.instance;
  w->extra.assign(std::size_t(cls->wndExtra), 0);
  w->window = w->client = w->restored = rect;
  if (name) w->text = name;
  const bool child = r.style & WS_CHILD;
  // A top-level window hangs under the desktop. The handle it was given becomes its owner, through
  // that window's top-level window.
  w->parent = child ? r.parent : internal::desktopWindow().handle;
  if (!child && r.parent) {
    const Window* owner = internal::topLevelOf(r.parent);
    w->owner = owner ? owner->handle : 0;
  }
  // For a child window the menu argument is its identifier.
  if (child) w->id = r.menu;
  else w->menu = r.menu;
  // Top-level windows owe WM_SIZE and WM_MOVE until they are first shown. ShowWindow pays this off
  // through needSizeMove.
  w->needSizeMove = !child;
  ++cls->windowCount;
  Window& ref = *w;
  Window* parent = internal::findWindow(ref.parent);
  // The front of the children list is the top of the z-order, so a new window starts on top of its
  // siblings.
  parent->children.insert(parent->children.begin(), ref.handle);
  s.windows.emplace(ref.handle, std::move(w));
  if (!child) internal::attachSurface(ref);
  displayDriver().windowCreated(ref.handle);
  return ref;
}

// Only a child without WS_EX_NOPARENTNOTIFY notifies its parent. wParam packs the event in its low
// word and the child's identifier in its high word.
void notifyParent(HWND hwnd, UINT event) {
  Window* w = internal::findWindow(hwnd);
  if (!w || !(w->style & WS_CHILD) || (w->exStyle & WS_EX_NOPARENTNOTIFY)) return;
  SendMessage(w->parent, WM_PARENTNOTIFY, MAKELONG(WORD(event), WORD(w->id)), LPARAM(hwnd));
}

// The size and origin come from the client rectangle in parent coordinates, and WORD cuts each one
// to 16 bits.
void sendSizeAndMove(HWND hwnd) {
  Window* w = internal::findWindow(hwnd);
  if (!w) return;
  w->needSizeMove = false;
  const LPARAM size = MAKELONG(WORD(w->client.right - w->client.left), WORD(w->client.bottom - w->client.top));
  const LPARAM origin = MAKELONG(WORD(w->client.left), WORD(w->client.top));
  SendMessage(hwnd, WM_SIZE, SIZE_RESTORED, size);
  SendMessage(hwnd, WM_MOVE, 0, origin);
}

// The creation messages; false when the window refused to be created or went away meanwhile.
bool runCreationMessages(HWND hwnd, CREATESTRUCTA& cs) {
  // The window is checked after every message because a procedure may destroy it inside any of
  // them. WM_NCCALCSIZE works on a copy of the window rectangle, and what it leaves there becomes
  // the client area.
  if (!SendMessage(hwnd, WM_NCCREATE, 0, LPARAM(&cs)) || !IsWindow(hwnd)) return false;
  RECT rect = internal::findWindow(hwnd)->window;
  SendMessage(hwnd, WM_NCCALCSIZE, FALSE, LPARAM(&rect));
  Window* w = internal::findWindow(hwnd);
  if (!w) return false;
  w->client = rect;
  if (SendMessage(hwnd, WM_CREATE, 0, LPARAM(&cs)) == -1 || !IsWindow(hwnd)) return false;
  // Only children get WM_SIZE and WM_MOVE at creation. Top-level windows get them when they are
  // first shown.
  if (cs.style & WS_CHILD) sendSizeAndMove(hwnd);
  return IsWindow(hwnd);
}

// WM_NCDESTROY and removal from the tables, children first.
void releaseWindow(HWND hwnd) {
  // Children are released first, over a copy of the list, because each release erases itself from
  // its parent's list. After WM_NCDESTROY the window is looked up again in case the procedure
  // released it already.
  Window* w = internal::findWindow(hwnd);
  if (!w) return;
  const std::vector<HWND> children = w->children;
  for (HWND child : children) releaseWindow(child);
  internal::killWindowTimers(hwnd);
  SendMessage(hwnd, WM_NCDESTROY, 0, 0);
  w = internal::findWindow(hwnd);
  if (!w) return;
  auto& s = internal::state();
  if (Window* parent = internal::findWindow(w->parent)) std::erase(parent->children, hwnd);
  if (s.focus == hwnd) s.focus = 0;
  if (s.active == hwnd) s.active = 0;
  if (w->menu && !(w->style & WS_CHILD)) DestroyMenu(w->menu);
  internal::releaseSurface(*w);
  // This lowers the class's count, so UnregisterClass can succeed once the class's last window is
  // gone.
  --w->cls->windowCount;
  displayDriver().windowDestroyed(hwnd);
  s.windows.erase(hwnd);
}

// destroying is set before WM_DESTROY. A DestroyWindow call made again during this then returns
// TRUE at once, and CreateWindowEx refuses to make children under the window. Parents get
// WM_DESTROY before their children.
void sendDestroy(HWND hwnd) {
  Window* w = internal::findWindow(hwnd);
  if (!w) return;
  w->destroying = true;
  SendMessage(hwnd, WM_DESTROY, 0, 0);
  w = internal::findWindow(hwnd);
  if (!w) return;
  const std::vector<HWND> children = w->children;
  for (HWND child : children) sendDestroy(child);
}

// Owned windows are collected first because DestroyWindow changes the window table, which must not
// happen while it is being walked. Windows already being destroyed are skipped.
void destroyOwnedWindows(HWND owner) {
  std::vector<HWND> owned;
  for (const auto& [handle, w] : internal::state().windows) {
    if (w->owner == owner && !w->destroying) owned.push_back(handle);
  }
  for (HWND h : owned) DestroyWindow(h);
}

}  // namespace

HWND CreateWindowEx(DWORD dwExStyle, LPCSTR lpClassName, LPCSTR lpWindowName, DWORD dwStyle, int X,
                    int Y, int nWidth, int nHeight, HWND hWndParent, HMENU hMenu, HINSTANCE hInstance,
                    void* lpParam) {
  internal::registerMdiClientClass();
  auto cls = internal::findClass(lpClassName);
  if (!cls) return 0;
  const bool child = dwStyle & WS_CHILD;
  // A parent that is being destroyed cannot take new children.
  if (child && (!IsWindow(hWndParent) || internal::findWindow(hWndParent)->destroying)) return 0;
  if (!child && hMenu && !IsMenu(hMenu)) return 0;
  const RECT rect = initialRect(X, Y, nWidth, nHeight, child);
  const CreateRequest request{dwExStyle, dwStyle, hWndParent, hMenu, hInstance};
  Window& w = registerWindow(cls, request, lpWindowName, rect);
  const HWND hwnd = w.handle;
  CREATESTRUCTA cs;
  cs.lpCreateParams = lpParam;
  cs.hInstance = hInstance;
  cs.hMenu = hMenu;
  cs.hwndParent = hWndParent;
  cs.cx = rect.right - rect.left;
  cs.cy = rect.bottom - rect.top;
  cs.x = rect.left;
  cs.y = rect.top;
  // The style in CREATESTRUCT carries WS_VISIBLE when it was asked for, even though the window
  // does not have it yet.
  cs.style = LONG(w.style | (dwStyle & WS_VISIBLE));
  cs.lpszName = lpWindowName;
  cs.lpszClass = lpClassName;
  cs.dwExStyle = w.exStyle;
  if (!runCreationMessages(hwnd, cs)) {
    // The window is released only if the procedure has not destroyed it already. It then gets
    // WM_NCDESTROY but never WM_DESTROY.
    if (IsWindow(hwnd)) {
      // A menu given to a window that failed to appear stays the caller's.
      if (Window* failed = internal::findWindow(hwnd)) failed->menu = 0;
      releaseWindow(hwnd);
    }
    return 0;
  }
  notifyParent(hwnd, WM_CREATE);
  if (IsWindow(hwnd) && (dwStyle & WS_VISIBLE)) ShowWindow(hwnd, SW_SHOW);
  return IsWindow(hwnd) ? hwnd : 0;
}

BOOL DestroyWindow(HWND hWnd) {
  Window* w = internal::findWindow(hWnd);
  // The desktop cannot be destroyed. A repeated call during destruction answers TRUE without doing
  // anything again.
  if (!w || hWnd == internal::state().desktop) return FALSE;
  if (w->destroying) return TRUE;
  notifyParent(hWnd, WM_DESTROY);
  // The steps run in this order: hide, destroy owned windows, send WM_DESTROY from the top down,
  // then send WM_NCDESTROY from the bottom up.
  if (IsWindowVisible(hWnd)) {
    SetWindowPos(hWnd, 0, 0, 0, 0, 0,
                 SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  destroyOwnedWindows(hWnd);
  sendDestroy(hWnd);
  releaseWindow(hWnd);
  return TRUE;
}

std::size_t CountLiveWindows() {
  const auto& s = internal::state();
  // The desktop sits in the table once it exists, so it is subtracted. With the desktop and two
  // windows alive, the answer is 2.
  return s.windows.size() - (s.windows.count(s.desktop) ? 1 : 0);
}

}  // namespace user
