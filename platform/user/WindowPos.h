// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where windows are and whether they show: SetWindowPos with the platform's message sequence
// (WM_WINDOWPOSCHANGING, WM_NCCALCSIZE when the size or the frame changes, WM_WINDOWPOSCHANGED and,
// from the default procedure, WM_MOVE and WM_SIZE), ShowWindow with WM_SHOWWINDOW, rectangles and
// coordinate mapping.
#include "platform/user/WindowTypes.h"

namespace user {

BOOL SetWindowPos(HWND hWnd, HWND hWndInsertAfter, int X, int Y, int cx, int cy, UINT uFlags);
BOOL MoveWindow(HWND hWnd, int X, int Y, int nWidth, int nHeight, BOOL bRepaint);
// Answers whether the window was visible before.
BOOL ShowWindow(HWND hWnd, int nCmdShow);
BOOL IsIconic(HWND hWnd);
BOOL IsZoomed(HWND hWnd);

// Screen coordinates.
BOOL GetWindowRect(HWND hWnd, RECT* lpRect);
// Client coordinates: always (0, 0) at the top left.
BOOL GetClientRect(HWND hWnd, RECT* lpRect);
BOOL ClientToScreen(HWND hWnd, POINT* lpPoint);
BOOL ScreenToClient(HWND hWnd, POINT* lpPoint);
// From one window's client coordinates to another's (0 = the screen).
int MapWindowPoints(HWND hWndFrom, HWND hWndTo, POINT* lpPoints, UINT cPoints);

// The window rectangle that gives the client rectangle *lpRect, for a window of these styles.
BOOL AdjustWindowRectEx(RECT* lpRect, DWORD dwStyle, BOOL bMenu, DWORD dwExStyle);

}  // namespace user
