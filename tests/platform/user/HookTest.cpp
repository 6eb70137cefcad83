// SPDX-License-Identifier: GPL-3.0-or-later
#include "MessageLog.h"

#include "platform/user/Hooks.h"
#include "platform/user/Process.h"

#include <gtest/gtest.h>

namespace user::testing {
namespace {

// Hook procedures get no context argument, so hooks and fixture share this recorder through g_rec.
struct HookRecorder {
  std::vector<std::string> seen;
  HHOOK first = 0;
  HHOOK second = 0;
  bool unhookFirstInside = false;
};
// Pointed at the current fixture's recorder in SetUp, and read by every hook procedure.
HookRecorder* g_rec = nullptr;

LRESULT firstHook(int code, WPARAM wParam, LPARAM lParam) {
  const auto* cwp = reinterpret_cast<const CWPSTRUCT*>(lParam);
  if (cwp->message == WM_USER) g_rec->seen.push_back("first " + std::to_string(cwp->wParam));
  // After unhooking itself it still passes on with its own removed handle.
  // AHookMayRemoveItselfDuringItsOwnCall expects the next hook to run anyway.
  if (g_rec->unhookFirstInside) UnhookWindowsHookEx(g_rec->first);
  return CallNextHookEx(g_rec->first, code, wParam, lParam);
}

LRESULT secondHook(int code, WPARAM wParam, LPARAM lParam) {
  const auto* cwp = reinterpret_cast<const CWPSTRUCT*>(lParam);
  if (cwp->message == WM_USER) g_rec->seen.push_back("second " + std::to_string(cwp->wParam));
  return CallNextHookEx(g_rec->second, code, wParam, lParam);
}

LRESULT retHook(int code, WPARAM wParam, LPARAM lParam) {
  const auto* ret = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
  if (ret->message == WM_GETTEXTLENGTH) g_rec->seen.push_back("ret " + std::to_string(ret->lResult));
  // Passes 0 as the hook handle. RefusedHooks shows an unknown handle is accepted by
  // CallNextHookEx and gives 0.
  return CallNextHookEx(0, code, wParam, lParam);
}

class HookTest : public ::testing::Test {
 protected:
  void SetUp() override { g_rec = &rec; }
  // Both handles are unhooked even when 0 or already removed; such calls just return false.
  void TearDown() override {
    UnhookWindowsHookEx(rec.first);
    UnhookWindowsHookEx(rec.second);
    log.destroyAll();
  }
  HookRecorder rec;
  MessageLog log;
};

// The thread hook is installed first and the global one second. The newer one runs first, both run
// before the window procedure, and the window still receives WM_USER once.
TEST_F(HookTest, NewestHookRunsFirstBeforeTheProcedure) {
  const HWND hwnd = log.create("w", WS_POPUP);
  rec.first = SetWindowsHookEx(WH_CALLWNDPROC, &firstHook, 0, GetCurrentThreadId());
  rec.second = SetWindowsHookEx(WH_CALLWNDPROC, &secondHook, 0, 0);
  ASSERT_NE(rec.first, 0u);
  ASSERT_NE(rec.second, 0u);
  // Clears the creation messages so only WM_USER is left to compare.
  log.take();
  SendMessage(hwnd, WM_USER, 3, 0);
  EXPECT_EQ(rec.seen, (std::vector<std::string>{"second 3", "first 3"}));
  EXPECT_EQ(log.take(), (std::vector<LoggedMessage>{{"w", "WM_USER"}}));
}

TEST_F(HookTest, HookSeesTheCreationOfWindows) {
  // Static because the local struct's static procedure cannot capture a local variable.
  static std::vector<UINT> created;
  struct Watch {
    static LRESULT proc(int code, WPARAM wParam, LPARAM lParam) {
      created.push_back(reinterpret_cast<const CWPSTRUCT*>(lParam)->message);
      return CallNextHookEx(0, code, wParam, lParam);
    }
  };
  created.clear();
  rec.first = SetWindowsHookEx(WH_CALLWNDPROC, &Watch::proc, 0, 0);
  log.create("w", WS_POPUP);
  // The hook sees the messages sent while the window is being created, in this order.
  EXPECT_EQ(created, (std::vector<UINT>{WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE}));
}

TEST_F(HookTest, AHookMayRemoveItselfDuringItsOwnCall) {
  const HWND hwnd = log.create("w", WS_POPUP);
  rec.second = SetWindowsHookEx(WH_CALLWNDPROC, &secondHook, 0, 0);
  // first is installed last and so runs first. On message 1 it removes itself and the chain still
  // reaches second; message 2 reaches only second.
  rec.first = SetWindowsHookEx(WH_CALLWNDPROC, &firstHook, 0, 0);
  rec.unhookFirstInside = true;
  SendMessage(hwnd, WM_USER, 1, 0);
  rec.unhookFirstInside = false;
  SendMessage(hwnd, WM_USER, 2, 0);
  EXPECT_EQ(rec.seen, (std::vector<std::string>{"first 1", "second 1", "second 2"}));
  EXPECT_FALSE(UnhookWindowsHookEx(rec.first)) << "already removed";
  // Cleared so TearDown does not act on the removed handle.
  rec.first = 0;
}

TEST_F(HookTest, ReturnHookSeesTheResult) {
  const HWND hwnd = log.create("abc", WS_POPUP);
  rec.first = SetWindowsHookEx(WH_CALLWNDPROCRET, &retHook, 0, 0);
  EXPECT_EQ(GetWindowTextLength(hwnd), 3);
  // The return hook sees the result of the WM_GETTEXTLENGTH that GetWindowTextLength sends: 3 for
  // "abc".
  EXPECT_EQ(rec.seen, (std::vector<std::string>{"ret 3"}));
}

// Refused: a null procedure, a low-level keyboard hook, and a thread id that is not the current
// one. An unknown handle cannot be unhooked, and passing it to CallNextHookEx yields 0.
TEST_F(HookTest, RefusedHooks) {
  EXPECT_EQ(SetWindowsHookEx(WH_CALLWNDPROC, nullptr, 0, 0), 0u);
  EXPECT_EQ(SetWindowsHookEx(WH_KEYBOARD_LL, &firstHook, 0, 0), 0u);
  EXPECT_EQ(SetWindowsHookEx(WH_CALLWNDPROC, &firstHook, 0, GetCurrentThreadId() + 1), 0u);
  EXPECT_FALSE(UnhookWindowsHookEx(0x1234));
  EXPECT_EQ(CallNextHookEx(0x1234, 0, 0, 0), 0);
}

}  // namespace
}  // namespace user::testing
