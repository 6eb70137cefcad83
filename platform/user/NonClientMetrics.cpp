// SPDX-License-Identifier: GPL-3.0-or-later
// How thick a window's frame is, from its styles and the system metrics.
#include "platform/user/SystemMetrics.h"
#include "platform/user/WindowPos.h"
#include "platform/user/internal/WindowInternals.h"

namespace user::internal {
namespace {

bool hasThickFrame(DWORD style) { return style & WS_THICKFRAME; }
bool hasDialogFrame(DWORD style, DWORD exStyle) {
  return (exStyle & WS_EX_DLGMODALFRAME) || (style & WS_DLGFRAME);
}
bool hasThinFrame(DWORD style) { return style & WS_BORDER; }

// This adds dx to both left and right and dy to both top and bottom, so the result holds the
// border width of each side, not a moved rectangle.
void thicken(RECT& r, int dx, int dy) {
  r.left += dx;
  r.right += dx;
  r.top += dy;
  r.bottom += dy;
}

}  // namespace

DWORD normalizedExStyle(DWORD style, DWORD exStyle) {
  // WS_EX_WINDOWEDGE is set for thick, dialog or modal-dialog frames without a static edge and
  // cleared in every other case, whatever the caller passed.
  const bool edge = !(exStyle & WS_EX_STATICEDGE) &&
                    ((exStyle & WS_EX_DLGMODALFRAME) || (style & (WS_THICKFRAME | WS_DLGFRAME)));
  return edge ? exStyle | WS_EX_WINDOWEDGE : exStyle & ~WS_EX_WINDOWEDGE;
}

RECT nonClientInsets(DWORD style, DWORD exStyle, bool menuBar) {
  RECT r{};
  if (style & WS_MINIMIZE) return r;
  // Only one frame counts, thick before dialog before thin, while the edges below add on top of
  // it.
  if (hasThickFrame(style)) {
    thicken(r, GetSystemMetrics(SM_CXFRAME), GetSystemMetrics(SM_CYFRAME));
  } else if (hasDialogFrame(style, exStyle)) {
    thicken(r, GetSystemMetrics(SM_CXDLGFRAME), GetSystemMetrics(SM_CYDLGFRAME));
  } else if (hasThinFrame(style)) {
    thicken(r, GetSystemMetrics(SM_CXBORDER), GetSystemMetrics(SM_CYBORDER));
  }
  if (exStyle & WS_EX_CLIENTEDGE) thicken(r, GetSystemMetrics(SM_CXEDGE), GetSystemMetrics(SM_CYEDGE));
  if (exStyle & WS_EX_STATICEDGE) thicken(r, GetSystemMetrics(SM_CXBORDER), GetSystemMetrics(SM_CYBORDER));
  // WS_CAPTION holds both WS_BORDER and WS_DLGFRAME, so a captioned window without a thick frame
  // gets the dialog frame above plus the caption height.
  if ((style & WS_CAPTION) == WS_CAPTION) {
    r.top += GetSystemMetrics((exStyle & WS_EX_TOOLWINDOW) ? SM_CYSMCAPTION : SM_CYCAPTION);
  }
  if (menuBar) r.top += GetSystemMetrics(SM_CYMENU);
  return r;
}

bool hasMenuBar(const Window& w) { return !(w.style & WS_CHILD) && w.menu != 0; }

}  // namespace user::internal

namespace user {

BOOL AdjustWindowRectEx(RECT* lpRect, DWORD dwStyle, BOOL bMenu, DWORD dwExStyle) {
  if (!lpRect) return FALSE;
  // Example: client 0,0,100,50 with WS_BORDER alone and one-pixel borders gives -1,-1,101,51. A
  // child window never counts a menu bar.
  const RECT in = internal::nonClientInsets(dwStyle, internal::normalizedExStyle(dwStyle, dwExStyle),
                                            bMenu && !(dwStyle & WS_CHILD));
  lpRect->left -= in.left;
  lpRect->top -= in.top;
  lpRect->right += in.right;
  lpRect->bottom += in.bottom;
  return TRUE;
}

}  // namespace user
