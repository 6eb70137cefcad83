// SPDX-License-Identifier: GPL-3.0-or-later
#include "MessageLog.h"

#include "platform/user/Input.h"
#include "platform/user/Mdi.h"
#include "platform/user/Menu.h"
#include "platform/user/MenuTracking.h"
#include "platform/user/SystemMetrics.h"
#include "platform/user/WindowClass.h"
#include "platform/user/WindowPos.h"

#include <gtest/gtest.h>

namespace user::testing {
namespace {

using Log = std::vector<LoggedMessage>;

// Given to the client as its first child ID; the first child created gets exactly this ID.
constexpr UINT kFirstChildId = 0xFF00;

// What a child heard of its activation: WM_MDIACTIVATE's parameters and what the client answered
// to WM_MDIGETACTIVE at that moment.
struct Activation {
  HWND to = 0;
  HWND deactivated = 0;
  HWND activated = 0;
  // What WM_MDIGETACTIVE answered while the child was being told, which shows whether the client
  // had already switched.
  HWND activeThen = 0;
  friend bool operator==(const Activation&, const Activation&) = default;
};

// Filled by childProc in the order the notifications arrive; cleared in SetUp and again by tests
// before the step they check.
std::vector<Activation> g_activations;
// The title that the child's CREATESTRUCT carried in its MDICREATESTRUCT, read while it is alive.
std::string g_createdTitle;
// Set in SetUp when the client is created, before any child exists. childProc queries it and
// frameProc passes it to DefFrameProc.
HWND g_client = 0;
// What the client's window procedure was asked to set, with the frame's menu at that moment.
std::vector<std::pair<HMENU, HMENU>> g_setMenuSeen;
// The client's own procedure, returned when clientWatcher replaces it; clientWatcher forwards
// every message to it.
WNDPROC g_clientProc = nullptr;

LRESULT childProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (MessageLog* log = MessageLog::current()) log->record(hwnd, msg);
  if (msg == WM_NCCREATE) {
    const auto* cs = static_cast<const MDICREATESTRUCTA*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
    // A child's lpCreateParams carries the MDICREATESTRUCT, so the title sent with WM_MDICREATE
    // can be read here.
    g_createdTitle = cs && cs->szTitle ? cs->szTitle : "";
  }
  if (msg == WM_MDIACTIVATE) {
    // wParam is the child losing activation and lParam the one gaining it. The client is asked at
    // this moment to record which of the two it reports.
    g_activations.push_back({hwnd, HWND(wParam), HWND(lParam), HWND(SendMessage(g_client, WM_MDIGETACTIVE, 0, 0))});
  }
  return DefMDIChildProc(hwnd, msg, wParam, lParam);
}

// The frame keeps the menu keys to itself (no menu loop in these tests) and leaves the rest to
// DefFrameProc.
LRESULT frameProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (MessageLog* log = MessageLog::current()) log->record(hwnd, msg);
  if (msg == WM_SYSCOMMAND) return 0;
  return DefFrameProc(hwnd, g_client, msg, wParam, lParam);
}

// Put in front of the client's own procedure, as a control that watches the client would be.
LRESULT clientWatcher(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (MessageLog* log = MessageLog::current()) log->record(hwnd, msg);
  // Recorded before forwarding, so the pair shows the frame's menu as it was before the client
  // changes it.
  if (msg == WM_MDISETMENU) g_setMenuSeen.emplace_back(HMENU(wParam), GetMenu(GetParent(hwnd)));
  return CallWindowProc(g_clientProc, hwnd, msg, wParam, lParam);
}

void registerClasses() {
  // The static local initialises once per process, so both classes are registered only for the
  // first test.
  static const bool done = [] {
    WNDCLASSEX child;
    child.lpfnWndProc = &childProc;
    child.lpszClassName = "LogMdiChild";
    RegisterClassEx(&child);
    WNDCLASSEX frame;
    frame.lpfnWndProc = &frameProc;
    frame.lpszClassName = "LogMdiFrame";
    RegisterClassEx(&frame);
    return true;
  }();
  (void)done;
}

// Dispatches every queued message, so injected input is fully handled before the test checks.
void pump() {
  MSG m;
  while (PeekMessage(&m, 0, 0, 0, PM_REMOVE)) DispatchMessage(&m);
}

class MdiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    registerClasses();
    g_activations.clear();
    g_setMenuSeen.clear();
    frameMenu = CreateMenu();
    AppendMenu(frameMenu, MF_STRING, 1, "&File");
    windowMenu = CreatePopupMenu();
    // Called just before each creation; the logs later name windows by these strings.
    log.name(0, "frame");
    frame = CreateWindowEx(0, "LogMdiFrame", "frame", WS_OVERLAPPEDWINDOW, 0, 0, 640, 480, 0, frameMenu, 0, nullptr);
    // Gives the client its window menu and kFirstChildId.
    CLIENTCREATESTRUCT ccs{windowMenu, kFirstChildId};
    log.name(0, "client");
    client = g_client = CreateWindowEx(0, kMdiClientClass, "", WS_CHILD | WS_CLIPCHILDREN | WS_VISIBLE, 0, 0, 0, 0,
                                       frame, 0, 0, &ccs);
    // The watcher goes in after creation, so the client's creation messages do not pass through
    // it.
    g_clientProc = reinterpret_cast<WNDPROC>(SetWindowLongPtr(client, GWLP_WNDPROC, LONG_PTR(&clientWatcher)));
    ShowWindow(frame, SW_SHOW);
    // Discards the setup messages so each test's log starts empty.
    log.take();
  }
  // Destroying the frame also takes the client and its children. The window count must then be
  // back at its value from before SetUp.
  void TearDown() override {
    if (IsWindow(frame)) DestroyWindow(frame);
    DestroyMenu(windowMenu);
    ResetInputState();
    EXPECT_EQ(CountLiveWindows(), liveAtStart_);
  }

  // Sends WM_MDICREATE and returns the new child or 0. cx is CW_USEDEFAULT when x is, otherwise
  // 200; cy is always 150.
  HWND createChild(const std::string& name, DWORD style = WS_VISIBLE, int x = CW_USEDEFAULT, int y = CW_USEDEFAULT) {
    log.name(0, name);
    MDICREATESTRUCTA cs;
    cs.szClass = "LogMdiChild";
    cs.szTitle = name.c_str();
    cs.x = x;
    cs.y = y;
    cs.cx = x == CW_USEDEFAULT ? CW_USEDEFAULT : 200;
    cs.cy = 150;
    cs.style = style;
    return HWND(SendMessage(client, WM_MDICREATE, 0, LPARAM(&cs)));
  }
  HWND active() { return HWND(SendMessage(client, WM_MDIGETACTIVE, 0, 0)); }

  MessageLog log;
  // Initialised when the fixture is constructed, which is before SetUp creates any window.
  std::size_t liveAtStart_ = CountLiveWindows();
  HMENU frameMenu = 0;
  HMENU windowMenu = 0;
  HWND frame = 0;
  HWND client = 0;
};

// DefFrameProc sizes the client to cover the frame's whole client area.
TEST_F(MdiTest, FrameProcKeepsTheClientOverTheWholeClientArea) {
  RECT area, placed;
  GetClientRect(frame, &area);
  GetClientRect(client, &placed);
  EXPECT_GT(area.width(), 0);
  EXPECT_EQ(placed.width(), area.width());
  EXPECT_EQ(placed.height(), area.height());
}

TEST_F(MdiTest, CreateMakesAChildWithTheMdiStylesAndItsRecordAndActivatesIt) {
  g_createdTitle.clear();
  const HWND a = createChild("a");
  ASSERT_NE(a, 0u);
  EXPECT_EQ(g_createdTitle, "a") << "the child's CREATESTRUCT carries the MDICREATESTRUCT";
  EXPECT_EQ(GetParent(a), client);
  EXPECT_TRUE(GetWindowLong(a, GWL_EXSTYLE) & WS_EX_MDICHILD);
  const DWORD style = DWORD(GetWindowLong(a, GWL_STYLE));
  // The child was asked only for WS_VISIBLE and still has the MDI window styles.
  for (DWORD required : {WS_CHILD, WS_CAPTION, WS_SYSMENU, WS_THICKFRAME, WS_VISIBLE}) EXPECT_TRUE(style & required) << required;
  EXPECT_EQ(UINT(GetWindowLong(a, GWL_ID)), kFirstChildId);
  EXPECT_EQ(active(), a);
  ASSERT_EQ(g_activations.size(), 1u);
  // There was no previous child, and the client already reports a as active while a is told.
  EXPECT_EQ(g_activations[0], (Activation{a, 0, a, a}));
}

// A child created without WS_VISIBLE is not activated; showing it makes it active.
TEST_F(MdiTest, HiddenChildIsNotActivatedUntilShown) {
  const HWND a = createChild("a", 0);
  ASSERT_NE(a, 0u);
  EXPECT_EQ(active(), 0u);
  ShowWindow(a, SW_SHOW);
  EXPECT_EQ(active(), a);
}

