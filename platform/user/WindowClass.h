// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Window classes: registration, look-up and the class values windows share.
#include "platform/user/WindowTypes.h"

namespace user {

// The class atom; 0 when the name is missing or already registered, or the structure's size is wrong.
ATOM RegisterClassEx(const WNDCLASSEXA* wc);
inline ATOM RegisterClassExA(const WNDCLASSEXA* wc) { return RegisterClassEx(wc); }
// Refused while windows of the class exist.
BOOL UnregisterClass(LPCSTR lpClassName, HINSTANCE hInstance);
BOOL GetClassInfoEx(HINSTANCE hInstance, LPCSTR lpszClass, WNDCLASSEXA* wc);

// Class values through one of the class's windows. The 32-bit forms serve GCL_STYLE,
// GCL_CBWNDEXTRA, GCL_CBCLSEXTRA, GCW_ATOM and the class's extra bytes; the pointer-sized forms serve
// every index. Setting answers the previous value (0 for a bad window or index).
DWORD GetClassLong(HWND hWnd, int nIndex);
DWORD SetClassLong(HWND hWnd, int nIndex, LONG dwNewLong);
ULONG_PTR GetClassLongPtr(HWND hWnd, int nIndex);
ULONG_PTR SetClassLongPtr(HWND hWnd, int nIndex, LONG_PTR dwNewLong);
inline DWORD GetClassLongA(HWND hWnd, int nIndex) { return GetClassLong(hWnd, nIndex); }
inline DWORD SetClassLongA(HWND hWnd, int nIndex, LONG v) { return SetClassLong(hWnd, nIndex, v); }

// Copies the class name (cut to fit, always terminated); answers the characters copied, 0 on failure.
int GetClassName(HWND hWnd, LPSTR lpClassName, int nMaxCount);
inline int GetClassNameA(HWND hWnd, LPSTR name, int max) { return GetClassName(hWnd, name, max); }

}  // namespace user
