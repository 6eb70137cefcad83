// SPDX-License-Identifier: GPL-3.0-or-later
// The menu bar's band and item rectangles, owner-drawn bar items, placement of popups at the screen's
// edges, and accelerator tables.
#include "MenuFixture.h"

#include "platform/user/internal/MenuLayout.h"

#include "platform/user/Accelerators.h"
#include "platform/user/Menu.h"
#include "platform/user/Message.h"
#include "platform/user/Painting.h"
#include "platform/user/SystemMetrics.h"
#include "platform/user/Window.h"
#include "platform/user/WindowClass.h"
#include "platform/user/WindowPos.h"

namespace user::testing {
namespace {

using MenuBarTest = MenuFixture;

// Screen rectangle of the whole menu band of hwnd; a failing GetMenuBarInfo is reported as a test
// failure and the test goes on.
RECT barRect(HWND hwnd) {
  MENUBARINFO info;
  EXPECT_TRUE(GetMenuBarInfo(hwnd, OBJID_MENU, 0, &info));
  return info.rcBar;
}

TEST_F(MenuBarTest, ItemsRunLeftToRightInTheBandBelowTheCaption) {
  RECT window{}, client{}, file{}, edit{};
  GetWindowRect(owner, &window);
  ASSERT_TRUE(GetMenuItemRect(owner, bar, 0, &file));
  ASSERT_TRUE(GetMenuItemRect(owner, bar, 1, &edit));
  POINT clientOrigin{0, 0};
  ClientToScreen(owner, &clientOrigin);
  const RECT band = barRect(owner);
  // The band starts below the top frame and the caption, ends where the client area begins, and is
  // one menu row high.
  EXPECT_EQ(band.top, window.top + GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION));
  EXPECT_EQ(band.bottom, clientOrigin.y);
  EXPECT_EQ(band.height(), GetSystemMetrics(SM_CYMENU));
  EXPECT_EQ(file.left, band.left);
  // The items abut: Edit starts at the pixel where File ends.
  EXPECT_EQ(edit.left, file.right);
  EXPECT_EQ(file.top, band.top);
  EXPECT_GT(file.width(), 0);
  (void)client;
}

TEST_F(MenuBarTest, RightJustifiedItemEndsAtTheBandsRightEdge) {
  RECT helpItem{};
  ASSERT_TRUE(GetMenuItemRect(owner, bar, 2, &helpItem));
  // The fixture appends Help with MF_RIGHTJUSTIFY, so it is pushed to the band's right end.
  EXPECT_EQ(helpItem.right, barRect(owner).right);
}

TEST_F(MenuBarTest, NarrowWindowWrapsItemsIntoMoreRowsAndTheClientAreaShrinks) {
  RECT before{};
  GetClientRect(owner, &before);
  // At 60 pixels wide, File and Edit cannot share a row, so the bar wraps while the window's outer
  // height stays 300.
  SetWindowPos(owner, 0, 0, 0, 60, 300, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  RECT file{}, edit{}, after{};
  GetMenuItemRect(owner, bar, 0, &file);
  GetMenuItemRect(owner, bar, 1, &edit);
  GetClientRect(owner, &after);
  EXPECT_EQ(edit.top, file.bottom) << "Edit does not fit beside File";
  EXPECT_GE(barRect(owner).height(), 2 * GetSystemMetrics(SM_CYMENU));
  // The client area gives up exactly the rows added beyond the first; with two rows it is one
  // SM_CYMENU shorter.
  EXPECT_EQ(before.height() - after.height(), barRect(owner).height() - GetSystemMetrics(SM_CYMENU));
}

TEST_F(MenuBarTest, PopupItemRectsExistOnlyWhileThePopupIsOnScreen) {
  RECT r{};
  // While no popup of file is on screen, there is no item rectangle to report.
  EXPECT_FALSE(GetMenuItemRect(owner, file, 0, &r));
  RECT first{}, second{}, popupWindow{};
  // Runs once the menu loop waits with File open; the first Escape closes the popup and the second
  // leaves the bar.
  driver.then([&] {
    EXPECT_TRUE(GetMenuItemRect(owner, file, 0, &first));
    EXPECT_TRUE(GetMenuItemRect(owner, file, 1, &second));
    GetWindowRect(popup(0), &popupWindow);
    InjectKeyPress(VK_ESCAPE);
    InjectKeyPress(VK_ESCAPE);
  });
  InjectClick(centreOfBarItem(0));
  pump();
  EXPECT_EQ(second.top, first.bottom);
  // Popup items start inside the popup's dialog frame and are stacked without gaps, one menu row
  // each.
  EXPECT_EQ(first.left, popupWindow.left + GetSystemMetrics(SM_CXDLGFRAME));
  EXPECT_EQ(first.top, popupWindow.top + GetSystemMetrics(SM_CYDLGFRAME));
  EXPECT_EQ(first.height(), GetSystemMetrics(SM_CYMENU));
}

// One case of the placement test: where the owner goes and which way the File popup is expected to
// open.
struct Placement {
  const char* name;
  POINT windowAt;  // where the owner window goes
  bool upwards;    // the File popup opens above its bar item
};

class MenuPlacementTest : public MenuFixture, public ::testing::WithParamInterface<Placement> {};

TEST_P(MenuPlacementTest, BarPopupOpensBelowItsItemOrAboveWithoutRoom) {
  const Placement p = GetParam();
  // Only the owner moves; it keeps the size the fixture gave it.
  SetWindowPos(owner, 0, p.windowAt.x, p.windowAt.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  RECT item{}, window{};
  driver.then([&] {
    GetMenuItemRect(owner, bar, 0, &item);
    GetWindowRect(popup(0), &window);
    InjectKeyPress(VK_ESCAPE);
    InjectKeyPress(VK_ESCAPE);
  });
  InjectClick(centreOfBarItem(0));
  pump();
  // Opened downwards, the popup's top meets the item's bottom; opened upwards, its bottom meets
  // the item's top.
  if (p.upwards)
    EXPECT_EQ(window.bottom, item.top);
  else
    EXPECT_EQ(window.top, item.bottom);
  // Whichever way it opens, the popup stays inside the screen horizontally, even when the owner
  // reaches past the right edge.
  EXPECT_LE(window.right, GetSystemMetrics(SM_CXSCREEN));
  EXPECT_GE(window.left, 0);
}

// Each case is named by its name field in the test output: nearTheBottom puts the owner 700 down
// so the popup must open above, and pastTheRightEdge at x 900 checks that the popup is pulled back
// on screen.
INSTANTIATE_TEST_SUITE_P(Edges, MenuPlacementTest,
                         ::testing::Values(Placement{"roomBelow", {100, 100}, false},
                                           Placement{"nearTheBottom", {100, 700}, true},
                                           Placement{"pastTheRightEdge", {900, 100}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuBarTest, SubmenuOpensOnTheLeftWhenThereIsNoRoomOnTheRight) {
  // Puts the owner 200 pixels left of x = 1024, which leaves File's popup too little room on its
  // right for Recent.
  SetWindowPos(owner, 0, 1024 - 200, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  RECT parent{}, sub{};
  // Item 3 of file is Recent; hovering it opens the submenu, and the next step measures both
  // popups before three Escapes close the submenu, the popup and the bar.
  driver.then([&] { InjectMouseMove(centreOfPopupItem(file, 3)); });
  driver.then([&] {
    GetWindowRect(popup(0), &parent);
    GetWindowRect(popup(1), &sub);
    InjectKeyPress(VK_ESCAPE);
    InjectKeyPress(VK_ESCAPE);
    InjectKeyPress(VK_ESCAPE);
  });
  InjectClick(centreOfBarItem(0));
  pump();
  EXPECT_LT(sub.left, parent.left);
  // The submenu may overlap its parent by at most 3 pixels.
  EXPECT_LE(sub.right, parent.left + 3);
}

TEST_F(MenuBarTest, ContextMenuFlipsAtTheScreensCorner) {
  RECT window{};
  driver.then([&] {
    GetWindowRect(popup(0), &window);
    InjectKeyPress(VK_ESCAPE);
  });
  const int cx = GetSystemMetrics(SM_CXSCREEN), cy = GetSystemMetrics(SM_CYSCREEN);
  // With flags 0 and the menu cancelled by Escape, TrackPopupMenu returns FALSE; one Escape is
  // enough because there is no bar to leave.
  EXPECT_FALSE(TrackPopupMenu(file, 0, cx - 5, cy - 5, 0, owner, nullptr));
  // Opened 5 pixels from the bottom-right corner, the popup flips up and left so that its own
  // corner sits on the point.
  EXPECT_EQ(window.right, cx - 5);
  EXPECT_EQ(window.bottom, cy - 5);
}

// Owner-drawn bar items: their height sets the band's, and they are drawn by the owner with the
// look of the moment.
struct OwnerDrawLog {
  // Number of WM_MEASUREITEM calls answered so far.
  int measured = 0;
  // One entry per WM_DRAWITEM, keeping only the selected and hot bits of its state.
  std::vector<UINT> drawStates;
};
// Shared with ownerDrawProc, which has no other way to reach the test; the test resets it at its
// start.
OwnerDrawLog g_ownerDraw;

// Answers every measure with 40 x 31 and logs the state of each draw; returning TRUE tells the
// menu that the owner handled it.
LRESULT ownerDrawProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_MEASUREITEM) {
    auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
    mis->itemWidth = 40;
    mis->itemHeight = 31;
    ++g_ownerDraw.measured;
    return TRUE;
  }
  if (msg == WM_DRAWITEM) {
    const auto* dis = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
    g_ownerDraw.drawStates.push_back(dis->itemState & (ODS_SELECTED | ODS_HOTLIGHT));
    return TRUE;
  }
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

TEST_F(MenuBarTest, OwnerDrawnBarItemsAreMeasuredOnceAndDrawnWithTheirLook) {
  g_ownerDraw = {};
  WNDCLASSEX wc;
  wc.lpfnWndProc = &ownerDrawProc;
  wc.lpszClassName = "OwnerDrawHost";
  RegisterClassEx(&wc);
  const HMENU odBar = CreateMenu();
  const HMENU sub = CreatePopupMenu();
  AppendMenu(sub, MF_STRING, kNew, "New");
  // The last argument of an owner-drawn item is its item data, here 7, not a string.
  AppendMenu(odBar, MF_POPUP | MF_OWNERDRAW, UINT_PTR(sub), reinterpret_cast<LPCSTR>(7));
  const HWND host =
      CreateWindowEx(0, "OwnerDrawHost", "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 300, 200, 0, odBar, 0, nullptr);
  UpdateWindow(host);
  const int measuredAfterShow = g_ownerDraw.measured;
  EXPECT_EQ(measuredAfterShow, 1) << "measured once and remembered";
  // The band takes the 31-pixel height the owner asked for.
  EXPECT_EQ(barRect(host).height(), 31);
  RECT item{};
  GetMenuItemRect(host, odBar, 0, &item);
  EXPECT_EQ(item.width(), 40 + 2 * internal::MenuFontScope().averageCharWidth())
      << "the platform adds two average characters to what the owner asks for";
  g_ownerDraw.drawStates.clear();
  // Hovering the item's centre redraws it; the last draw must be hot but not selected, because
  // nothing is open.
  InjectMouseMove(POINT{(item.left + item.right) / 2, (item.top + item.bottom) / 2});
  pump();
  ASSERT_FALSE(g_ownerDraw.drawStates.empty());
  EXPECT_EQ(g_ownerDraw.drawStates.back(), ODS_HOTLIGHT);
  // Replacing the item, here with data 8, drops its measured size, so DrawMenuBar measures it
  // again.
  ModifyMenu(odBar, 0, MF_BYPOSITION | MF_POPUP | MF_OWNERDRAW, UINT_PTR(sub), reinterpret_cast<LPCSTR>(8));
  DrawMenuBar(host);
  EXPECT_EQ(g_ownerDraw.measured, 2) << "a changed item is measured again";
  DestroyWindow(host);
}

TEST_F(MenuBarTest, AcceleratorSendsTheCommandUnlessTheItemIsDisabled) {
  // Ctrl+N maps to kNew and F5 to kPrint; the fixture grays kPrint's File item.
  const ACCEL table[] = {{FVIRTKEY | FCONTROL, 'N', kNew}, {FVIRTKEY, VK_F5, kPrint}};
  const HACCEL accel = CreateAcceleratorTable(table, 2);
  ASSERT_NE(accel, 0u);
  // A null buffer asks only for the number of entries.
  EXPECT_EQ(CopyAcceleratorTable(accel, nullptr, 0), 2);
  // Replaces the fixture's watched list, so from here only these two messages and WM_COMMAND are
  // logged.
  watch({WM_INITMENU, WM_INITMENUPOPUP});
  // Key state is read as the message is handled, so each key is handled before the next one comes.
  auto handle = [&] {
    MSG m;
    while (PeekMessage(&m, 0, 0, 0, PM_REMOVE)) {
      // A message that TranslateAccelerator turns into a command is consumed and never dispatched
      // as a key.
      if (!TranslateAccelerator(owner, accel, &m)) {
        TranslateMessage(&m);
        DispatchMessage(&m);
      }
    }
  };
  // Presses vk, with Control held when asked, and handles the key-down before the release so the
  // held Control is seen.
  auto press = [&](UINT vk, bool control) {
    if (control) InjectKey(VK_CONTROL, KeyAction::Down);
    InjectKey(vk, KeyAction::Down);
    handle();
    InjectKey(vk, KeyAction::Up);
    if (control) InjectKey(VK_CONTROL, KeyAction::Up);
    handle();
  };
  press('N', true);
  EXPECT_EQ(commands, (std::vector<UINT>{kNew}));
  // Before sending the command, the accelerator initializes the bar and the File popup at position
  // 0, which holds the matching item; 101 is kNew.
  EXPECT_EQ(take(), (std::vector<std::string>{"owner WM_INITMENU bar", "owner WM_INITMENUPOPUP file 0",
                                              "owner WM_COMMAND 101"}));
  press('N', false);
  press(VK_F5, false);
  EXPECT_EQ(commands, (std::vector<UINT>{kNew})) << "plain N matches nothing; F5's item is grayed";
  EXPECT_TRUE(DestroyAcceleratorTable(accel));
  // A table that is already destroyed cannot be destroyed again.
  EXPECT_FALSE(DestroyAcceleratorTable(accel));
}

}  // namespace
}  // namespace user::testing
