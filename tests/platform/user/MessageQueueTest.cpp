// SPDX-License-Identifier: GPL-3.0-or-later
#include "MessageLog.h"

#include "platform/user/DisplayDriver.h"
#include "platform/user/Painting.h"

#include <gtest/gtest.h>

namespace user::testing {
namespace {

// A clock the test moves by hand; waiting advances it to the next timer.
class FakeClockDriver : public DisplayDriver {
 public:
  // Checks the posted-message queue, timers and WM_PAINT generation against a fake display driver
  // whose clock moves only when the test or a wait moves it. Given a timeout, waitForEvents jumps
  // the clock forward by that timeout and reports an event. Without one it returns false at once,
  // so loops that would otherwise block end instead. The fixture installs the driver in SetUp.
  // TearDown destroys the logged windows, drains anything still queued, WM_QUIT included, and
  // uninstalls the driver.
  DWORD now = 1000;
  int waits = 0;
  DWORD tickCount() override { return now; }
  bool waitForEvents(std::optional<DWORD> timeoutMs) override {
    ++waits;
    // No timeout means nothing can ever arrive; returning false lets GetMessage report -1 instead
    // of blocking.
    if (!timeoutMs) return false;
    now += *timeoutMs;
    return true;
  }
};

class MessageQueueTest : public ::testing::Test {
 protected:
  void SetUp() override { SetDisplayDriver(&driver); }
  void TearDown() override {
    log.destroyAll();
    MSG m;
    while (PeekMessage(&m, 0, 0, 0, PM_REMOVE)) {
    }
    SetDisplayDriver(nullptr);
  }
  FakeClockDriver driver;
  MessageLog log;
};

TEST_F(MessageQueueTest, PostedMessagesComeInOrderThenQuit) {
  const HWND hwnd = log.create("w", WS_POPUP);
  PostMessage(hwnd, WM_USER, 1, 0);
  // WM_QUIT is posted between the two user messages, yet it is delivered only after both have been
  // taken.
  PostQuitMessage(3);
  PostMessage(hwnd, WM_USER + 1, 2, 0);
  // A handle that is not a window makes PostMessage fail and queues nothing.
  EXPECT_FALSE(PostMessage(0x4321, WM_USER, 0, 0));
  MSG m;
  ASSERT_EQ(GetMessage(&m, 0, 0, 0), 1);
  EXPECT_EQ(m.message, WM_USER);
  ASSERT_EQ(GetMessage(&m, 0, 0, 0), 1);
  EXPECT_EQ(m.message, WM_USER + 1) << "WM_QUIT waits for the posted messages";
  EXPECT_EQ(GetMessage(&m, 0, 0, 0), 0);
  EXPECT_EQ(m.wParam, 3u);
}

TEST_F(MessageQueueTest, PeekFiltersAndKeeps) {
  const HWND a = log.create("a", WS_POPUP);
  const HWND b = log.create("b", WS_POPUP);
  PostMessage(a, WM_USER, 0, 0);
  PostMessage(b, WM_USER + 2, 0, 0);
  MSG m;
  // PM_NOREMOVE with b as the filter skips a's message and leaves b's in the queue.
  ASSERT_TRUE(PeekMessage(&m, b, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(m.hwnd, b);
  // The range WM_USER+1 to WM_USER+1 matches neither queued message.
  EXPECT_FALSE(PeekMessage(&m, 0, WM_USER + 1, WM_USER + 1, PM_REMOVE));
  ASSERT_TRUE(PeekMessage(&m, 0, 0, 0, PM_REMOVE));
  EXPECT_EQ(m.hwnd, a);
  log.take();
  DispatchMessage(&m);
  EXPECT_EQ(log.take(), (std::vector<LoggedMessage>{{"a", "WM_USER"}}));
}

TEST_F(MessageQueueTest, TimersFireThroughTheLoopAndStopWhenKilled) {
  const HWND hwnd = log.create("w", WS_POPUP);
  EXPECT_EQ(SetTimer(hwnd, 7, 20, nullptr), 7u);
  log.take();
  log.only({WM_TIMER});
  MSG m;
  for (int i = 0; i < 3; ++i) {
    ASSERT_EQ(GetMessage(&m, 0, 0, 0), 1);
    EXPECT_EQ(m.message, WM_TIMER);
    EXPECT_EQ(m.wParam, 7u);
    DispatchMessage(&m);
  }
  // Each wait moves the clock by the 20 ms left before the timer is due: 1000 + 3 × 20 = 1060.
  EXPECT_EQ(driver.now, 1060u);
  const auto ticks = log.take();
  EXPECT_EQ(ticks.size(), 3u) << ::testing::PrintToString(ticks);
  EXPECT_TRUE(KillTimer(hwnd, 7));
  EXPECT_FALSE(KillTimer(hwnd, 7));
  EXPECT_EQ(GetMessage(&m, 0, 0, 0), -1) << "nothing can arrive any more";
}

TEST_F(MessageQueueTest, TimerProcedureRunsOnDispatchAndTimersDieWithTheirWindow) {
  static int calls = 0;
  struct Tick {
    static void proc(HWND, UINT, UINT_PTR, DWORD) { ++calls; }
  };
  // A timer with no window relies on its procedure; with ID 0 the call picks a nonzero ID.
  const UINT_PTR id = SetTimer(0, 0, 1, &Tick::proc);
  EXPECT_NE(id, 0u);
  MSG m;
  // Moving the clock 10 ms past a 1 ms interval makes the timer due without any wait.
  driver.now += 10;
  ASSERT_TRUE(PeekMessage(&m, 0, 0, 0, PM_REMOVE));
  DispatchMessage(&m);
  EXPECT_EQ(calls, 1);
  KillTimer(0, id);

  const HWND hwnd = log.create("w", WS_POPUP);
  SetTimer(hwnd, 1, 10, nullptr);
  DestroyWindow(hwnd);
  driver.now += 100;
  // The window's timer went with the window, so nothing is queued even 100 ms later.
  EXPECT_FALSE(PeekMessage(&m, 0, 0, 0, PM_REMOVE));
}

TEST_F(MessageQueueTest, PaintComesAfterPostedMessages) {
  const HWND hwnd = log.create("w", WS_POPUP | WS_VISIBLE);
  PostMessage(hwnd, WM_USER, 0, 0);
  MSG m;
  // The posted message comes first; WM_PAINT is produced only when no posted message is waiting.
  ASSERT_TRUE(PeekMessage(&m, 0, 0, 0, PM_REMOVE));
  EXPECT_EQ(m.message, WM_USER);
  ASSERT_TRUE(PeekMessage(&m, 0, 0, 0, PM_REMOVE));
  EXPECT_EQ(m.message, WM_PAINT);
  DispatchMessage(&m);
  EXPECT_FALSE(PeekMessage(&m, 0, 0, 0, PM_REMOVE)) << "painted";
  InvalidateRect(hwnd, nullptr, FALSE);
  log.take();
  // UpdateWindow delivers WM_PAINT straight to the window, which is why it appears in the log
  // without a dispatch.
  UpdateWindow(hwnd);
  EXPECT_EQ(log.take(), (std::vector<LoggedMessage>{{"w", "WM_PAINT"}}));
}

}  // namespace
}  // namespace user::testing
