// SPDX-License-Identifier: GPL-3.0-or-later
// A window's menu bar: which menu it is, and asking for it to be laid out and drawn again.
#include "platform/user/Menu.h"

#include "platform/user/Painting.h"
#include "platform/user/WindowPos.h"
#include "platform/user/internal/UserState.h"

namespace user {

HMENU GetMenu(HWND hWnd) {
  const internal::Window* w = internal::findWindow(hWnd);
  return w && !(w->style & WS_CHILD) ? w->menu : 0;
}

BOOL SetMenu(HWND hWnd, HMENU hMenu) {
  internal::Window* w = internal::findWindow(hWnd);
  if (!w || (w->style & WS_CHILD) || hWnd == internal::state().desktop) return FALSE;
  if (hMenu && !IsMenu(hMenu)) return FALSE;
  w->menu = hMenu;
  SetWindowPos(hWnd, 0, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  return TRUE;
}

BOOL DrawMenuBar(HWND hWnd) {
  const internal::Window* w = internal::findWindow(hWnd);
  if (!w || (w->style & WS_CHILD) || !w->menu) return FALSE;
  // The bar's height may follow its items, so the frame is recalculated before it is drawn.
  SetWindowPos(hWnd, 0, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  return RedrawWindow(hWnd, nullptr, 0, RDW_FRAME | RDW_INVALIDATE);
}

}  // namespace user
