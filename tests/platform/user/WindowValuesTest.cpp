// SPDX-License-Identifier: GPL-3.0-or-later
#include "MessageLog.h"

#include "platform/user/WindowClass.h"
#include "platform/user/WindowPos.h"

#include <gtest/gtest.h>

namespace user::testing {
namespace {

using Log = std::vector<LoggedMessage>;

// Each test creates its windows through log, which records the messages they receive; TearDown has
// the log destroy them all so none outlives its test.
class WindowValuesTest : public ::testing::Test {
 protected:
  void TearDown() override { log.destroyAll(); }
  MessageLog log;
};

TEST_F(WindowValuesTest, MovingWithoutResizingSkipsNcCalcSize) {
  const HWND hwnd = log.create("w", WS_POPUP | WS_BORDER | WS_VISIBLE);
  // Drops the creation messages so the next expectation sees only what SetWindowPos sends.
  log.take();
  // With SWP_NOSIZE the zero width and height are ignored and only the position changes, so
  // WM_MOVE follows but no WM_NCCALCSIZE is sent.
  SetWindowPos(hwnd, 0, 50, 60, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  EXPECT_EQ(log.take(), (Log{{"w", "WM_WINDOWPOSCHANGING"}, {"w", "WM_WINDOWPOSCHANGED"}, {"w", "WM_MOVE"}}));
  // Neither moved nor sized, yet SWP_FRAMECHANGED alone brings WM_NCCALCSIZE; there is no WM_MOVE
  // because the place is unchanged.
  SetWindowPos(hwnd, 0, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_FRAMECHANGED);
  EXPECT_EQ(log.take(), (Log{{"w", "WM_WINDOWPOSCHANGING"}, {"w", "WM_NCCALCSIZE"}, {"w", "WM_WINDOWPOSCHANGED"}}));
  RECT r;
  GetWindowRect(hwnd, &r);
  // The size is the one the log gave the window, kept through both calls: 250 - 50 = 200 wide and
  // 210 - 60 = 150 high.
  EXPECT_EQ(r, (RECT{50, 60, 250, 210}));
}

// A frame change after a style change is what makes a new border take effect.
TEST_F(WindowValuesTest, StyleChangeTakesEffectAtTheNextFrameChange) {
  const HWND hwnd = log.create("w", WS_POPUP | WS_BORDER, 0, {0, 0, 100, 100}, WS_EX_DLGMODALFRAME);
  RECT client;
  GetClientRect(hwnd, &client);
  // The 100-pixel window loses 6 pixels of width to the border and the dialog frame together.
  EXPECT_EQ(client.right, 94);
  log.take();
  // Each SetWindowLong sends its own WM_STYLECHANGING and WM_STYLECHANGED pair, which gives the
  // four messages expected below.
  SetWindowLong(hwnd, GWL_EXSTYLE, GetWindowLong(hwnd, GWL_EXSTYLE) & ~LONG(WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE));
  SetWindowLong(hwnd, GWL_STYLE, GetWindowLong(hwnd, GWL_STYLE) & ~LONG(WS_BORDER));
  EXPECT_EQ(log.take(), (Log{{"w", "WM_STYLECHANGING"}, {"w", "WM_STYLECHANGED"}, {"w", "WM_STYLECHANGING"},
                             {"w", "WM_STYLECHANGED"}}));
  GetClientRect(hwnd, &client);
  EXPECT_EQ(client.right, 94) << "not before SWP_FRAMECHANGED";
  // The client area is recomputed only at this SetWindowPos call; with neither border left it
  // spans all 100 pixels.
  SetWindowPos(hwnd, 0, 0, 0, 0, 0, 0x37);
  GetClientRect(hwnd, &client);
  EXPECT_EQ(client.right, 100);
}

// Window procedure that pushes every move 7 pixels down before it is applied; a call that carries
// SWP_NOMOVE is left alone.
LRESULT moveDown(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_WINDOWPOSCHANGING) {
    auto* pos = reinterpret_cast<WINDOWPOS*>(lParam);
    if (!(pos->flags & SWP_NOMOVE)) pos->y += 7;
  }
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

TEST_F(WindowValuesTest, WindowPosChangingMayMoveTheWindow) {
  const HWND hwnd = log.create("w", WS_POPUP);
  SetWindowLongPtr(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&moveDown));
  SetWindowPos(hwnd, 0, 30, 40, 20, 20, SWP_NOZORDER);
  RECT r;
  GetWindowRect(hwnd, &r);
  // Asked for y = 40, the window is placed at 40 + 7 = 47, and its 20 x 20 size is kept.
  EXPECT_EQ(r, (RECT{30, 47, 50, 67}));
  // This asks for the place the window already has; if it arrived as a move, moveDown would shift
  // the window to 54.
  SetWindowPos(hwnd, 0, 30, 47, 20, 20, SWP_NOZORDER);
  GetWindowRect(hwnd, &r);
  EXPECT_EQ(r.top, 47) << "an unchanged place arrives as SWP_NOMOVE";
}

// The procedure that outerProc replaced, filled in by the test before any WM_USER reaches
// outerProc.
WNDPROC g_previous = nullptr;
std::vector<std::string> g_chain;

// Logs itself first, passes the message on through g_previous, and adds 100 to the answer for
// WM_USER only.
LRESULT outerProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_USER) g_chain.push_back("outer");
  const LRESULT r = CallWindowProc(g_previous, hwnd, msg, wParam, lParam);
  return msg == WM_USER ? r + 100 : r;
}

