// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Painting: update areas (InvalidateRect and friends), WM_PAINT through BeginPaint/EndPaint, and
// device contexts on windows. A top-level window owns a 32-bpp backing surface; its children draw
// into the same surface, each clipped to its own visible part.
#include "platform/user/WindowTypes.h"

namespace user {

struct PAINTSTRUCT {
  HDC hdc = 0;
  BOOL fErase = FALSE;
  RECT rcPaint;
  BOOL fRestore = FALSE;
  BOOL fIncUpdate = FALSE;
  BYTE rgbReserved[32] = {};
};

inline constexpr UINT RDW_INVALIDATE = 0x0001;
inline constexpr UINT RDW_INTERNALPAINT = 0x0002;
inline constexpr UINT RDW_ERASE = 0x0004;
inline constexpr UINT RDW_VALIDATE = 0x0008;
inline constexpr UINT RDW_NOINTERNALPAINT = 0x0010;
inline constexpr UINT RDW_NOERASE = 0x0020;
inline constexpr UINT RDW_NOCHILDREN = 0x0040;
inline constexpr UINT RDW_ALLCHILDREN = 0x0080;
inline constexpr UINT RDW_UPDATENOW = 0x0100;
inline constexpr UINT RDW_ERASENOW = 0x0200;
inline constexpr UINT RDW_FRAME = 0x0400;
inline constexpr UINT RDW_NOFRAME = 0x0800;

// Client coordinates; a null rectangle means the whole client area. hWnd 0 means every window.
BOOL InvalidateRect(HWND hWnd, const RECT* lpRect, BOOL bErase);
BOOL ValidateRect(HWND hWnd, const RECT* lpRect);
// TRUE when the window has something to repaint; the bounding rectangle of it in *lpRect.
BOOL GetUpdateRect(HWND hWnd, RECT* lpRect, BOOL bErase);
// Sends WM_PAINT at once when the window (or one of its children) needs painting.
BOOL UpdateWindow(HWND hWnd);
BOOL RedrawWindow(HWND hWnd, const RECT* lprcUpdate, HRGN hrgnUpdate, UINT flags);

// A DC on the client area (GetDC) or the whole window (GetWindowDC), drawing into the top-level
// window's backing surface and clipped to the part of the window its ancestors leave visible.
// hWnd 0 (or the desktop window) gives a DC on the whole screen. Every DC goes back with ReleaseDC.
HDC GetDC(HWND hWnd);
HDC GetWindowDC(HWND hWnd);
int ReleaseDC(HWND hWnd, HDC hDC);
// Sends WM_NCPAINT and WM_ERASEBKGND as needed, hands out a client DC clipped to the update area
// and validates that area.
HDC BeginPaint(HWND hWnd, PAINTSTRUCT* lpPaint);
BOOL EndPaint(HWND hWnd, const PAINTSTRUCT* lpPaint);
// The window that owns a DC handed out by GetDC, GetWindowDC or BeginPaint; 0 for others.
HWND WindowFromDC(HDC hDC);

// Stand-in extension: the backing surface of a top-level window (0 for other windows), for display
// back ends and snapshots.
HBITMAP GetWindowSurface(HWND hWnd);

}  // namespace user
