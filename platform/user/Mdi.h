// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The multiple-document interface: a frame window holds one window of the system class "MDIClient",
// whose children (created with WM_MDICREATE, extended style WS_EX_MDICHILD) are the documents. One
// child at a time is active; the client tells the child that loses and the child that gains the
// activation with WM_MDIACTIVATE, and WM_MDISETMENU puts a menu into the frame's bar (an application
// shows the active child's menu there). DefFrameProc and DefMDIChildProc are the default procedures
// of the frame and of the children.
#include "platform/user/Messages.h"
#include "platform/user/WindowTypes.h"

namespace user {

inline constexpr const char* kMdiClientClass = "MDIClient";

inline constexpr UINT WM_CHILDACTIVATE = 0x0022;
inline constexpr UINT WM_MDICREATE = 0x0220;
inline constexpr UINT WM_MDIDESTROY = 0x0221;
inline constexpr UINT WM_MDIACTIVATE = 0x0222;
inline constexpr UINT WM_MDIRESTORE = 0x0223;
inline constexpr UINT WM_MDINEXT = 0x0224;
inline constexpr UINT WM_MDIMAXIMIZE = 0x0225;
inline constexpr UINT WM_MDITILE = 0x0226;
inline constexpr UINT WM_MDICASCADE = 0x0227;
inline constexpr UINT WM_MDIICONARRANGE = 0x0228;
inline constexpr UINT WM_MDIREFRESHMENU = 0x0234;

// WM_MDITILE wParam.
inline constexpr WPARAM MDITILE_VERTICAL = 0x0000;
inline constexpr WPARAM MDITILE_HORIZONTAL = 0x0001;
inline constexpr WPARAM MDITILE_SKIPDISABLED = 0x0002;

// The client's style: children keep exactly the styles they are created with.
inline constexpr DWORD MDIS_ALLCHILDSTYLES = 0x0001;

// lpCreateParams of the client's CREATESTRUCT.
struct CLIENTCREATESTRUCT {
  HMENU hWindowMenu = 0;     // the menu that lists the children (0: none)
  UINT idFirstChild = 0;     // the command identifier of the first child in that list
};

// lParam of WM_MDICREATE; the child's CREATESTRUCT carries its address in lpCreateParams.
struct MDICREATESTRUCTA {
  LPCSTR szClass = nullptr;
  LPCSTR szTitle = nullptr;
  HANDLE hOwner = 0;
  int x = CW_USEDEFAULT;
  int y = CW_USEDEFAULT;
  int cx = CW_USEDEFAULT;
  int cy = CW_USEDEFAULT;
  DWORD style = 0;
  LPARAM lParam = 0;
};
using MDICREATESTRUCT = MDICREATESTRUCTA;

// The frame's default procedure: keeps the client over the whole client area (WM_SIZE), gives it
// the focus, and activates the child chosen from the window menu (WM_COMMAND).
LRESULT DefFrameProc(HWND hWnd, HWND hWndMDIClient, UINT uMsg, WPARAM wParam, LPARAM lParam);
inline LRESULT DefFrameProcA(HWND h, HWND c, UINT m, WPARAM w, LPARAM l) { return DefFrameProc(h, c, m, w, l); }
// A child's default procedure: a click, the focus or WM_CHILDACTIVATE activate the child; closing it
// asks the client to destroy it; the menu keys go to the frame's bar.
LRESULT DefMDIChildProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
inline LRESULT DefMDIChildProcA(HWND h, UINT m, WPARAM w, LPARAM l) { return DefMDIChildProc(h, m, w, l); }

}  // namespace user
