// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/user/Menu.h"
#include "platform/user/Message.h"

#include "platform/user/Painting.h"
#include "platform/user/SystemMetrics.h"
#include "platform/user/Window.h"
#include "platform/user/WindowPos.h"
#include "platform/user/internal/ClassTable.h"
#include "platform/user/internal/MenuDefProc.h"
#include "platform/user/internal/WindowInternals.h"

#include <cstring>

namespace user {
namespace {

using internal::Window;

// With wParam set, lParam is an NCCALCSIZE_PARAMS and only its first rectangle changes; otherwise
// it is a plain RECT. Example: window (0,0,200,100), insets of 4 and a 20-pixel menu band give
// client (4,24,196,96).
LRESULT calcClientArea(const Window& w, WPARAM wParam, LPARAM lParam) {
  RECT* r = wParam ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0] : reinterpret_cast<RECT*>(lParam);
  if (!r) return 0;
  const RECT in = internal::nonClientInsets(w.style, w.exStyle, false);
  // The menu bar's band is as high as its rows of items need at this width.
  const int menuBar = internal::menuBarBandHeight(w.handle, r->right - r->left);
  r->left += in.left;
  r->top += in.top + menuBar;
  r->right -= in.right;
  r->bottom -= in.bottom;
  // A window smaller than its frame gets an empty client area, never a negative one.
  if (r->right < r->left) r->right = r->left;
  if (r->bottom < r->top) r->bottom = r->top;
  return 0;
}

// Uses the client rectangle already stored for the window; each coordinate is cut to 16 bits for
// the packed lParam.
void sendMoveAndSize(HWND hwnd, const WINDOWPOS& pos) {
  constexpr UINT kNoClientSize = 0x0800;
  constexpr UINT kNoClientMove = 0x1000;
  const Window* w = internal::findWindow(hwnd);
  if (!w) return;
  const RECT client = w->client;
  const DWORD style = w->style;
  if (!(pos.flags & kNoClientMove)) SendMessage(hwnd, WM_MOVE, 0, MAKELONG(WORD(client.left), WORD(client.top)));
  if (!(pos.flags & kNoClientSize)) {
    // Maximized takes precedence over minimized when both style bits are set.
    const WPARAM kind = (style & WS_MAXIMIZE) ? SIZE_MAXIMIZED : (style & WS_MINIMIZE) ? SIZE_MINIMIZED : SIZE_RESTORED;
    SendMessage(hwnd, WM_SIZE, kind, MAKELONG(WORD(client.width()), WORD(client.height())));
  }
}

LRESULT hitTest(HWND hwnd, LPARAM lParam) {
  // The point is in screen coordinates as signed 16-bit halves, so positions left of or above the
  // primary screen stay negative.
  const POINT pt{LONG(short(LOWORD(ULONG_PTR(lParam)))), LONG(short(HIWORD(ULONG_PTR(lParam))))};
  RECT window;
  if (!GetWindowRect(hwnd, &window)) return HTNOWHERE;
  if (pt.x < window.left || pt.x >= window.right || pt.y < window.top || pt.y >= window.bottom) return HTNOWHERE;
  POINT local = pt;
  ScreenToClient(hwnd, &local);
  RECT client;
  GetClientRect(hwnd, &client);
  // Tests run in order: outside the window, client area, menu bar, caption (above the client), and
  // anything else is border.
  if (local.x >= 0 && local.y >= 0 && local.x < client.right && local.y < client.bottom) return HTCLIENT;
  const Window* w = internal::findWindow(hwnd);
  if (internal::pointInMenuBar(hwnd, pt)) return HTMENU;
  if ((w->style & WS_CAPTION) == WS_CAPTION && local.y < 0) return HTCAPTION;
  return HTBORDER;
}

// The frame's painting leaves the menu bar's items to the bar.
void paintMenuBand(HWND hwnd) {
  // The window DC spans the whole window, which the menu band needs since it lies outside the
  // client area.
  if (!GetMenu(hwnd)) return;
  const HDC hdc = GetWindowDC(hwnd);
  if (!hdc) return;
  internal::paintMenuBarFrame(hwnd, hdc);
  ReleaseDC(hwnd, hdc);
}

}  // namespace

LRESULT DefWindowProc(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
  Window* w = internal::findWindow(hWnd);
  if (!w) return 0;
  // Menu-related messages are tried first; when the menu handler claims one, its result is
  // returned and the switch is skipped.
  if (LRESULT menuResult = 0; internal::defMenuMessage(hWnd, Msg, wParam, lParam, menuResult)) return menuResult;
  switch (Msg) {
    case WM_NCCREATE: {
      const auto* cs = reinterpret_cast<const CREATESTRUCTA*>(lParam);
      if (cs && cs->lpszName) w->text = cs->lpszName;
      // TRUE lets window creation go on.
      return TRUE;
    }
    case WM_NCCALCSIZE: return calcClientArea(*w, wParam, lParam);
    case WM_NCHITTEST: return hitTest(hWnd, lParam);
    case WM_WINDOWPOSCHANGED:
      if (lParam) sendMoveAndSize(hWnd, *reinterpret_cast<const WINDOWPOS*>(lParam));
      return 0;
    case WM_SETTEXT:
      // A null lParam clears the text.
      w->text = lParam ? reinterpret_cast<LPCSTR>(lParam) : "";
      return TRUE;
    case WM_GETTEXT: return internal::copyText(w->text, reinterpret_cast<LPSTR>(lParam), int(wParam));
    case WM_GETTEXTLENGTH: return LRESULT(w->text.size());
    case WM_CLOSE: DestroyWindow(hWnd); return 0;
    case WM_NCPAINT: {
      const LRESULT result = internal::defaultPaintMessage(hWnd, Msg, wParam, lParam);
      // The frame is painted first so the bar's items end up drawn over its band.
      paintMenuBand(hWnd);
      return result;
    }
    case WM_PRINT: {
      const LRESULT result = internal::defaultPaintMessage(hWnd, Msg, wParam, lParam);
      // The caller's DC from wParam gets the bar only when non-client parts were asked for.
      if (lParam & PRF_NONCLIENT) internal::paintMenuBarFrame(hWnd, HDC(wParam));
      return result;
    }
    case WM_PAINT:
    case WM_ERASEBKGND:
    case WM_PRINTCLIENT: return internal::defaultPaintMessage(hWnd, Msg, wParam, lParam);
  }
  // Every other message is answered 0.
  return 0;
}

}  // namespace user
