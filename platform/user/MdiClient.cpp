// SPDX-License-Identifier: GPL-3.0-or-later
// The system class "MDIClient": the window inside an MDI frame that holds the documents, keeps which
// of them is active, and puts menus into the frame's bar.
#include "platform/user/Mdi.h"
#include "platform/user/internal/MdiClient.h"

#include "platform/user/Menu.h"
#include "platform/user/Message.h"
#include "platform/user/Painting.h"
#include "platform/user/SystemColors.h"
#include "platform/user/SystemMetrics.h"
#include "platform/user/Window.h"
#include "platform/user/WindowClass.h"
#include "platform/user/WindowPos.h"
#include "platform/user/internal/UserState.h"

#include <algorithm>
#include <vector>

namespace user::internal {
namespace {

constexpr DWORD kChildStyles = WS_CHILD | WS_CLIPSIBLINGS | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME |
                               WS_MINIMIZEBOX | WS_MAXIMIZEBOX;

MdiClientData* dataOf(HWND client) {
  auto& clients = state().mdiClients;
  auto it = clients.find(client);
  return it == clients.end() ? nullptr : &it->second;
}

bool isMdiChild(HWND hwnd) {
  const Window* w = findWindow(hwnd);
  return w && (w->exStyle & WS_EX_MDICHILD);
}

// A child that can take the activation: shown and not on its way out.
bool canBeActive(HWND hwnd) {
  const Window* w = findWindow(hwnd);
  return w && (w->style & WS_VISIBLE) && !w->destroying;
}

// The client's MDI children in z-order, topmost first.
std::vector<HWND> childrenOf(HWND client) {
  std::vector<HWND> children;
  if (const Window* w = findWindow(client)) {
    for (HWND child : w->children)
      if (isMdiChild(child)) children.push_back(child);
  }
  return children;
}

// The visible child after (or before) `from` in z-order, going round; 0 when there is none but it.
HWND neighbourOf(HWND client, HWND from, bool next) {
  std::vector<HWND> children = childrenOf(client);
  if (!next) std::reverse(children.begin(), children.end());
  const auto at = std::find(children.begin(), children.end(), from);
  if (at == children.end()) return 0;
  const std::size_t start = std::size_t(at - children.begin());
  for (std::size_t step = 1; step < children.size(); ++step) {
    const HWND candidate = children[(start + step) % children.size()];
    if (canBeActive(candidate)) return candidate;
  }
  return 0;
}

void redrawFrame(HWND hwnd) {
  if (IsWindow(hwnd)) RedrawWindow(hwnd, nullptr, 0, RDW_FRAME | RDW_INVALIDATE);
}

// Children created without a place or size are laid out in a cascade, three quarters of the client.
RECT defaultChildRect(HWND client, const MDICREATESTRUCTA& cs) {
  RECT area;
  GetClientRect(client, &area);
  const int step = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME);
  const int n = int(childrenOf(client).size()) % 8;
  const int x = cs.x == CW_USEDEFAULT ? n * step : cs.x;
  const int y = cs.x == CW_USEDEFAULT ? n * step : cs.y;
  const int cx = cs.cx == CW_USEDEFAULT ? area.width() * 3 / 4 : cs.cx;
  const int cy = cs.cx == CW_USEDEFAULT ? area.height() * 3 / 4 : cs.cy;
  return RECT{x, y, x + cx, y + cy};
}

LRESULT createChild(HWND client, MDICREATESTRUCTA* cs) {
  MdiClientData* data = dataOf(client);
  if (!data || !cs) return 0;
  const DWORD clientStyle = DWORD(GetWindowLong(client, GWL_STYLE));
  DWORD style = cs->style | WS_CHILD;
  if (!(clientStyle & MDIS_ALLCHILDSTYLES)) style |= kChildStyles;
  const RECT r = defaultChildRect(client, *cs);
  const UINT id = data->idFirstChild + data->nextChildId++;
  const HWND child = CreateWindowEx(WS_EX_MDICHILD, cs->szClass, cs->szTitle, style & ~WS_VISIBLE, r.left, r.top,
                                    r.width(), r.height(), client, HMENU(id), HINSTANCE(cs->hOwner), cs);
  // Shown only now, so that the child is one of the client's when showing activates it.
  if (child && (style & WS_VISIBLE)) ShowWindow(child, SW_SHOW);
  return LRESULT(IsWindow(child) ? child : 0);
}

LRESULT destroyChild(HWND client, HWND child) {
  if (mdiClientOfChild(child) != client) return 0;
  passActivationOn(client, child);
  DestroyWindow(child);
  return 0;
}

LRESULT setMenu(HWND client, HMENU frameMenu, HMENU windowMenu) {
  MdiClientData* data = dataOf(client);
  const HWND frame = GetParent(client);
  if (!data || !frame) return 0;
  const HMENU old = GetMenu(frame);
  if (frameMenu && !IsMenu(frameMenu)) return 0;
  if (windowMenu && !IsMenu(windowMenu)) return 0;
  if (windowMenu) data->windowMenu = windowMenu;
  if (frameMenu && frameMenu != old) SetMenu(frame, frameMenu);
  return LRESULT(old);
}

LRESULT activateNeighbour(HWND client, HWND from, bool next) {
  if (!from) from = activeMdiChild(client);
  const HWND to = neighbourOf(client, from, next);
  if (!to) return 0;
  switchActiveMdiChild(client, to);
  // Going forward sends the child that was active to the back, so that the next step moves on.
  if (next) SetWindowPos(from, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  return 0;
}

LRESULT mdiClientProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_NCCREATE: {
      const auto* cs = reinterpret_cast<const CREATESTRUCTA*>(lParam);
      const auto* ccs = cs ? static_cast<const CLIENTCREATESTRUCT*>(cs->lpCreateParams) : nullptr;
      MdiClientData data;
      if (ccs) {
        data.windowMenu = ccs->hWindowMenu;
        data.idFirstChild = ccs->idFirstChild;
      }
      state().mdiClients[hwnd] = data;
      break;
    }
    case WM_MDICREATE: return createChild(hwnd, reinterpret_cast<MDICREATESTRUCTA*>(lParam));
    case WM_MDIDESTROY: return destroyChild(hwnd, HWND(wParam));
    case WM_MDIACTIVATE:
      if (mdiClientOfChild(HWND(wParam)) == hwnd) switchActiveMdiChild(hwnd, HWND(wParam));
      return 0;
    case WM_MDIGETACTIVE: {
      const HWND active = activeMdiChild(hwnd);
      if (lParam) *reinterpret_cast<BOOL*>(lParam) = (GetWindowLong(active, GWL_STYLE) & WS_MAXIMIZE) ? TRUE : FALSE;
      return LRESULT(active);
    }
    case WM_MDISETMENU: return setMenu(hwnd, HMENU(wParam), HMENU(lParam));
    case WM_MDIREFRESHMENU: return LRESULT(GetMenu(GetParent(hwnd)));
    case WM_MDINEXT: return activateNeighbour(hwnd, HWND(wParam), lParam == 0);
    case WM_SETFOCUS:
      if (const HWND active = activeMdiChild(hwnd)) SetFocus(active);
      return 0;
    case WM_NCDESTROY: state().mdiClients.erase(hwnd); break;
  }
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

}  // namespace

