// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Sending, posting and dispatching messages; the thread's message queue and its timers; registered
// messages; and the default window procedure.
#include "platform/user/Messages.h"
#include "platform/user/WindowTypes.h"

#include <optional>

namespace user {

inline constexpr UINT PM_NOREMOVE = 0x0000;
inline constexpr UINT PM_REMOVE = 0x0001;
inline constexpr UINT PM_NOYIELD = 0x0002;

// Calls the window's procedure at once, between the WH_CALLWNDPROC and WH_CALLWNDPROCRET hooks.
// 0 for a window that does not exist. HWND_BROADCAST sends to every top-level window.
LRESULT SendMessage(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);
inline LRESULT SendMessageA(HWND h, UINT m, WPARAM w, LPARAM l) { return SendMessage(h, m, w, l); }
// Calls a procedure obtained from GetWindowLongPtr(GWLP_WNDPROC) or a class; 0 for a null one.
LRESULT CallWindowProc(WNDPROC lpPrevWndFunc, HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);
inline LRESULT CallWindowProcA(WNDPROC p, HWND h, UINT m, WPARAM w, LPARAM l) {
  return CallWindowProc(p, h, m, w, l);
}
LRESULT DefWindowProc(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);
inline LRESULT DefWindowProcA(HWND h, UINT m, WPARAM w, LPARAM l) { return DefWindowProc(h, m, w, l); }

// Queues a message for the thread (hWnd 0 makes it a thread message); FALSE for a window that does
// not exist.
BOOL PostMessage(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);
inline BOOL PostMessageA(HWND h, UINT m, WPARAM w, LPARAM l) { return PostMessage(h, m, w, l); }
void PostQuitMessage(int nExitCode);
// Posted messages first, then WM_QUIT once they are gone, then WM_PAINT for a window that needs
// painting, then WM_TIMER for a timer that is due. hWnd 0 takes every message, (HWND)-1 thread
// messages only; a filter range of 0, 0 takes every number.
BOOL PeekMessage(MSG* lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax, UINT wRemoveMsg);
inline BOOL PeekMessageA(MSG* m, HWND h, UINT lo, UINT hi, UINT r) { return PeekMessage(m, h, lo, hi, r); }
// Waits through the display driver until a message arrives. Answers 0 for WM_QUIT, and -1 when
// nothing can ever arrive (nothing queued, no timer, and a driver that delivers no events).
BOOL GetMessage(MSG* lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax);
inline BOOL GetMessageA(MSG* m, HWND h, UINT lo, UINT hi) { return GetMessage(m, h, lo, hi); }
LRESULT DispatchMessage(const MSG* lpMsg);
inline LRESULT DispatchMessageA(const MSG* m) { return DispatchMessage(m); }

// Timers fire no more often than every 10 ms. With hWnd 0 the identifier is chosen by the system.
UINT_PTR SetTimer(HWND hWnd, UINT_PTR nIDEvent, UINT uElapse, TIMERPROC lpTimerFunc);
BOOL KillTimer(HWND hWnd, UINT_PTR uIDEvent);
// Stand-in extension: how long until the next timer is due (0 when one is due now); nothing
// without timers. A back end with an event loop of its own wakes the message loop by it.
std::optional<DWORD> MillisecondsToNextTimer();
// Milliseconds from the display driver's clock.
DWORD GetTickCount();

// The same name (compared without regard to case) always gives the same number, from 0xC000 on.
UINT RegisterWindowMessage(LPCSTR lpString);
inline UINT RegisterWindowMessageA(LPCSTR s) { return RegisterWindowMessage(s); }

}  // namespace user
