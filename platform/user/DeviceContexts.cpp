// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/user/Painting.h"

#include "platform/user/DisplayDriver.h"
#include "platform/user/Message.h"
#include "platform/user/Window.h"
#include "platform/user/WindowPos.h"
#include "platform/user/internal/WindowInternals.h"

#include "platform/gdi/Bitmaps.h"
#include "platform/gdi/Dc.h"
#include "platform/gdi/Objects.h"
#include "platform/gdi/ScreenDevice.h"
#include "platform/gdi/SurfaceDC.h"

#include <algorithm>
#include <vector>

namespace user {
namespace {

using internal::Window;

// An empty overlap collapses to zero width or height rather than going negative: (0,0,10,10) and
// (20,0,30,10) give (20,0,20,10).
RECT intersect(const RECT& a, const RECT& b) {
  RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
  if (r.right < r.left) r.right = r.left;
  if (r.bottom < r.top) r.bottom = r.top;
  return r;
}

RECT offset(RECT r, POINT by) { return RECT{r.left + by.x, r.top + by.y, r.right + by.x, r.bottom + by.y}; }

// Where a window's rectangle (window or client) lies on its top-level window's surface.
struct SurfacePlace {
  HWND topLevel = 0;
  POINT origin;  // surface position of the rectangle's top-left corner
  RECT visible;  // surface pixels the window may draw on
  std::vector<RECT> covered;  // surface pixels inside `visible` that other windows cover
};

// An unknown window counts as hidden.
bool shown(HWND hwnd) {
  const Window* w = internal::findWindow(hwnd);
  return w && (w->style & WS_VISIBLE);
}

// What overlapping windows take from a window's drawing: the siblings above it (and above each of its
// ancestors) that clip siblings, and its own children when it clips them.
std::vector<RECT> coveredOnScreen(const Window& w) {
  std::vector<RECT> covered;
  auto addWindow = [&](HWND hwnd) {
    RECT r;
    if (shown(hwnd) && GetWindowRect(hwnd, &r)) covered.push_back(r);
  };
  if (w.style & WS_CLIPCHILDREN) {
    for (HWND child : w.children) addWindow(child);
  }
  // Walks from the window up to its top-level ancestor; a parent's children are listed topmost
  // first, so only those before the current window cover it. Rectangles stay in screen
  // coordinates.
  for (const Window* a = &w; a && !internal::isTopLevel(*a); a = internal::findWindow(a->parent)) {
    if (!(a->style & WS_CLIPSIBLINGS)) continue;
    const Window* parent = internal::findWindow(a->parent);
    if (!parent) break;
    for (HWND sibling : parent->children) {
      if (sibling == a->handle) break;  // the rest lie below
      addWindow(sibling);
    }
  }
  return covered;
}

// Surface coordinates are relative to the top-level window's corner. Example: top-level at screen
// (100,50), client at screen (130,90) sized 40×20 gives origin (30,40) and visible (30,40,70,60)
// before clipping.
SurfacePlace placeOnSurface(const Window& w, bool wholeWindow) {
  Window* top = internal::topLevelOf(w.handle);
  RECT topOnScreen;
  GetWindowRect(top->handle, &topOnScreen);
  RECT own;
  if (wholeWindow) {
    GetWindowRect(w.handle, &own);
  } else {
    POINT o{0, 0};
    ClientToScreen(w.handle, &o);
    own = RECT{o.x, o.y, o.x + w.client.width(), o.y + w.client.height()};
  }
  const POINT toSurface{-topOnScreen.left, -topOnScreen.top};
  SurfacePlace place{top->handle, POINT{own.left + toSurface.x, own.top + toSurface.y}, offset(own, toSurface), {}};
  place.visible = intersect(place.visible, RECT{0, 0, topOnScreen.width(), topOnScreen.height()});
  // Each ancestor shows its children only inside its client area.
  for (const Window* a = internal::findWindow(w.parent); a && a->handle != top->parent; a = internal::findWindow(a->parent)) {
    POINT o{0, 0};
    ClientToScreen(a->handle, &o);
    const RECT client{o.x, o.y, o.x + a->client.width(), o.y + a->client.height()};
    place.visible = intersect(place.visible, offset(client, toSurface));
  }
  for (const RECT& r : coveredOnScreen(w)) place.covered.push_back(offset(r, toSurface));
  return place;
}

// Each DC is recorded with its window so ReleaseDC and WindowFromDC can find it; a screen DC is
// recorded with no top-level, which later sends it to ReleaseScreenDC.
HDC handOut(const Window& w, bool wholeWindow) {
  if (w.handle == internal::state().desktop) {
    const HDC screen = gdi::CreateScreenDC();
    if (screen) internal::state().dcs[screen] = internal::WindowDc{w.handle, 0, {}};
    return screen;
  }
  const SurfacePlace place = placeOnSurface(w, wholeWindow);
  const Window* top = internal::findWindow(place.topLevel);
  // A top-level window without a surface bitmap gets no DC.
  if (!top || !top->surface) return 0;
  const HDC hdc = gdi::CreateSurfaceDC(top->surface, place.visible, place.origin, place.covered);
  if (hdc) internal::state().dcs[hdc] = internal::WindowDc{w.handle, place.topLevel, place.visible};
  return hdc;
}

}  // namespace

namespace internal {

void attachSurface(Window& w) {
  // Sizes are at least 1×1, so a zero-sized window still has a bitmap.
  const int width = std::max<LONG>(w.window.width(), 1);
  const int height = std::max<LONG>(w.window.height(), 1);
  gdi::BITMAP current{};
  // A bitmap of the right size is kept with its pixels; any other size is replaced by a new 32-bit
  // bitmap whose contents start fresh.
  if (w.surface && gdi::GetObject(w.surface, sizeof current, &current) &&
      current.bmWidth == width && current.bmHeight == height) {
    return;
  }
  releaseSurface(w);
  w.surface = gdi::CreateBitmap(width, height, 1, 32, nullptr);
}

void releaseSurface(Window& w) {
  if (w.surface) gdi::DeleteObject(w.surface);
  // Reset so a second release deletes nothing.
  w.surface = 0;
}

}  // namespace internal

// A null window means the desktop, which is handed a screen DC.
HDC GetDC(HWND hWnd) {
  const Window* w = internal::findWindow(hWnd ? hWnd : GetDesktopWindow());
  return w ? handOut(*w, false) : 0;
}

HDC GetWindowDC(HWND hWnd) {
  const Window* w = internal::findWindow(hWnd ? hWnd : GetDesktopWindow());
  return w ? handOut(*w, true) : 0;
}

// The window argument is not used; the DC alone finds its record, and an unknown DC answers 0.
int ReleaseDC(HWND, HDC hDC) {
  auto& dcs = internal::state().dcs;
  auto it = dcs.find(hDC);
  if (it == dcs.end()) return 0;
  // The record is copied before erasing because its fields are needed after the entry goes.
  const internal::WindowDc record = it->second;
  dcs.erase(it);
  if (!record.topLevel) return gdi::ReleaseScreenDC(hDC);
  gdi::DeleteDC(hDC);
  // The display driver learns which area of the top-level's surface may have changed, only while
  // that window still exists.
  if (IsWindow(record.topLevel)) displayDriver().surfaceChanged(record.topLevel, record.area);
  return 1;
}

HWND WindowFromDC(HDC hDC) {
  const auto& dcs = internal::state().dcs;
  auto it = dcs.find(hDC);
  return it == dcs.end() ? 0 : it->second.hwnd;
}

HDC BeginPaint(HWND hWnd, PAINTSTRUCT* lpPaint) {
  Window* w = internal::findWindow(hWnd);
  if (!w || !lpPaint) return 0;
  // The frame is painted before the client, and the window is looked up again since the WM_NCPAINT
  // handler may destroy it.
  if (w->ncPaintNeeded) {
    w->ncPaintNeeded = false;
    SendMessage(hWnd, WM_NCPAINT, 1, 0);
    if (!(w = internal::findWindow(hWnd))) return 0;
  }
  const RECT update = w->hasUpdate ? w->update : RECT{};
  const bool erase = w->eraseNeeded;
  // The flags are cleared before painting starts, so a new invalidation during the paint is kept
  // for the next one.
  w->hasUpdate = w->eraseNeeded = false;
  const HDC hdc = GetDC(hWnd);
  if (!hdc) return 0;
  // Without a pending update the rectangle is empty, and so is the clip.
  gdi::IntersectClipRect(hdc, update.left, update.top, update.right, update.bottom);
  *lpPaint = PAINTSTRUCT{};
  lpPaint->hdc = hdc;
  lpPaint->rcPaint = update;
  // fErase is TRUE only when an erase was due and WM_ERASEBKGND answered 0.
  lpPaint->fErase = erase && !SendMessage(hWnd, WM_ERASEBKGND, WPARAM(hdc), 0) ? TRUE : FALSE;
  return hdc;
}

BOOL EndPaint(HWND hWnd, const PAINTSTRUCT* lpPaint) {
  if (!lpPaint) return FALSE;
  // Releases the DC that BeginPaint took, which reports the changed area to the display driver.
  ReleaseDC(hWnd, lpPaint->hdc);
  return TRUE;
}

// Only top-level windows own a surface; child windows answer 0.
HBITMAP GetWindowSurface(HWND hWnd) {
  const Window* w = internal::findWindow(hWnd);
  return w && internal::isTopLevel(*w) ? w->surface : 0;
}

}  // namespace user
