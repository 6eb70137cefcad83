// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Steps of the window manager that several of its files share.
#include "platform/user/internal/UserState.h"

namespace user::internal {

// Styles the platform adds or removes when a window is created or its styles are set.
DWORD normalizedExStyle(DWORD style, DWORD exStyle);
// Left, top, right and bottom thickness of the non-client area for these styles.
RECT nonClientInsets(DWORD style, DWORD exStyle, bool hasMenuBar);
bool hasMenuBar(const Window& w);

void killWindowTimers(HWND hwnd);
// A message as the queue holds it, with the time it was made.
MSG stampedMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Called as a window is created or goes away, for the painting side (backing surfaces).
void attachSurface(Window& w);
void releaseSurface(Window& w);
// Marks the whole window (frame and client) for repainting.
void invalidateWholeWindow(Window& w);

}  // namespace user::internal

namespace user::internal {
// The default procedure's answer to the painting messages (WM_PAINT, WM_NCPAINT, WM_ERASEBKGND,
// WM_PRINT, WM_PRINTCLIENT).
LRESULT defaultPaintMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
}  // namespace user::internal
