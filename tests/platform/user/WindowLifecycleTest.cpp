// SPDX-License-Identifier: GPL-3.0-or-later
#include "MessageLog.h"

#include "platform/user/Menu.h"
#include "platform/user/SystemMetrics.h"
#include "platform/user/WindowClass.h"
#include "platform/user/WindowPos.h"

#include <gtest/gtest.h>

namespace user::testing {
namespace {

using Log = std::vector<LoggedMessage>;

// Follows windows from creation to destruction through the message log. It checks which messages
// creation, the first and later shows, and destruction send, and in what order. It also checks
// that failed creations leave nothing behind, what CREATESTRUCT carries, and how thick the frame
// is for each style, compared against AdjustWindowRectEx. liveAtStart_ is read while the fixture
// is built, after the log exists. TearDown destroys every logged window and then requires the live
// window count to be back at that value.
class WindowLifecycleTest : public ::testing::Test {
 protected:
  void TearDown() override {
    log.destroyAll();
    EXPECT_EQ(CountLiveWindows(), liveAtStart_);
  }
  MessageLog log;
  std::size_t liveAtStart_ = CountLiveWindows();
};

TEST_F(WindowLifecycleTest, HiddenTopLevelWindowGetsTheCreationMessagesOnly) {
  const HWND hwnd = log.create("top", WS_OVERLAPPEDWINDOW);
  ASSERT_NE(hwnd, 0u);
  // A window created without WS_VISIBLE gets no WM_SHOWWINDOW, WM_SIZE or WM_MOVE yet.
  EXPECT_EQ(log.take(), (Log{{"top", "WM_NCCREATE"}, {"top", "WM_NCCALCSIZE"}, {"top", "WM_CREATE"}}));
  EXPECT_FALSE(IsWindowVisible(hwnd));
}

TEST_F(WindowLifecycleTest, FirstShowOfATopLevelWindowSendsSizeAndMove) {
  const HWND hwnd = log.create("top", WS_OVERLAPPEDWINDOW);
  log.take();
  // ShowWindow returns the previous visibility, false here; only the first show adds WM_SIZE and
  // WM_MOVE after the position change.
  EXPECT_FALSE(ShowWindow(hwnd, SW_SHOW));
  EXPECT_EQ(log.take(), (Log{{"top", "WM_SHOWWINDOW"}, {"top", "WM_WINDOWPOSCHANGING"},
                             {"top", "WM_WINDOWPOSCHANGED"}, {"top", "WM_SIZE"}, {"top", "WM_MOVE"}}));
  EXPECT_TRUE(ShowWindow(hwnd, SW_SHOW)) << "answers that it was visible";
  EXPECT_EQ(log.take(), (Log{{"top", "WM_WINDOWPOSCHANGING"}, {"top", "WM_WINDOWPOSCHANGED"}}));
}

TEST_F(WindowLifecycleTest, ChildCreationNotifiesTheParent) {
  const HWND parent = log.create("parent", WS_OVERLAPPEDWINDOW);
  log.take();
  const HWND child = log.create("child", WS_CHILD, parent, {1, 2, 31, 22});
  ASSERT_NE(child, 0u);
  // A child gets WM_SIZE and WM_MOVE at creation, unlike a hidden top-level window, and its parent
  // hears of it last through WM_PARENTNOTIFY.
  EXPECT_EQ(log.take(), (Log{{"child", "WM_NCCREATE"}, {"child", "WM_NCCALCSIZE"}, {"child", "WM_CREATE"},
                             {"child", "WM_SIZE"}, {"child", "WM_MOVE"}, {"parent", "WM_PARENTNOTIFY"}}));
  EXPECT_EQ(GetParent(child), parent);
  EXPECT_TRUE(IsChild(parent, child));
}

TEST_F(WindowLifecycleTest, DestroySendsDestroyParentFirstAndNcDestroyChildrenFirst) {
  const HWND parent = log.create("parent", WS_OVERLAPPEDWINDOW);
  const HWND child = log.create("child", WS_CHILD | WS_EX_NOPARENTNOTIFY, parent);
  log.create("grandchild", WS_CHILD, child);
  log.take();
  log.only({WM_DESTROY, WM_NCDESTROY});
  ASSERT_TRUE(DestroyWindow(parent));
  // WM_DESTROY goes down the tree from the parent, and WM_NCDESTROY comes back up from the
  // grandchild.
  EXPECT_EQ(log.take(), (Log{{"parent", "WM_DESTROY"}, {"child", "WM_DESTROY"}, {"grandchild", "WM_DESTROY"},
                             {"grandchild", "WM_NCDESTROY"}, {"child", "WM_NCDESTROY"},
                             {"parent", "WM_NCDESTROY"}}));
  EXPECT_FALSE(IsWindow(parent));
  EXPECT_FALSE(IsWindow(child));
  // A handle that has already been destroyed is refused.
  EXPECT_FALSE(DestroyWindow(parent));
}

TEST_F(WindowLifecycleTest, DestroyingAVisibleWindowHidesItFirstAndTakesOwnedWindowsAlong) {
  const HWND owner = log.create("owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  const HWND popup = log.create("popup", WS_POPUP | WS_VISIBLE, owner);
  // A popup created with a parent handle is owned, and GetParent returns the owner.
  EXPECT_EQ(GetParent(popup), owner);
  log.take();
  log.only({WM_WINDOWPOSCHANGED, WM_DESTROY, WM_NCDESTROY});
  DestroyWindow(owner);
  // The owner is hidden first; then the owned popup is hidden and fully destroyed before the owner
  // gets WM_DESTROY.
  EXPECT_EQ(log.take(), (Log{{"owner", "WM_WINDOWPOSCHANGED"}, {"popup", "WM_WINDOWPOSCHANGED"},
                             {"popup", "WM_DESTROY"}, {"popup", "WM_NCDESTROY"}, {"owner", "WM_DESTROY"},
                             {"owner", "WM_NCDESTROY"}}));
  EXPECT_FALSE(IsWindow(popup));
}

LRESULT refuseCreate(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // Returning -1 from WM_CREATE makes CreateWindowEx fail and return 0.
  if (msg == WM_CREATE) return -1;
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

TEST_F(WindowLifecycleTest, CreationFailsCleanly) {
  EXPECT_EQ(CreateWindowEx(0, "NoSuchClass", "", 0, 0, 0, 10, 10, 0, 0, 0, nullptr), 0u);
  EXPECT_EQ(CreateWindowEx(0, kLogClass, "", WS_CHILD, 0, 0, 10, 10, 0, 0, 0, nullptr), 0u)
      << "a child needs a parent";
  WNDCLASSEX wc;
  wc.lpfnWndProc = &refuseCreate;
  wc.lpszClassName = "Refuses";
  ASSERT_NE(RegisterClassEx(&wc), 0);
  const HMENU bar = CreateMenu();
  EXPECT_EQ(CreateWindowEx(0, "Refuses", "", WS_OVERLAPPED, 0, 0, 10, 10, 0, bar, 0, nullptr), 0u);
  // The menu given to a window whose creation failed stays alive, so the test destroys it itself.
  EXPECT_TRUE(IsMenu(bar)) << "the caller keeps a menu the window never took";
  DestroyMenu(bar);
  EXPECT_TRUE(UnregisterClass("Refuses", 0));
}

TEST_F(WindowLifecycleTest, CreateStructCarriesTheRequest) {
  static CREATESTRUCT seen;
  struct Probe {
    static LRESULT proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
      if (msg == WM_CREATE) seen = *reinterpret_cast<CREATESTRUCT*>(lParam);
      return DefWindowProc(hwnd, msg, wParam, lParam);
    }
  };
  WNDCLASSEX wc;
  wc.lpfnWndProc = &Probe::proc;
  wc.lpszClassName = "Probe";
  RegisterClassEx(&wc);
  int param = 7;
  const HWND hwnd = CreateWindowEx(WS_EX_TOOLWINDOW, "Probe", "caption", WS_POPUP, 5, 6, 70, 80, 0, 0, 0, &param);
  EXPECT_EQ(seen.lpCreateParams, &param);
  // The position and size arrive as given: 5 + 70 = 75 and 6 + 80 = 86.
  EXPECT_EQ((RECT{seen.x, seen.y, seen.x + seen.cx, seen.y + seen.cy}), (RECT{5, 6, 75, 86}));
  EXPECT_STREQ(seen.lpszName, "caption");
  EXPECT_EQ(seen.dwExStyle & WS_EX_TOOLWINDOW, WS_EX_TOOLWINDOW);
  char text[32];
  // The caption becomes the window text, and 7 is its length without the terminator.
  EXPECT_EQ(GetWindowText(hwnd, text, sizeof text), 7);
  EXPECT_STREQ(text, "caption");
  DestroyWindow(hwnd);
  UnregisterClass("Probe", 0);
}

// One frame configuration, together with the distance from each window edge to the client area
// that it should leave.
struct FrameCase {
  DWORD style;
  DWORD exStyle;
  bool menu;
  RECT insets;  // left, top, right, bottom thickness
};

// Inherits the fixture, so each case also gets the live-window check in TearDown.
class ClientAreaTest : public WindowLifecycleTest, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(ClientAreaTest, FrameThicknessFollowsTheStyles) {
  const FrameCase c = GetParam();
  const HMENU bar = c.menu ? CreateMenu() : 0;
  const HWND hwnd = log.create("w", c.style, 0, {100, 100, 300, 250}, c.exStyle, bar);
  RECT window, client;
  GetWindowRect(hwnd, &window);
  GetClientRect(hwnd, &client);
  POINT origin{0, 0};
  ClientToScreen(hwnd, &origin);
  EXPECT_EQ(origin.x - window.left, c.insets.left);
  EXPECT_EQ(origin.y - window.top, c.insets.top);
  EXPECT_EQ(window.right - (origin.x + client.right), c.insets.right);
  EXPECT_EQ(window.bottom - (origin.y + client.bottom), c.insets.bottom);
  DestroyWindow(hwnd);
  // The menu handle given at creation is destroyed with the window; with no menu the handle is 0
  // and IsMenu is false anyway.
  EXPECT_FALSE(IsMenu(bar)) << "the bar goes with its window";
}

// Each side's inset is the sum of its frame parts: 1 for WS_BORDER, 3 for a dialog frame, 2 for a
// client edge and 4 for a thick frame. On top come 19 for an overlapped window's caption, 19 more
// for a menu bar, or 15 for a tool window's caption.
INSTANTIATE_TEST_SUITE_P(
    Styles, ClientAreaTest,
    ::testing::Values(FrameCase{WS_POPUP, 0, false, {0, 0, 0, 0}},
                      FrameCase{WS_POPUP | WS_BORDER, 0, false, {1, 1, 1, 1}},
                      FrameCase{WS_POPUP | WS_BORDER, WS_EX_DLGMODALFRAME, false, {3, 3, 3, 3}},
                      FrameCase{WS_POPUP, WS_EX_CLIENTEDGE, false, {2, 2, 2, 2}},
                      FrameCase{WS_POPUP | WS_THICKFRAME, 0, false, {4, 4, 4, 4}},
                      FrameCase{WS_OVERLAPPED, 0, false, {3, 3 + 19, 3, 3}},
                      FrameCase{WS_OVERLAPPEDWINDOW, 0, true, {4, 4 + 19 + 19, 4, 4}},
                      FrameCase{WS_OVERLAPPED, WS_EX_TOOLWINDOW, false, {3, 3 + 15, 3, 3}}));

TEST_F(WindowLifecycleTest, AdjustWindowRectMatchesTheFrame) {
  RECT r{0, 0, 100, 50};
  AdjustWindowRectEx(&r, WS_OVERLAPPEDWINDOW, TRUE, 0);
  // The 100 × 50 rectangle grows by the thick frame's 4 on each side and by caption and menu on
  // top: top = -(4 + 19 + 19) = -42 and bottom = 50 + 4 = 54.
  EXPECT_EQ(r, (RECT{-4, -42, 104, 54}));
}

}  // namespace
}  // namespace user::testing