TEST_F(MdiTest, ActivationTellsTheLosingChildFirstWhileItIsStillActive) {
  const HWND a = createChild("a");
  const HWND b = createChild("b");
  ASSERT_EQ(active(), b);
  g_activations.clear();
  log.take();
  // The log keeps only these two messages so the order is easy to compare.
  log.only({WM_NCACTIVATE, WM_MDIACTIVATE});
  SendMessage(client, WM_MDIACTIVATE, WPARAM(a), 0);
  EXPECT_EQ(log.take(), (Log{{"client", "WM_MDIACTIVATE"}, {"b", "WM_NCACTIVATE"}, {"b", "WM_MDIACTIVATE"},
                             {"a", "WM_NCACTIVATE"}, {"a", "WM_MDIACTIVATE"}}));
  // Both entries carry deactivated b and activated a. b is told while the client still reports b,
  // and a after the client reports a.
  EXPECT_EQ(g_activations, (std::vector<Activation>{{b, b, a, b}, {a, b, a, a}}));
  // GW_CHILD gives the top of the client's children in z-order.
  EXPECT_EQ(GetWindow(client, GW_CHILD), a) << "the active child comes to the top";
}

// Neither call sends any WM_MDIACTIVATE: one names the active child, the other a window outside
// this client.
TEST_F(MdiTest, ActivatingTheActiveChildOrAWindowOfAnotherClientDoesNothing) {
  const HWND a = createChild("a");
  const HWND stranger = log.create("stranger", WS_OVERLAPPEDWINDOW);
  g_activations.clear();
  SendMessage(client, WM_MDIACTIVATE, WPARAM(a), 0);
  SendMessage(client, WM_MDIACTIVATE, WPARAM(stranger), 0);
  EXPECT_TRUE(g_activations.empty());
  EXPECT_EQ(active(), a);
  DestroyWindow(stranger);
}

TEST_F(MdiTest, GetActiveReportsWhetherTheActiveChildIsMaximized) {
  const HWND a = createChild("a", WS_VISIBLE | WS_MAXIMIZE);
  BOOL maximized = FALSE;
  // When lParam points to a BOOL, it receives whether the active child is maximized.
  EXPECT_EQ(HWND(SendMessage(client, WM_MDIGETACTIVE, 0, LPARAM(&maximized))), a);
  EXPECT_TRUE(maximized);
}

TEST_F(MdiTest, DestroyingTheActiveChildActivatesTheNextVisibleOneAndTheLastLeavesNone) {
  const HWND a = createChild("a");
  const HWND hidden = createChild("hidden", 0);
  const HWND b = createChild("b");
  ASSERT_EQ(active(), b);
  g_activations.clear();
  SendMessage(client, WM_MDIDESTROY, WPARAM(b), 0);
  EXPECT_FALSE(IsWindow(b));
  // The hidden child was created after a and before b, yet activation passes over it to a.
  EXPECT_EQ(active(), a) << "a hidden child is passed over";
  EXPECT_EQ(g_activations, (std::vector<Activation>{{b, b, a, b}, {a, b, a, a}}));
  g_activations.clear();
  SendMessage(client, WM_MDIDESTROY, WPARAM(a), 0);
  EXPECT_EQ(active(), 0u);
  // With no visible child left, a is told it is losing activation while still active, and nothing
  // is activated.
  EXPECT_EQ(g_activations, (std::vector<Activation>{{a, a, 0, a}}));
  EXPECT_TRUE(IsWindow(hidden));
}

TEST_F(MdiTest, ClosingAChildGoesThroughTheClient) {
  const HWND a = createChild("a");
  log.take();
  log.only({WM_CLOSE, WM_MDIDESTROY, WM_DESTROY});
  SendMessage(a, WM_CLOSE, 0, 0);
  // WM_CLOSE on a child is turned into WM_MDIDESTROY on the client, and the child's WM_DESTROY
  // comes after that.
  EXPECT_EQ(log.take(), (Log{{"a", "WM_CLOSE"}, {"client", "WM_MDIDESTROY"}, {"a", "WM_DESTROY"}}));
  EXPECT_FALSE(IsWindow(a));
  EXPECT_EQ(active(), 0u);
}

TEST_F(MdiTest, DestroyWindowOnTheActiveChildAlsoPassesTheActivationOn) {
  const HWND a = createChild("a");
  const HWND b = createChild("b");
  // Plain DestroyWindow, without WM_MDIDESTROY, still moves activation to a.
  DestroyWindow(b);
  EXPECT_EQ(active(), a);
}

TEST_F(MdiTest, HidingTheActiveChildPassesTheActivationOn) {
  const HWND a = createChild("a");
  const HWND b = createChild("b");
  ShowWindow(b, SW_HIDE);
  EXPECT_EQ(active(), a);
  // Hiding the last visible child leaves none active. Showing b afterwards activates it.
  ShowWindow(a, SW_HIDE);
  EXPECT_EQ(active(), 0u);
  ShowWindow(b, SW_SHOW);
  EXPECT_EQ(active(), b);
}