// End of the chain: it answers WM_USER with its own wParam.
LRESULT innerProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_USER) {
    g_chain.push_back("inner");
    return LRESULT(wParam);
  }
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

TEST_F(WindowValuesTest, ReplacedProcedureChainsThroughCallWindowProc) {
  const HWND hwnd = log.create("w", WS_POPUP);
  SetWindowLongPtr(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&innerProc));
  // SetWindowLongPtr returns the procedure it replaces, which is how outerProc learns to call
  // innerProc.
  g_previous = reinterpret_cast<WNDPROC>(SetWindowLongPtr(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&outerProc)));
  EXPECT_EQ(g_previous, &innerProc);
  g_chain.clear();
  // innerProc returns wParam 5 and outerProc adds 100, giving 105; the chain order shows that
  // outer ran before inner.
  EXPECT_EQ(SendMessage(hwnd, WM_USER, 5, 0), 105);
  EXPECT_EQ(g_chain, (std::vector<std::string>{"outer", "inner"}));
  EXPECT_EQ(GetWindowLong(hwnd, GWLP_WNDPROC), 0) << "a procedure does not fit 32 bits";
  // The 32-bit setter neither returns the procedure nor replaces it, as the next check shows.
  EXPECT_EQ(SetWindowLong(hwnd, GWLP_WNDPROC, 1234), 0);
  EXPECT_EQ(GetWindowLongPtr(hwnd, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(&outerProc));
}

TEST_F(WindowValuesTest, ExtraBytesAndUserData) {
  const HWND hwnd = log.create("w", WS_POPUP);
  // Returns the previous value at that offset, which is zero in fresh extra bytes.
  EXPECT_EQ(SetWindowLong(hwnd, 4, 77), 0);
  EXPECT_EQ(GetWindowLong(hwnd, 4), 77);
  // A four-byte read at offset 14 would end at byte 18, so it yields 0.
  EXPECT_EQ(GetWindowLong(hwnd, 14), 0) << "past the 16 extra bytes";
  SetWindowLongPtr(hwnd, GWLP_USERDATA, 0x1234);
  EXPECT_EQ(GetWindowLongPtr(hwnd, GWLP_USERDATA), 0x1234);
}

