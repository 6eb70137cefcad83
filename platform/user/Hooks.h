// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Thread hooks. WH_CALLWNDPROC sees every message sent to a window procedure of the thread before the
// procedure runs, WH_CALLWNDPROCRET after it with the result, WH_GETMESSAGE every message that
// GetMessage or PeekMessage takes from the queue. Chains run newest hook first; each hook passes the
// event on with CallNextHookEx.
#include "platform/user/WindowTypes.h"

namespace user {

inline constexpr int WH_MSGFILTER = -1;
inline constexpr int WH_JOURNALRECORD = 0;
inline constexpr int WH_KEYBOARD = 2;
inline constexpr int WH_GETMESSAGE = 3;
inline constexpr int WH_CALLWNDPROC = 4;
inline constexpr int WH_CBT = 5;
inline constexpr int WH_MOUSE = 7;
inline constexpr int WH_CALLWNDPROCRET = 12;
inline constexpr int WH_KEYBOARD_LL = 13;
inline constexpr int WH_MOUSE_LL = 14;

inline constexpr int HC_ACTION = 0;

struct CWPSTRUCT {
  LPARAM lParam = 0;
  WPARAM wParam = 0;
  UINT message = 0;
  HWND hwnd = 0;
};

struct CWPRETSTRUCT {
  LRESULT lResult = 0;
  LPARAM lParam = 0;
  WPARAM wParam = 0;
  UINT message = 0;
  HWND hwnd = 0;
};

struct CBT_CREATEWNDA {
  CREATESTRUCTA* lpcs = nullptr;
  HWND hwndInsertAfter = 0;
};
using CBT_CREATEWND = CBT_CREATEWNDA;

struct EVENTMSG {
  UINT message = 0;
  UINT paramL = 0;
  UINT paramH = 0;
  DWORD time = 0;
  HWND hwnd = 0;
};

struct KBDLLHOOKSTRUCT {
  DWORD vkCode = 0;
  DWORD scanCode = 0;
  DWORD flags = 0;
  DWORD time = 0;
  ULONG_PTR dwExtraInfo = 0;
};

struct MOUSEHOOKSTRUCT {
  POINT pt;
  HWND hwnd = 0;
  UINT wHitTestCode = 0;
  ULONG_PTR dwExtraInfo = 0;
};

struct MSLLHOOKSTRUCT {
  POINT pt;
  DWORD mouseData = 0;
  DWORD flags = 0;
  DWORD time = 0;
  ULONG_PTR dwExtraInfo = 0;
};

// Thread hooks only: dwThreadId must be 0 or the calling thread. Hook types other than
// WH_CALLWNDPROC, WH_CALLWNDPROCRET and WH_GETMESSAGE are refused (answer 0): nothing would call them.
HHOOK SetWindowsHookEx(int idHook, HOOKPROC lpfn, HINSTANCE hmod, DWORD dwThreadId);
inline HHOOK SetWindowsHookExA(int idHook, HOOKPROC lpfn, HINSTANCE hmod, DWORD dwThreadId) {
  return SetWindowsHookEx(idHook, lpfn, hmod, dwThreadId);
}
// Calls the next hook of the chain: inside a hook, the one after the hook that is running (whatever
// hhk says, as on the platform); outside, the one after hhk. 0 when there is none.
LRESULT CallNextHookEx(HHOOK hhk, int nCode, WPARAM wParam, LPARAM lParam);
BOOL UnhookWindowsHookEx(HHOOK hhk);

namespace internal {
// Runs the chain of one hook type; 0 when it is empty.
LRESULT callHookChain(int type, int code, WPARAM wParam, LPARAM lParam);
bool hasHooks(int type);
}  // namespace internal

}  // namespace user