// Children created a, b, c: next goes from c to b to a and wraps to c. A nonzero lParam steps the
// other way, so from c it wraps to a.
TEST_F(MdiTest, NextAndPreviousGoRoundTheVisibleChildren) {
  const HWND a = createChild("a");
  const HWND b = createChild("b");
  const HWND c = createChild("c");
  ASSERT_EQ(active(), c);
  SendMessage(client, WM_MDINEXT, 0, 0);
  EXPECT_EQ(active(), b);
  SendMessage(client, WM_MDINEXT, 0, 0);
  EXPECT_EQ(active(), a);
  SendMessage(client, WM_MDINEXT, 0, 0);
  EXPECT_EQ(active(), c) << "round to the first";
  SendMessage(client, WM_MDINEXT, 0, 1);
  EXPECT_EQ(active(), a) << "previous";
}

TEST_F(MdiTest, SetMenuPutsTheMenuIntoTheFrameBarAndAnswersThePreviousOne) {
  const HMENU childMenu = CreateMenu();
  AppendMenu(childMenu, MF_STRING, 2, "&Edit");
  // The answer is the previous bar menu, which is frameMenu from SetUp.
  EXPECT_EQ(HMENU(SendMessage(client, WM_MDISETMENU, WPARAM(childMenu), 0)), frameMenu);
  EXPECT_EQ(GetMenu(frame), childMenu);
  ASSERT_EQ(g_setMenuSeen.size(), 1u);
  EXPECT_EQ(g_setMenuSeen[0], std::make_pair(childMenu, frameMenu)) << "a watcher sees the request before it is done";

  log.take();
  log.only({WM_NCCALCSIZE});
  // Setting the menu already in the bar answers that menu and sends the frame no WM_NCCALCSIZE.
  EXPECT_EQ(HMENU(SendMessage(client, WM_MDISETMENU, WPARAM(childMenu), 0)), childMenu);
  EXPECT_TRUE(log.take().empty()) << "the same menu leaves the frame alone";

  EXPECT_EQ(HMENU(SendMessage(client, WM_MDISETMENU, 0, 0)), childMenu) << "0 keeps the bar";
  EXPECT_EQ(GetMenu(frame), childMenu);
  // A handle that is no menu is answered with 0 and leaves the bar as it was.
  EXPECT_EQ(SendMessage(client, WM_MDISETMENU, WPARAM(0x7777), 0), 0) << "not a menu";
  EXPECT_EQ(GetMenu(frame), childMenu);

  EXPECT_EQ(HMENU(SendMessage(client, WM_MDISETMENU, WPARAM(frameMenu), 0)), childMenu);
  EXPECT_EQ(GetMenu(frame), frameMenu);
  DestroyMenu(childMenu);
}

TEST_F(MdiTest, ClickingAnInactiveChildActivatesIt) {
  const HWND a = createChild("a", WS_VISIBLE, 0, 0);
  const HWND b = createChild("b", WS_VISIBLE, 300, 200);
  ASSERT_EQ(active(), b);
  RECT r;
  GetWindowRect(a, &r);
  // a is 200 by 150 at the client origin and b begins at (300,200). A point 20 right and 60 down
  // from a's corner lies in a and not under b.
  InjectClick({r.left + 20, r.top + 60});
  pump();
  EXPECT_EQ(active(), a);
}

TEST_F(MdiTest, TheMenuKeysInAFocusedChildOpenTheFrameBar) {
  const HWND a = createChild("a");
  SetFocus(a);
  log.take();
  log.only({WM_SYSCOMMAND});
  // frameProc returns 0 for WM_SYSCOMMAND, so the key reaches the frame without starting a menu
  // loop.
  InjectKeyPress(VK_MENU);
  pump();
  EXPECT_EQ(log.take(), (Log{{"frame", "WM_SYSCOMMAND"}}));
}

TEST_F(MdiTest, WindowMenuCommandActivatesTheChildThroughTheFrameProc) {
  const HWND a = createChild("a");
  createChild("b");
  // kFirstChildId is a's ID. DefFrameProc turns this window-menu command into activating a, though
  // b is active.
  SendMessage(frame, WM_COMMAND, kFirstChildId, 0);
  EXPECT_EQ(active(), a);
}

// Destroying the frame also destroys the client and both children, so the window count returns to
// its starting value.
TEST_F(MdiTest, DestroyingTheFrameTakesTheClientAndItsChildren) {
  createChild("a");
  createChild("b");
  DestroyWindow(frame);
  EXPECT_EQ(CountLiveWindows(), liveAtStart_);
}

}  // namespace
}  // namespace user::testing