TEST_F(WindowValuesTest, ClassValuesAreSharedByItsWindows) {
  WNDCLASSEX wc;
  // The class style is stored once for the class, so changing it through window a must show
  // through window b.
  wc.style = CS_DROPSHADOW | CS_SAVEBITS;
  wc.lpfnWndProc = &DefWindowProc;
  wc.lpszClassName = "#32768";
  ASSERT_NE(RegisterClassEx(&wc), 0);
  // A second registration of the same name fails.
  EXPECT_EQ(RegisterClassEx(&wc), 0) << "registered already";
  const HWND a = CreateWindowEx(0, "#32768", "", WS_POPUP, 0, 0, 10, 10, 0, 0, 0, nullptr);
  const HWND b = CreateWindowEx(0, "#32768", "", WS_POPUP, 0, 0, 10, 10, 0, 0, 0, nullptr);
  char name[128];
  EXPECT_EQ(GetClassName(a, name, sizeof name), 6);
  EXPECT_STREQ(name, "#32768");
  // A buffer of 3 holds two characters and the terminator, so the copied length is 2.
  EXPECT_EQ(GetClassName(a, name, 3), 2);
  EXPECT_STREQ(name, "#3");
  const DWORD style = GetClassLong(a, GCL_STYLE);
  // SetClassLong returns the old style.
  EXPECT_EQ(SetClassLong(a, GCL_STYLE, LONG(style & ~CS_DROPSHADOW)), style);
  EXPECT_EQ(GetClassLong(b, GCL_STYLE), CS_SAVEBITS);
  // b was created after a, so a search from the start meets b first, and a search continuing after
  // b finds a.
  EXPECT_EQ(FindWindowEx(0, 0, "#32768", nullptr), b) << "newest on top";
  EXPECT_EQ(FindWindowEx(0, b, "#32768", nullptr), a);
  EXPECT_FALSE(UnregisterClass("#32768", 0)) << "windows of the class exist";
  DestroyWindow(a);
  DestroyWindow(b);
  EXPECT_TRUE(UnregisterClass("#32768", 0));
}

TEST_F(WindowValuesTest, ZOrderKeepsTopmostWindowsAbove) {
  const HWND a = log.create("a", WS_POPUP);
  const HWND b = log.create("b", WS_POPUP);
  // a is made topmost; b is then raised to the top, which still leaves it below a.
  SetWindowPos(a, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  SetWindowPos(b, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_EQ(GetWindow(a, GW_HWNDNEXT), b);
  // Sent to the bottom, a falls below b.
  SetWindowPos(a, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_EQ(GetWindow(b, GW_HWNDNEXT), a);
}

TEST_F(WindowValuesTest, ChildCoordinatesAreRelativeToTheParentsClientArea) {
  const HWND parent = log.create("p", WS_POPUP | WS_BORDER, 0, {100, 50, 300, 250});
  const HWND child = log.create("c", WS_CHILD, parent, {10, 20, 60, 70});
  RECT r;
  GetWindowRect(child, &r);
  // The child's origin is relative to the parent's client area, which sits inside a 1-pixel
  // border: 100 + 1 + 10 = 111 and 50 + 1 + 20 = 71, and the 50 x 50 size is kept.
  EXPECT_EQ(r, (RECT{111, 71, 161, 121}));
  POINT pt{0, 0};
  MapWindowPoints(child, parent, &pt, 1);
  EXPECT_EQ(pt, (POINT{10, 20}));
  // Children are found by class and title; a class that no child has gives 0.
  EXPECT_EQ(FindWindowEx(parent, 0, kLogClass, "c"), child);
  EXPECT_EQ(FindWindowEx(parent, 0, "MDIClient", nullptr), 0u);
  ShowWindow(child, SW_SHOW);
  EXPECT_FALSE(IsWindowVisible(child)) << "its parent is hidden";
  ShowWindow(parent, SW_SHOW);
  EXPECT_TRUE(IsWindowVisible(child));
}

TEST_F(WindowValuesTest, MaximizeAndRestore) {
  const HWND hwnd = log.create("w", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, {10, 10, 110, 110});
  ShowWindow(hwnd, SW_MAXIMIZE);
  EXPECT_TRUE(IsZoomed(hwnd));
  RECT client;
  GetClientRect(hwnd, &client);
  // Once maximized, the client area is 1024 wide, whatever size the window was created with.
  EXPECT_EQ(client.right, 1024);
  // SW_RESTORE brings back the exact rectangle the window had before the maximize.
  ShowWindow(hwnd, SW_RESTORE);
  RECT r;
  GetWindowRect(hwnd, &r);
  EXPECT_EQ(r, (RECT{10, 10, 110, 110}));
}

}  // namespace
}  // namespace user::testing
