// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Windows: creation and destruction, their values (styles, procedure, text, identifiers), the
// parent/child tree, and look-ups.
#include "platform/user/WindowTypes.h"

#include <cstddef>

namespace user {

// Sends WM_NCCREATE, WM_NCCALCSIZE and WM_CREATE with a CREATESTRUCT (and, for child windows,
// WM_SIZE, WM_MOVE and WM_PARENTNOTIFY); WS_VISIBLE shows the window at the end. 0 when the class is
// unknown, a child has no valid parent, a top-level window's menu is not a menu, or WM_NCCREATE
// answers FALSE or WM_CREATE answers -1.
HWND CreateWindowEx(DWORD dwExStyle, LPCSTR lpClassName, LPCSTR lpWindowName, DWORD dwStyle, int X,
                    int Y, int nWidth, int nHeight, HWND hWndParent, HMENU hMenu, HINSTANCE hInstance,
                    void* lpParam);
inline HWND CreateWindowExA(DWORD ex, LPCSTR cls, LPCSTR name, DWORD style, int x, int y, int w, int h,
                            HWND parent, HMENU menu, HINSTANCE inst, void* param) {
  return CreateWindowEx(ex, cls, name, style, x, y, w, h, parent, menu, inst, param);
}
// Hides the window, destroys the windows it owns, sends WM_DESTROY to it and then to its children,
// and WM_NCDESTROY to its children and then to it; its menu bar is destroyed with it.
BOOL DestroyWindow(HWND hWnd);

BOOL IsWindow(HWND hWnd);
// True when the window and all its ancestors are visible.
BOOL IsWindowVisible(HWND hWnd);
BOOL IsWindowEnabled(HWND hWnd);
BOOL EnableWindow(HWND hWnd, BOOL bEnable);
BOOL IsChild(HWND hWndParent, HWND hWnd);

// 32-bit values: GWL_STYLE, GWL_EXSTYLE, GWL_ID, GWL_USERDATA (low half) and the extra bytes.
// Style changes send WM_STYLECHANGING and WM_STYLECHANGED; the frame follows only after
// SetWindowPos with SWP_FRAMECHANGED, as on the platform.
LONG GetWindowLong(HWND hWnd, int nIndex);
LONG SetWindowLong(HWND hWnd, int nIndex, LONG dwNewLong);
inline LONG GetWindowLongA(HWND h, int i) { return GetWindowLong(h, i); }
inline LONG SetWindowLongA(HWND h, int i, LONG v) { return SetWindowLong(h, i, v); }
// Every index, GWLP_WNDPROC included (setting it answers the procedure it replaced).
LONG_PTR GetWindowLongPtr(HWND hWnd, int nIndex);
LONG_PTR SetWindowLongPtr(HWND hWnd, int nIndex, LONG_PTR dwNewLong);
inline LONG_PTR GetWindowLongPtrA(HWND h, int i) { return GetWindowLongPtr(h, i); }
inline LONG_PTR SetWindowLongPtrA(HWND h, int i, LONG_PTR v) { return SetWindowLongPtr(h, i, v); }

// Through WM_GETTEXT / WM_SETTEXT, so a window procedure may answer them itself.
int GetWindowText(HWND hWnd, LPSTR lpString, int nMaxCount);
int GetWindowTextLength(HWND hWnd);
BOOL SetWindowText(HWND hWnd, LPCSTR lpString);
inline int GetWindowTextA(HWND h, LPSTR s, int n) { return GetWindowText(h, s, n); }
inline BOOL SetWindowTextA(HWND h, LPCSTR s) { return SetWindowText(h, s); }

HWND GetDesktopWindow();
// The parent of a child window, the owner of a popup window, else 0.
HWND GetParent(HWND hWnd);
HWND SetParent(HWND hWndChild, HWND hWndNewParent);
HWND GetAncestor(HWND hwnd, UINT gaFlags);
HWND GetWindow(HWND hWnd, UINT uCmd);
HWND GetTopWindow(HWND hWnd);
// Children of hWndParent (top-level windows for 0) after hWndChildAfter, matched by class and text
// (null matches any).
HWND FindWindowEx(HWND hWndParent, HWND hWndChildAfter, LPCSTR lpszClass, LPCSTR lpszWindow);
inline HWND FindWindowExA(HWND p, HWND after, LPCSTR cls, LPCSTR name) {
  return FindWindowEx(p, after, cls, name);
}
inline HWND FindWindow(LPCSTR cls, LPCSTR name) { return FindWindowEx(0, 0, cls, name); }

HWND GetFocus();
HWND SetFocus(HWND hWnd);
HWND GetActiveWindow();

// Stand-in extension: windows alive (the desktop not counted), for leak checks in tests.
std::size_t CountLiveWindows();

}  // namespace user