void registerMdiClientClass() {
  static const bool registered = [] {
    WNDCLASSEX wc;
    wc.lpfnWndProc = &mdiClientProc;
    wc.hbrBackground = HBRUSH(COLOR_APPWORKSPACE + 1);
    wc.lpszClassName = kMdiClientClass;
    return RegisterClassEx(&wc) != 0;
  }();
  (void)registered;
}

HWND mdiClientOfChild(HWND child) {
  const Window* w = findWindow(child);
  if (!w || !(w->exStyle & WS_EX_MDICHILD)) return 0;
  return dataOf(w->parent) ? w->parent : 0;
}

HWND activeMdiChild(HWND client) {
  const MdiClientData* data = dataOf(client);
  return data && IsWindow(data->active) ? data->active : 0;
}

void switchActiveMdiChild(HWND client, HWND child) {
  MdiClientData* data = dataOf(client);
  if (!data) return;
  const HWND previous = activeMdiChild(client);
  if (previous == child) return;
  // The child that loses the activation hears of it while it is still the active one.
  if (previous) {
    SendMessage(previous, WM_NCACTIVATE, FALSE, 0);
    SendMessage(previous, WM_MDIACTIVATE, WPARAM(previous), LPARAM(child));
    redrawFrame(previous);
  }
  if (!(data = dataOf(client))) return;
  data->active = IsWindow(child) ? child : 0;
  if (!data->active) return;
  SetWindowPos(child, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  SendMessage(child, WM_NCACTIVATE, TRUE, 0);
  // The keyboard follows the activation while the frame is the active window.
  const Window* frame = topLevelOf(client);
  const HWND focus = GetFocus();
  if (frame && state().active == frame->handle && focus != child && !IsChild(child, focus)) SetFocus(child);
  SendMessage(child, WM_MDIACTIVATE, WPARAM(previous), LPARAM(child));
  redrawFrame(child);
}

void passActivationOn(HWND client, HWND leaving) {
  if (activeMdiChild(client) != leaving) return;
  switchActiveMdiChild(client, neighbourOf(client, leaving, true));
}

}  // namespace user::internal
