// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Message numbers, with the platform's names and values.
#include "platform/user/UserTypes.h"

namespace user {

// PeekMessage treats a filter of 0, 0 as every number, so WM_NULL alone cannot be picked out by
// filtering.
inline constexpr UINT WM_NULL = 0x0000;
inline constexpr UINT WM_CREATE = 0x0001;
inline constexpr UINT WM_DESTROY = 0x0002;
inline constexpr UINT WM_MOVE = 0x0003;
inline constexpr UINT WM_SIZE = 0x0005;
inline constexpr UINT WM_ACTIVATE = 0x0006;
inline constexpr UINT WM_SETFOCUS = 0x0007;
inline constexpr UINT WM_KILLFOCUS = 0x0008;
inline constexpr UINT WM_ENABLE = 0x000A;
inline constexpr UINT WM_SETREDRAW = 0x000B;
inline constexpr UINT WM_SETTEXT = 0x000C;
inline constexpr UINT WM_GETTEXT = 0x000D;
inline constexpr UINT WM_GETTEXTLENGTH = 0x000E;
// This message is never queued. PeekMessage makes it from a visible window's update flags, and
// DispatchMessage clears them after sending it.
inline constexpr UINT WM_PAINT = 0x000F;
inline constexpr UINT WM_CLOSE = 0x0010;
// It comes from PostQuitMessage's flag, never from the posted queue, and carries the exit code in
// wParam.
inline constexpr UINT WM_QUIT = 0x0012;
inline constexpr UINT WM_ERASEBKGND = 0x0014;
inline constexpr UINT WM_SYSCOLORCHANGE = 0x0015;
inline constexpr UINT WM_SHOWWINDOW = 0x0018;
inline constexpr UINT WM_SETTINGCHANGE = 0x001A;
// This is the same number under a second name, so a switch may carry only one of the two as a case
// label.
inline constexpr UINT WM_WININICHANGE = WM_SETTINGCHANGE;
inline constexpr UINT WM_ACTIVATEAPP = 0x001C;
inline constexpr UINT WM_CANCELMODE = 0x001F;
inline constexpr UINT WM_SETCURSOR = 0x0020;
inline constexpr UINT WM_MOUSEACTIVATE = 0x0021;
inline constexpr UINT WM_GETMINMAXINFO = 0x0024;
inline constexpr UINT WM_DRAWITEM = 0x002B;
inline constexpr UINT WM_MEASUREITEM = 0x002C;
inline constexpr UINT WM_SETFONT = 0x0030;
inline constexpr UINT WM_GETFONT = 0x0031;
inline constexpr UINT WM_WINDOWPOSCHANGING = 0x0046;
inline constexpr UINT WM_WINDOWPOSCHANGED = 0x0047;
inline constexpr UINT WM_NOTIFY = 0x004E;
inline constexpr UINT WM_STYLECHANGING = 0x007C;
inline constexpr UINT WM_STYLECHANGED = 0x007D;
// The popup-menu window reads its menu and owner from CREATESTRUCTA here, so its state exists
// before any later message arrives.
inline constexpr UINT WM_NCCREATE = 0x0081;
// The popup-menu window drops its state here.
inline constexpr UINT WM_NCDESTROY = 0x0082;
inline constexpr UINT WM_NCCALCSIZE = 0x0083;
inline constexpr UINT WM_NCHITTEST = 0x0084;
inline constexpr UINT WM_NCPAINT = 0x0085;
inline constexpr UINT WM_NCACTIVATE = 0x0086;
inline constexpr UINT WM_NCMOUSEMOVE = 0x00A0;
inline constexpr UINT WM_NCLBUTTONDOWN = 0x00A1;
inline constexpr UINT WM_NCLBUTTONUP = 0x00A2;
// The six keyboard numbers lie within 0x0100 to 0x0106, so one filter from WM_KEYDOWN to
// WM_SYSCHAR takes all of them.
inline constexpr UINT WM_KEYDOWN = 0x0100;
inline constexpr UINT WM_KEYUP = 0x0101;
inline constexpr UINT WM_CHAR = 0x0102;
inline constexpr UINT WM_SYSKEYDOWN = 0x0104;
inline constexpr UINT WM_SYSKEYUP = 0x0105;
inline constexpr UINT WM_SYSCHAR = 0x0106;
inline constexpr UINT WM_COMMAND = 0x0111;
inline constexpr UINT WM_SYSCOMMAND = 0x0112;
// In messages made by this code, lParam carries the timer's procedure; when it is nonzero,
// DispatchMessage calls it instead of the window procedure.
inline constexpr UINT WM_TIMER = 0x0113;
inline constexpr UINT WM_INITMENU = 0x0116;
inline constexpr UINT WM_INITMENUPOPUP = 0x0117;
inline constexpr UINT WM_MENUSELECT = 0x011F;
inline constexpr UINT WM_MENUCHAR = 0x0120;
inline constexpr UINT WM_ENTERIDLE = 0x0121;
inline constexpr UINT WM_UNINITMENUPOPUP = 0x0125;
// The mouse numbers run from 0x0200 to 0x020A, so a filter from WM_MOUSEMOVE to WM_MOUSEWHEEL
// takes every one listed.
inline constexpr UINT WM_MOUSEMOVE = 0x0200;
inline constexpr UINT WM_LBUTTONDOWN = 0x0201;
inline constexpr UINT WM_LBUTTONUP = 0x0202;
inline constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
inline constexpr UINT WM_RBUTTONDOWN = 0x0204;
inline constexpr UINT WM_RBUTTONUP = 0x0205;
inline constexpr UINT WM_MOUSEWHEEL = 0x020A;
inline constexpr UINT WM_PARENTNOTIFY = 0x0210;
inline constexpr UINT WM_ENTERMENULOOP = 0x0211;
inline constexpr UINT WM_EXITMENULOOP = 0x0212;
inline constexpr UINT WM_MDIGETACTIVE = 0x0229;
inline constexpr UINT WM_MDISETMENU = 0x0230;
inline constexpr UINT WM_PRINT = 0x0317;
// The popup-menu window answers this by painting its items into the DC passed in wParam.
inline constexpr UINT WM_PRINTCLIENT = 0x0318;
// By platform convention, 0x0400 up to 0x7FFF are for a window class's own messages.
inline constexpr UINT WM_USER = 0x0400;
// From here up to 0xBFFF are the program's own numbers, just below the registered range.
inline constexpr UINT WM_APP = 0x8000;
// The popup-menu window's own sizing message.
inline constexpr UINT MN_SIZEWINDOW = 0x01E2;

// Message ranges: RegisterWindowMessage hands out numbers from 0xC000 on.
inline constexpr UINT kFirstRegisteredMessage = 0xC000;
// Both ends are inclusive, so the registered range holds 0x4000 = 16384 numbers.
inline constexpr UINT kLastRegisteredMessage = 0xFFFF;

// WM_SIZE wParam.
inline constexpr WPARAM SIZE_RESTORED = 0;
inline constexpr WPARAM SIZE_MINIMIZED = 1;
inline constexpr WPARAM SIZE_MAXIMIZED = 2;

// WM_PRINT lParam flags.
inline constexpr LPARAM PRF_CHECKVISIBLE = 0x01;
// Each flag is one bit, and they combine with OR: PRF_CLIENT | PRF_CHILDREN = 0x14.
inline constexpr LPARAM PRF_NONCLIENT = 0x02;
inline constexpr LPARAM PRF_CLIENT = 0x04;
inline constexpr LPARAM PRF_ERASEBKGND = 0x08;
inline constexpr LPARAM PRF_CHILDREN = 0x10;
inline constexpr LPARAM PRF_OWNED = 0x20;

// WM_NCCALCSIZE results.
inline constexpr LRESULT WVR_VALIDRECTS = 0x0400;

// Hit-test codes (WM_NCHITTEST).
inline constexpr LRESULT HTERROR = -2;
// LRESULT is signed, so HTERROR and HTTRANSPARENT compare below HTNOWHERE.
inline constexpr LRESULT HTTRANSPARENT = -1;
inline constexpr LRESULT HTNOWHERE = 0;
inline constexpr LRESULT HTCLIENT = 1;
inline constexpr LRESULT HTCAPTION = 2;
inline constexpr LRESULT HTMENU = 5;
inline constexpr LRESULT HTBORDER = 18;

}  // namespace user
