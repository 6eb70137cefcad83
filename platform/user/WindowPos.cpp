// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/user/WindowPos.h"

#include "platform/user/DisplayDriver.h"
#include "platform/user/Message.h"
#include "platform/user/Painting.h"
#include "platform/user/SystemMetrics.h"
#include "platform/user/SystemParameters.h"
#include "platform/user/Window.h"
#include "platform/user/internal/WindowInternals.h"

#include <algorithm>

namespace user {
namespace {

using internal::Window;

// Set in WM_WINDOWPOSCHANGED when the client area kept its size or place, as the platform does.
constexpr UINT SWP_NOCLIENTSIZE = 0x0800;
constexpr UINT SWP_NOCLIENTMOVE = 0x1000;

// Shifts all four edges by the same offset, so the rectangle keeps its size.
RECT offsetRect(RECT r, int dx, int dy) { return RECT{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy}; }

// Flags that state what the request does not change after all.
void fixupFlags(const Window& w, WINDOWPOS& pos) {
  // Negative sizes become 0. A show or hide request the window already satisfies is dropped.
  // NOSIZE, NOMOVE and NOZORDER are added when the request matches the current state; for example,
  // moving a window at (10,20) to (10,20) gains SWP_NOMOVE.
  pos.cx = std::max(pos.cx, 0);
  pos.cy = std::max(pos.cy, 0);
  const bool visible = w.style & WS_VISIBLE;
  if (visible) pos.flags &= ~SWP_SHOWWINDOW;
  else pos.flags &= ~SWP_HIDEWINDOW;
  if (w.window.width() == pos.cx && w.window.height() == pos.cy) pos.flags |= SWP_NOSIZE;
  if (w.window.left == pos.x && w.window.top == pos.y) pos.flags |= SWP_NOMOVE;
  if (pos.hwndInsertAfter == w.handle) pos.flags |= SWP_NOZORDER;
}

// The window is taken out of its parent's list and put back in. HWND_BOTTOM puts it at the end.
// HWND_TOP, HWND_TOPMOST and HWND_NOTOPMOST put it at the front, or just below the last topmost
// sibling if it is not topmost. A sibling handle puts it right below that sibling, and an unknown
// sibling puts it at the front. Only top-level windows change their topmost flag.
void restack(Window& w, HWND after) {
  Window* parent = internal::findWindow(w.parent);
  if (!parent) return;
  auto& list = parent->children;
  std::erase(list, w.handle);
  const bool topLevel = internal::isTopLevel(w);
  if (topLevel && after == HWND_TOPMOST) w.exStyle |= WS_EX_TOPMOST;
  if (topLevel && after == HWND_NOTOPMOST) w.exStyle &= ~WS_EX_TOPMOST;
  auto isTopmost = [](HWND h) {
    const Window* s = internal::findWindow(h);
    return s && (s->exStyle & WS_EX_TOPMOST);
  };
  auto pos = list.begin();
  if (after == HWND_BOTTOM) {
    pos = list.end();
  } else if (after == HWND_TOP || after == HWND_TOPMOST || after == HWND_NOTOPMOST) {
    // Windows that are not topmost stay below the topmost ones.
    if (!(w.exStyle & WS_EX_TOPMOST)) pos = std::find_if_not(list.begin(), list.end(), isTopmost);
  } else {
    auto sibling = std::find(list.begin(), list.end(), after);
    pos = sibling == list.end() ? list.begin() : sibling + 1;
  }
  list.insert(pos, w.handle);
}

// Asks the window for its client area within newWindow (both in the parent's client coordinates).
bool calcClient(HWND hwnd, WINDOWPOS& pos, const RECT& newWindow, RECT& newClient) {
  // rgrc[0] starts as the proposed window rectangle, and rgrc[1] and rgrc[2] hold the old window
  // and client rectangles. The procedure leaves the new client area in rgrc[0]. The answer is
  // false if the window was destroyed meanwhile.
  Window* w = internal::findWindow(hwnd);
  NCCALCSIZE_PARAMS params;
  params.rgrc[0] = newWindow;
  params.rgrc[1] = w->window;
  params.rgrc[2] = w->client;
  params.lppos = &pos;
  SendMessage(hwnd, WM_NCCALCSIZE, TRUE, LPARAM(&params));
  newClient = params.rgrc[0];
  return IsWindow(hwnd);
}

// Hiding also drops the focus when it is on this window or on one of its descendants.
void applyVisibility(Window& w, UINT flags) {
  if (flags & SWP_SHOWWINDOW) w.style |= WS_VISIBLE;
  if (flags & SWP_HIDEWINDOW) {
    w.style &= ~WS_VISIBLE;
    auto& s = internal::state();
    if (s.focus == w.handle || IsChild(w.handle, s.focus)) s.focus = 0;
  }
}

// Only top-level windows are reported to the display driver. A move or resize, a restack, and a
// show or hide are each reported separately.
void tellDriver(const Window& w, UINT flags) {
  if (!internal::isTopLevel(w)) return;
  DisplayDriver& driver = displayDriver();
  if ((flags & (SWP_NOMOVE | SWP_NOSIZE)) != (SWP_NOMOVE | SWP_NOSIZE)) driver.windowMoved(w.handle, w.window);
  if (!(flags & SWP_NOZORDER)) driver.windowRestacked(w.handle);
  if (flags & SWP_SHOWWINDOW) driver.windowShown(w.handle, true);
  if (flags & SWP_HIDEWINDOW) driver.windowShown(w.handle, false);
}

// Sent once at most, on the first show of a top-level window, since needSizeMove was set at
// creation. The kind follows the minimize or maximize style.
void sendSizeAndMoveIfOwed(HWND hwnd) {
  Window* w = internal::findWindow(hwnd);
  if (!w || !w->needSizeMove) return;
  w->needSizeMove = false;
  const WPARAM kind = (w->style & WS_MAXIMIZE) ? SIZE_MAXIMIZED : (w->style & WS_MINIMIZE) ? SIZE_MINIMIZED : SIZE_RESTORED;
  SendMessage(hwnd, WM_SIZE, kind, MAKELONG(WORD(w->client.width()), WORD(w->client.height())));
  if ((w = internal::findWindow(hwnd))) {
    SendMessage(hwnd, WM_MOVE, 0, MAKELONG(WORD(w->client.left), WORD(w->client.top)));
  }
}

// Where a maximized window goes: the work area, its frame outside the screen edges.
RECT maximizedRect(const Window& w) {
  // The area is the work area for a top-level window and the parent's client area for a child. It
  // is then widened by the non-client insets.
  RECT area{};
  if (internal::isTopLevel(w)) {
    SystemParametersInfo(SPI_GETWORKAREA, 0, &area, 0);
  } else if (const Window* parent = internal::findWindow(w.parent)) {
    area = RECT{0, 0, parent->client.width(), parent->client.height()};
  }
  const RECT in = internal::nonClientInsets(w.style & ~WS_MAXIMIZE, w.exStyle, false);
  return RECT{area.left - in.left, area.top - in.left, area.right + in.right, area.bottom + in.right};
}

// Applies the min/max/restore part of a ShowWindow command; the rectangle the window should take.
RECT placementFor(Window& w, int cmd) {
  // The restored rectangle is saved only when leaving the normal state, so a minimized window that
  // is then maximized still restores to its original place. Minimizing puts the window in the
  // bottom-left corner of the screen, sized from the minimized metrics. Any other command keeps
  // the current rectangle.
  const bool minOrMax = w.style & (WS_MINIMIZE | WS_MAXIMIZE);
  switch (cmd) {
    case SW_MAXIMIZE:
      if (!minOrMax) w.restored = w.window;
      w.style = (w.style & ~WS_MINIMIZE) | WS_MAXIMIZE;
      return maximizedRect(w);
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
    case SW_SHOWMINNOACTIVE: {
      if (!minOrMax) w.restored = w.window;
      w.style = (w.style & ~WS_MAXIMIZE) | WS_MINIMIZE;
      const int cy = GetSystemMetrics(SM_CYMINIMIZED);
      const int top = GetSystemMetrics(SM_CYSCREEN) - cy;
      return RECT{0, top, GetSystemMetrics(SM_CXMINIMIZED), top + cy};
    }
    case SW_RESTORE:
    case SW_SHOWNORMAL:
      if (minOrMax) {
        w.style &= ~(WS_MINIMIZE | WS_MAXIMIZE);
        return w.restored;
      }
      break;
  }
  return w.window;
}

// Only these commands make a top-level window active; the minimizing and hiding commands never do.
bool activates(int cmd) {
  return cmd == SW_SHOWNORMAL || cmd == SW_SHOW || cmd == SW_MAXIMIZE || cmd == SW_RESTORE;
}

}  // namespace

BOOL SetWindowPos(HWND hWnd, HWND hWndInsertAfter, int X, int Y, int cx, int cy, UINT uFlags) {
  // Missing coordinates are filled in from the window and needless flags are added.
  // WM_WINDOWPOSCHANGING may then edit the request. WM_NCCALCSIZE is asked only when the size or
  // the frame changes; otherwise the client area moves together with the window.
  Window* w = internal::findWindow(hWnd);
  if (!w || hWnd == internal::state().desktop) return FALSE;
  WINDOWPOS pos{hWnd, hWndInsertAfter, X, Y, cx, cy, uFlags};
  if (uFlags & SWP_NOMOVE) pos.x = w->window.left, pos.y = w->window.top;
  if (uFlags & SWP_NOSIZE) pos.cx = w->window.width(), pos.cy = w->window.height();
  fixupFlags(*w, pos);
  if (!(pos.flags & SWP_NOSENDCHANGING)) {
    SendMessage(hWnd, WM_WINDOWPOSCHANGING, 0, LPARAM(&pos));
    if (!(w = internal::findWindow(hWnd))) return FALSE;
  }
  // The flags are applied again because the procedure may have set SWP_NOMOVE or SWP_NOSIZE during
  // WM_WINDOWPOSCHANGING.
  if (pos.flags & SWP_NOMOVE) pos.x = w->window.left, pos.y = w->window.top;
  if (pos.flags & SWP_NOSIZE) pos.cx = w->window.width(), pos.cy = w->window.height();
  const RECT newWindow{pos.x, pos.y, pos.x + std::max(pos.cx, 0), pos.y + std::max(pos.cy, 0)};
  // For example, a window moved from left 10 to left 30 shifts its client area by 20 as well.
  RECT newClient = offsetRect(w->client, newWindow.left - w->window.left, newWindow.top - w->window.top);
  // This holds unless SWP_NOSIZE is set and SWP_FRAMECHANGED is not.
  if ((pos.flags & (SWP_FRAMECHANGED | SWP_NOSIZE)) != SWP_NOSIZE) {
    if (!calcClient(hWnd, pos, newWindow, newClient)) return FALSE;
    w = internal::findWindow(hWnd);
  }
  const RECT oldClient = w->client;
  const RECT oldWindow = w->window;
  const bool wasVisible = IsWindowVisible(hWnd);
  const bool leavesArea = (pos.flags & SWP_HIDEWINDOW) || newWindow != oldWindow;
  // A child's rectangles are kept in its parent's client coordinates, so its old area can be
  // invalidated in the parent directly. Top-level windows go to the driver instead.
  if (wasVisible && leavesArea && !internal::isTopLevel(*w)) {
    // The parent shows through where the child was.
    InvalidateRect(w->parent, &oldWindow, TRUE);
    w = internal::findWindow(hWnd);
  }
  w->window = newWindow;
  w->client = newClient;
  if (!(pos.flags & SWP_NOZORDER)) restack(*w, pos.hwndInsertAfter);
  applyVisibility(*w, pos.flags);
  if (newClient.width() == oldClient.width() && newClient.height() == oldClient.height()) pos.flags |= SWP_NOCLIENTSIZE;
  if (newClient.left == oldClient.left && newClient.top == oldClient.top) pos.flags |= SWP_NOCLIENTMOVE;
  // A repaint is owed when the window is shown, its frame changes, or it moves or is resized.
  const bool changedLook = (pos.flags & (SWP_SHOWWINDOW | SWP_FRAMECHANGED)) ||
                           (pos.flags & (SWP_NOSIZE | SWP_NOMOVE)) != (SWP_NOSIZE | SWP_NOMOVE);
  if (changedLook && !(pos.flags & SWP_NOREDRAW) && IsWindowVisible(hWnd)) internal::invalidateWholeWindow(*w);
  if (internal::isTopLevel(*w)) internal::attachSurface(*w);
  tellDriver(*w, pos.flags);
  SendMessage(hWnd, WM_WINDOWPOSCHANGED, 0, LPARAM(&pos));
  return TRUE;
}

BOOL MoveWindow(HWND hWnd, int X, int Y, int nWidth, int nHeight, BOOL bRepaint) {
  return SetWindowPos(hWnd, 0, X, Y, nWidth, nHeight, SWP_NOZORDER | SWP_NOACTIVATE | (bRepaint ? 0 : SWP_NOREDRAW));
}

// The answer is the previous visibility, not success or failure. placementFor has already changed
// the style, which adds SWP_FRAMECHANGED so that the client area is calculated again. HWND_TOP is
// passed, but SWP_NOZORDER keeps the stacking unchanged.
BOOL ShowWindow(HWND hWnd, int nCmdShow) {
  Window* w = internal::findWindow(hWnd);
  if (!w || hWnd == internal::state().desktop) return FALSE;
  const bool wasVisible = w->style & WS_VISIBLE;
  const bool show = nCmdShow != SW_HIDE;
  const DWORD oldStyle = w->style;
  const RECT target = placementFor(*w, nCmdShow);
  UINT flags = SWP_NOACTIVATE | SWP_NOZORDER | (show ? SWP_SHOWWINDOW : SWP_HIDEWINDOW);
  if (target == w->window) flags |= SWP_NOMOVE | SWP_NOSIZE;
  if (oldStyle != w->style) flags |= SWP_FRAMECHANGED;
  if (show != wasVisible) {
    SendMessage(hWnd, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
    // If WM_SHOWWINDOW destroyed the window, nothing further is done.
    if (!IsWindow(hWnd)) return wasVisible;
  }
  SetWindowPos(hWnd, HWND_TOP, target.left, target.top, target.width(), target.height(), flags);
  if (show) sendSizeAndMoveIfOwed(hWnd);
  if (activates(nCmdShow) && (w = internal::findWindow(hWnd)) && internal::isTopLevel(*w)) {
    internal::state().active = hWnd;
  }
  return wasVisible ? TRUE : FALSE;
}

BOOL IsIconic(HWND hWnd) {
  const Window* w = internal::findWindow(hWnd);
  return w && (w->style & WS_MINIMIZE) ? TRUE : FALSE;
}

BOOL IsZoomed(HWND hWnd) {
  const Window* w = internal::findWindow(hWnd);
  return w && (w->style & WS_MAXIMIZE) ? TRUE : FALSE;
}

BOOL GetWindowRect(HWND hWnd, RECT* lpRect) {
  const Window* w = internal::findWindow(hWnd);
  if (!w || !lpRect) return FALSE;
  if (hWnd == internal::state().desktop) {
    *lpRect = RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    return TRUE;
  }
  // The window rectangle is kept relative to the parent's client area, so it is shifted by the
  // client's screen origin minus the client's own offset. For example, a client at (4,24) whose
  // origin is at (104,124) on screen shifts a window edge at 0 to 100.
  const POINT origin = internal::clientOriginOnScreen(*w);
  *lpRect = offsetRect(w->window, origin.x - w->client.left, origin.y - w->client.top);
  return TRUE;
}

BOOL GetClientRect(HWND hWnd, RECT* lpRect) {
  const Window* w = internal::findWindow(hWnd);
  if (!w || !lpRect) return FALSE;
  if (hWnd == internal::state().desktop) return GetWindowRect(hWnd, lpRect);
  *lpRect = RECT{0, 0, w->client.width(), w->client.height()};
  return TRUE;
}

BOOL ClientToScreen(HWND hWnd, POINT* lpPoint) {
  const Window* w = internal::findWindow(hWnd);
  if (!w || !lpPoint) return FALSE;
  const POINT origin = internal::clientOriginOnScreen(*w);
  lpPoint->x += origin.x;
  lpPoint->y += origin.y;
  return TRUE;
}

BOOL ScreenToClient(HWND hWnd, POINT* lpPoint) {
  const Window* w = internal::findWindow(hWnd);
  if (!w || !lpPoint) return FALSE;
  const POINT origin = internal::clientOriginOnScreen(*w);
  lpPoint->x -= origin.x;
  lpPoint->y -= origin.y;
  return TRUE;
}

int MapWindowPoints(HWND hWndFrom, HWND hWndTo, POINT* lpPoints, UINT cPoints) {
  // A null handle stands for screen coordinates. The answer packs dx in its low word and dy in its
  // high word. For example, mapping from a client area at (100,50) on screen to one at (40,30)
  // adds 60 and 20 to each point. If either window is invalid, the answer is 0 and the points are
  // left untouched.
  POINT from{}, to{};
  if (hWndFrom && !ClientToScreen(hWndFrom, &from)) return 0;
  if (hWndTo && !ClientToScreen(hWndTo, &to)) return 0;
  const int dx = from.x - to.x;
  const int dy = from.y - to.y;
  for (UINT i = 0; lpPoints && i < cPoints; ++i) {
    lpPoints[i].x += dx;
    lpPoints[i].y += dy;
  }
  return MAKELONG(WORD(dx), WORD(dy));
}

}  // namespace user
