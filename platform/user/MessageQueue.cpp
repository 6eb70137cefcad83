// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/user/Message.h"

#include "platform/user/DisplayDriver.h"
#include "platform/user/Hooks.h"
#include "platform/user/Window.h"
#include "platform/user/internal/WindowInternals.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace user {
namespace {

using internal::stampedMessage;
using internal::Timer;

// SetTimer raises any shorter interval to this, so uElapse 0 gives a 10 ms period and no timer
// comes due on every peek.
constexpr UINT kMinimumTimerElapse = 10;

// A range of 0, 0 means no filter; otherwise both ends count, so 0x0100 to 0x0102 takes three
// numbers, and lo above hi takes none.
bool inRange(UINT msg, UINT lo, UINT hi) { return (lo == 0 && hi == 0) || (msg >= lo && msg <= hi); }

// 0 takes every message, HWND(-1) only thread messages (window 0), and any other filter takes that
// window and whatever IsChild reports as its child.
bool windowMatches(HWND msgWindow, HWND filter) {
  if (filter == 0) return true;
  if (filter == HWND(-1)) return msgWindow == 0;
  return msgWindow == filter || IsChild(filter, msgWindow);
}

// The queue is searched from the front, so the oldest match wins and skipped messages keep their
// place; the copy is taken before erase, and without remove the message stays for the next peek.
std::optional<MSG> takePosted(HWND filter, UINT lo, UINT hi, bool remove) {
  auto& queue = internal::state().posted;
  auto it = std::find_if(queue.begin(), queue.end(), [&](const MSG& m) {
    return windowMatches(m.hwnd, filter) && inRange(m.message, lo, hi);
  });
  if (it == queue.end()) return std::nullopt;
  const MSG m = *it;
  if (remove) queue.erase(it);
  return m;
}

// WM_QUIT is a flag, not a queue entry, so two PostQuitMessage calls give one WM_QUIT with the
// later code; a filter naming a window never takes it.
std::optional<MSG> takeQuit(HWND filter, UINT lo, UINT hi, bool remove) {
  auto& s = internal::state();
  if (!s.quitPosted || !inRange(WM_QUIT, lo, hi) || (filter != 0 && filter != HWND(-1))) return std::nullopt;
  if (remove) s.quitPosted = false;
  return stampedMessage(0, WM_QUIT, WPARAM(s.quitCode), 0);
}

// A window of the filter that needs painting, parents before their children.
HWND windowToPaint(HWND hwnd, HWND filter) {
  const internal::Window* w = internal::findWindow(hwnd);
  if (!w || !(w->style & WS_VISIBLE)) return 0;
  // A window is tested before its children, so a parent wins over its child; a window the filter
  // rejects still has its children searched, but a hidden window's children never are.
  if ((w->hasUpdate || w->ncPaintNeeded) && windowMatches(hwnd, filter) && hwnd != internal::state().desktop) {
    return hwnd;
  }
  for (HWND child : w->children) {
    if (HWND found = windowToPaint(child, filter)) return found;
  }
  return 0;
}

std::optional<MSG> takePaint(HWND filter, UINT lo, UINT hi) {
  // Nothing is removed here even with PM_REMOVE: the update flags stay until cleared, as
  // DispatchMessage does after sending, so the same WM_PAINT comes back on every peek until then.
  if (!inRange(WM_PAINT, lo, hi)) return std::nullopt;
  const HWND hwnd = windowToPaint(internal::state().desktop, filter);
  if (!hwnd) return std::nullopt;
  return stampedMessage(hwnd, WM_PAINT, 0, 0);
}

// The signed difference lets the tick count wrap: due 0xFFFFFFF0 and now 0x00000010 give now - due
// = 0x20, which is 32 as a LONG, so the timer is due.
bool isDue(const Timer& t, DWORD now) { return LONG(now - t.due) >= 0; }

std::optional<MSG> takeTimer(HWND filter, UINT lo, UINT hi, bool remove) {
  if (!inRange(WM_TIMER, lo, hi)) return std::nullopt;
  const DWORD now = GetTickCount();
  for (Timer& t : internal::state().timers) {
    if (!isDue(t, now) || !windowMatches(t.hwnd, filter)) continue;
    // Rearming from now rather than from the old due time folds missed periods into one WM_TIMER;
    // without remove the timer stays due. lParam carries the timer's procedure for
    // DispatchMessage.
    if (remove) t.due = now + t.elapse;
    return stampedMessage(t.hwnd, WM_TIMER, t.id, reinterpret_cast<LPARAM>(t.proc));
  }
  return std::nullopt;
}

}  // namespace

namespace internal {

MSG stampedMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  MSG m;
  m.hwnd = hwnd;
  m.message = message;
  m.wParam = wParam;
  m.lParam = lParam;
  m.time = GetTickCount();
  return m;
}

void killWindowTimers(HWND hwnd) {
  // This also stops a WM_TIMER already taken for the window from running its procedure, since
  // DispatchMessage runs only a timer that is still listed.
  std::erase_if(state().timers, [hwnd](const Timer& t) { return t.hwnd == hwnd; });
}

}  // namespace internal

BOOL PostMessage(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
  if (hWnd != 0 && !IsWindow(hWnd)) return FALSE;
  internal::state().posted.push_back(stampedMessage(hWnd, Msg, wParam, lParam));
  displayDriver().messagesWaiting();
  return TRUE;
}

void PostQuitMessage(int nExitCode) {
  auto& s = internal::state();
  // Only the flag is set. PeekMessage looks for it after the posted queue, so posted messages come
  // first, even ones posted later.
  s.quitPosted = true;
  s.quitCode = nExitCode;
  displayDriver().messagesWaiting();
}

