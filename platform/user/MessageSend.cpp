// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/user/Message.h"

#include "platform/user/Hooks.h"
#include "platform/user/SystemNotify.h"
#include "platform/user/internal/UserState.h"

#include <vector>

namespace user {
namespace {

// Every sent message of the thread, as the two window-procedure hooks see it.
LRESULT deliver(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // The hook runs before the window is looked up, so it sees every sent message; a window the hook
  // destroyed then gets no call, and 0 is answered.
  if (internal::hasHooks(WH_CALLWNDPROC)) {
    CWPSTRUCT cwp{lParam, wParam, msg, hwnd};
    internal::callHookChain(WH_CALLWNDPROC, HC_ACTION, 1, LPARAM(&cwp));
  }
  const internal::Window* w = internal::findWindow(hwnd);
  if (!w) return 0;
  // The procedure is read at each delivery, so a newly set procedure takes effect with the next
  // message.
  const LRESULT result = CallWindowProc(w->proc, hwnd, msg, wParam, lParam);
  if (internal::hasHooks(WH_CALLWNDPROCRET)) {
    CWPRETSTRUCT ret{result, lParam, wParam, msg, hwnd};
    internal::callHookChain(WH_CALLWNDPROCRET, HC_ACTION, 1, LPARAM(&ret));
  }
  return result;
}

// This is a copy of the desktop's child list, so windows made or destroyed during a broadcast do
// not disturb the loop.
std::vector<HWND> topLevelWindows() {
  const internal::Window* desktop = internal::findWindow(internal::state().desktop);
  return desktop ? desktop->children : std::vector<HWND>{};
}

}  // namespace

LRESULT SendMessage(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
  if (hWnd == HWND_BROADCAST) {
    // The results of a broadcast are discarded; its answer is always 0.
    for (HWND top : topLevelWindows()) deliver(top, Msg, wParam, lParam);
    return 0;
  }
  if (!internal::findWindow(hWnd)) return 0;
  return deliver(hWnd, Msg, wParam, lParam);
}

LRESULT CallWindowProc(WNDPROC lpPrevWndFunc, HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
  return lpPrevWndFunc ? lpPrevWndFunc(hWnd, Msg, wParam, lParam) : 0;
}

void notifyTopLevelWindows(UINT message, WPARAM wParam, LPARAM lParam) {
  SendMessage(HWND_BROADCAST, message, wParam, lParam);
}

}  // namespace user
