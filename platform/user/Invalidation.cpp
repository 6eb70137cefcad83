// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/user/Painting.h"

#include "platform/user/DisplayDriver.h"
#include "platform/user/Message.h"
#include "platform/user/Window.h"
#include "platform/user/internal/WindowInternals.h"

#include <algorithm>

namespace user {
namespace {

using internal::Window;

// In client coordinates the origin is the client's top-left, so a 200x100 client gives
// {0,0,200,100}.
RECT clientArea(const Window& w) { return RECT{0, 0, w.client.width(), w.client.height()}; }

RECT intersect(const RECT& a, const RECT& b) {
  return RECT{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
              std::min(a.bottom, b.bottom)};
}

// Also true for the inverted rectangle that intersect yields when its inputs do not overlap, for
// example {10,0,5,5}.
bool isEmpty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

// This is a bounding box, not a true union: {0,0,10,10} and {20,20,30,30} give {0,0,30,30}, which
// covers pixels that neither rectangle had.
RECT unite(const RECT& a, const RECT& b) {
  return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
              std::max(a.bottom, b.bottom)};
}

// The message loop hands out WM_PAINT for it; a back end with its own event loop runs that soon.
void needsFramePaint(Window& w) {
  // ncPaintNeeded alone makes paintNow send WM_PAINT, even when the client has no update.
  w.ncPaintNeeded = true;
  displayDriver().messagesWaiting();
}

void addUpdate(Window& w, const RECT* rect, bool erase) {
  // Clipped to the client area; an area wholly outside it adds nothing and sends no wake-up.
  const RECT area = rect ? intersect(*rect, clientArea(w)) : clientArea(w);
  if (isEmpty(area)) return;
  w.update = w.hasUpdate ? unite(w.update, area) : area;
  w.hasUpdate = true;
  // Once any invalidation asks for erasing, the request stays until it is validated or painted.
  w.eraseNeeded = w.eraseNeeded || erase;
  displayDriver().messagesWaiting();
}

// Walks depth-first; a child whose handle no longer resolves is skipped together with its subtree.
void forEachDescendant(Window& w, void (*action)(Window&)) {
  for (HWND child : w.children) {
    if (Window* c = internal::findWindow(child)) {
      action(*c);
      forEachDescendant(*c, action);
    }
  }
}

void markWhole(Window& w) {
  needsFramePaint(w);
  addUpdate(w, nullptr, true);
}

void clearUpdate(Window& w) {
  w.hasUpdate = w.eraseNeeded = w.ncPaintNeeded = false;
}

void paintNow(HWND hwnd) {
  const Window* w = internal::findWindow(hwnd);
  if (!w || !IsWindowVisible(hwnd)) return;
  if (w->hasUpdate || w->ncPaintNeeded) {
    SendMessage(hwnd, WM_PAINT, 0, 0);
    // Looked up again because the WM_PAINT handler may have destroyed the window; the whole update
    // is then cleared, whatever the handler validated.
    if (Window* again = internal::findWindow(hwnd)) clearUpdate(*again);
  }
  // Children are painted even when the parent itself had nothing to paint.
  if (const Window* after = internal::findWindow(hwnd)) {
    // Copied because painting a child may create or destroy windows and so change this list.
    const std::vector<HWND> children = after->children;
    for (HWND child : children) paintNow(child);
  }
}

}  // namespace

namespace internal {

// Marks the frame and the whole client of w and of every descendant, with erasing.
void invalidateWholeWindow(Window& w) {
  markWhole(w);
  forEachDescendant(w, markWhole);
}

}  // namespace internal

BOOL InvalidateRect(HWND hWnd, const RECT* lpRect, BOOL bErase) {
  if (hWnd == 0) {
    // A null handle invalidates the whole client of every window except the desktop.
    for (auto& [handle, w] : internal::state().windows) {
      if (handle != internal::state().desktop) addUpdate(*w, nullptr, bErase);
    }
    return TRUE;
  }
  Window* w = internal::findWindow(hWnd);
  if (!w) return FALSE;
  addUpdate(*w, lpRect, bErase);
  return TRUE;
}

BOOL ValidateRect(HWND hWnd, const RECT* lpRect) {
  Window* w = internal::findWindow(hWnd);
  if (!w) return FALSE;
  // The update area is kept as one rectangle: validating part of it keeps the rest.
  if (!lpRect || (w->hasUpdate && intersect(*lpRect, w->update) == w->update)) {
    w->hasUpdate = false;
    w->eraseNeeded = false;
  }
  return TRUE;
}

BOOL GetUpdateRect(HWND hWnd, RECT* lpRect, BOOL bErase) {
  const Window* w = internal::findWindow(hWnd);
  if (!w) return FALSE;
  if (lpRect) *lpRect = w->hasUpdate ? w->update : RECT{};
  // Taken before erasing because WM_ERASEBKGND may change the update state; the result reports
  // what was pending on entry.
  const bool pending = w->hasUpdate;
  if (bErase && w->hasUpdate && w->eraseNeeded) {
    const HDC hdc = GetDC(hWnd);
    // eraseNeeded is cleared only when the handler answers nonzero.
    if (hdc && SendMessage(hWnd, WM_ERASEBKGND, WPARAM(hdc), 0)) {
      if (Window* again = internal::findWindow(hWnd)) again->eraseNeeded = false;
    }
    ReleaseDC(hWnd, hdc);
  }
  return pending ? TRUE : FALSE;
}

BOOL UpdateWindow(HWND hWnd) {
  if (!IsWindow(hWnd)) return FALSE;
  paintNow(hWnd);
  return TRUE;
}

BOOL RedrawWindow(HWND hWnd, const RECT* lprcUpdate, HRGN, UINT flags) {
  // A null handle means the desktop, so together with RDW_ALLCHILDREN every window is reached.
  if (!hWnd) hWnd = GetDesktopWindow();
  Window* w = internal::findWindow(hWnd);
  if (!w) return FALSE;
  auto apply = [flags, lprcUpdate](Window& target, bool isRoot) {
    // Only the root gets the caller's rectangle; descendants are invalidated whole, in their own
    // client coordinates.
    if (flags & RDW_INVALIDATE) addUpdate(target, isRoot ? lprcUpdate : nullptr, flags & RDW_ERASE);
    if (flags & RDW_FRAME) needsFramePaint(target);
    // Applied after invalidation, so RDW_INVALIDATE together with RDW_VALIDATE leaves nothing
    // pending, frame included.
    if (flags & RDW_VALIDATE) clearUpdate(target);
  };
  apply(*w, true);
  if (flags & RDW_ALLCHILDREN) {
    // Visits every descendant through an explicit stack; a handle that no longer resolves is
    // skipped.
    std::vector<HWND> pending = w->children;
    while (!pending.empty()) {
      Window* c = internal::findWindow(pending.back());
      pending.pop_back();
      if (!c) continue;
      apply(*c, false);
      pending.insert(pending.end(), c->children.begin(), c->children.end());
    }
  }
  // RDW_ERASENOW is treated like RDW_UPDATENOW: either one sends WM_PAINT at once down the whole
  // subtree.
  if (flags & (RDW_UPDATENOW | RDW_ERASENOW)) paintNow(hWnd);
  return TRUE;
}

}  // namespace user