BOOL PeekMessage(MSG* lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax, UINT wRemoveMsg) {
  if (!lpMsg) return FALSE;
  const bool remove = wRemoveMsg & PM_REMOVE;
  std::optional<MSG> m = takePosted(hWnd, wMsgFilterMin, wMsgFilterMax, remove);
  if (!m) m = takeQuit(hWnd, wMsgFilterMin, wMsgFilterMax, remove);
  if (!m) m = takePaint(hWnd, wMsgFilterMin, wMsgFilterMax);
  if (!m) m = takeTimer(hWnd, wMsgFilterMin, wMsgFilterMax, remove);
  if (!m) return FALSE;
  *lpMsg = *m;
  if (internal::hasHooks(WH_GETMESSAGE)) {
    // The hook gets the caller's own MSG, so whatever it changes there is what the caller
    // receives.
    internal::callHookChain(WH_GETMESSAGE, HC_ACTION, remove ? PM_REMOVE : PM_NOREMOVE, LPARAM(lpMsg));
  }
  return TRUE;
}

BOOL GetMessage(MSG* lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax) {
  if (!lpMsg) return -1;
  while (!PeekMessage(lpMsg, hWnd, wMsgFilterMin, wMsgFilterMax, PM_REMOVE)) {
    // The wait is bounded by the next timer, so a timer that comes due meanwhile is taken on the
    // next turn; a false answer from the driver ends the call with -1.
    if (!displayDriver().waitForEvents(MillisecondsToNextTimer())) return -1;
  }
  return lpMsg->message == WM_QUIT ? 0 : 1;
}

LRESULT DispatchMessage(const MSG* lpMsg) {
  if (!lpMsg) return 0;
  if (lpMsg->message == WM_TIMER && lpMsg->lParam) {
    const auto proc = reinterpret_cast<TIMERPROC>(lpMsg->lParam);
    const auto& timers = internal::state().timers;
    // Only a timer that still exists runs its procedure.
    const bool live = std::any_of(timers.begin(), timers.end(), [&](const Timer& t) {
      // All three must match, so a timer that was killed, or set again with another procedure
      // since the peek, does not run.
      return t.hwnd == lpMsg->hwnd && t.id == lpMsg->wParam && t.proc == proc;
    });
    if (live) proc(lpMsg->hwnd, WM_TIMER, lpMsg->wParam, GetTickCount());
    return 0;
  }
  if (!lpMsg->hwnd) return 0;
  const LRESULT result = SendMessage(lpMsg->hwnd, lpMsg->message, lpMsg->wParam, lpMsg->lParam);
  if (lpMsg->message == WM_PAINT) {
    // A window that ignores WM_PAINT must not be asked again and again.
    if (internal::Window* w = internal::findWindow(lpMsg->hwnd)) w->hasUpdate = w->ncPaintNeeded = false;
  }
  return result;
}

UINT_PTR SetTimer(HWND hWnd, UINT_PTR nIDEvent, UINT uElapse, TIMERPROC lpTimerFunc) {
  if (hWnd != 0 && !IsWindow(hWnd)) return 0;
  displayDriver().messagesWaiting();  // the loop runs later, with the timer in place
  auto& s = internal::state();
  const UINT elapse = std::max(uElapse, kMinimumTimerElapse);
  const DWORD due = GetTickCount() + elapse;
  // A window timer keeps the caller's identifier. Setting the same window and identifier again
  // replaces the timer and restarts its count.
  if (hWnd) {
    auto it = std::find_if(s.timers.begin(), s.timers.end(),
                           [&](const Timer& t) { return t.hwnd == hWnd && t.id == nIDEvent; });
    if (it != s.timers.end()) {
      *it = Timer{hWnd, nIDEvent, elapse, lpTimerFunc, due};
      return nIDEvent;
    }
    s.timers.push_back(Timer{hWnd, nIDEvent, elapse, lpTimerFunc, due});
    // Identifier 0 is stored as 0 but answered as 1, so the result still reads as success.
    return nIDEvent ? nIDEvent : 1;
  }
  const auto it = std::find_if(s.timers.begin(), s.timers.end(),
                               [&](const Timer& t) { return t.hwnd == 0 && t.id == nIDEvent; });
  // A thread timer is reused only for a nonzero identifier that is already present; otherwise a
  // fresh one is made, so SetTimer(0, 0, …) called twice gives two timers.
  if (nIDEvent && it != s.timers.end()) {
    *it = Timer{0, nIDEvent, elapse, lpTimerFunc, due};
    return nIDEvent;
  }
  const UINT_PTR id = ++s.nextTimerId;
  s.timers.push_back(Timer{0, id, elapse, lpTimerFunc, due});
  return id;
}

std::optional<DWORD> MillisecondsToNextTimer() {
  const auto& timers = internal::state().timers;
  if (timers.empty()) return std::nullopt;
  const DWORD now = GetTickCount();
  LONG nearest = std::numeric_limits<LONG>::max();
  // Overdue timers give negative differences, clamped to 0 below. Timers due in 30 ms and 5 ms ago
  // give min(30, -5) = -5, which is answered as 0. Every timer counts, whatever its window.
  for (const Timer& t : timers) nearest = std::min(nearest, LONG(t.due - now));
  return DWORD(std::max<LONG>(nearest, 0));
}

BOOL KillTimer(HWND hWnd, UINT_PTR uIDEvent) {
  auto& timers = internal::state().timers;
  const auto removed = std::erase_if(timers, [&](const Timer& t) { return t.hwnd == hWnd && t.id == uIDEvent; });
  return removed ? TRUE : FALSE;
}

DWORD GetTickCount() { return displayDriver().tickCount(); }

}  // namespace user
