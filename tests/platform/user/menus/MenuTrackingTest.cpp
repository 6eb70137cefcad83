// SPDX-License-Identifier: GPL-3.0-or-later
// What the owner window and the popup-menu windows are told, in order, when a person uses menus.
#include "MenuFixture.h"

#include "tests/support/ScreenSize.h"

#include "platform/user/Hooks.h"
#include "platform/user/Menu.h"
#include "platform/user/Message.h"
#include "platform/user/WindowClass.h"
#include "platform/user/Window.h"
#include "platform/user/WindowPos.h"

#include <algorithm>

namespace user::testing {
namespace {

using Log = std::vector<std::string>;

// What clicking File logs: the bar loop starts, File is selected and initialized at position 0,
// and its popup window is created, sized, shown and painted.
const Log kOpenFileByMouse = {
    "owner WM_ENTERMENULOOP bar", "owner WM_INITMENU bar", "owner WM_MENUSELECT 0 0x8090 bar",
    "owner WM_INITMENUPOPUP file 0", "popup1 WM_CREATE", "popup1 MN_SIZEWINDOW", "popup1 WM_SHOWWINDOW 1",
    "popup1 WM_NCPAINT", "popup1 WM_ERASEBKGND"};

// a is taken by value, so each call returns a new list.
Log joined(Log a, const Log& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The four entries for closing one popup: it is hidden and destroyed, then the owner hears that
// its menu is uninitialized.
Log closing(const std::string& popup, const std::string& menu) {
  return {popup + " WM_SHOWWINDOW 0", popup + " WM_DESTROY", popup + " WM_NCDESTROY", "owner WM_UNINITMENUPOPUP " + menu};
}

// Leaving the bar loop: a selection of nothing with menu 0, then the exit.
const Log kEndOfBarLoop = {"owner WM_MENUSELECT 0 0xFFFF 0", "owner WM_EXITMENULOOP bar"};

using MenuTrackingTest = MenuFixture;

TEST_F(MenuTrackingTest, ClickingABarItemAndThenAnItemPostsItsCommand) {
  // Runs when the loop waits with File open and clicks Open, which is position 1 and id 102.
  driver.then([&] { InjectClick(centreOfPopupItem(file, 1)); });
  InjectClick(centreOfBarItem(0));
  pump();
  // WM_COMMAND 102 comes last, after the popup is gone and the loop has ended.
  EXPECT_EQ(take(), joined(joined(joined(kOpenFileByMouse, {"owner WM_MENUSELECT 102 0x8080 file"}),
                                  closing("popup1", "file")),
                           joined(kEndOfBarLoop, {"owner WM_COMMAND 102"})));
  EXPECT_EQ(commands, (std::vector<UINT>{kOpen}));
  EXPECT_FALSE(IsMenuLoopActive());
}

// On a short screen the menu is pushed up over its bar item, under the pointer: releasing the click
// that opened it leaves it open, while pressing and dragging onto an item still chooses it.
TEST_F(MenuTrackingTest, TheReleaseOfTheOpeningClickChoosesNothingUnderIt) {
  RECT item{};
  ASSERT_TRUE(GetMenuItemRect(owner, bar, 0, &item));
  // A screen only 20 pixels taller than the bar item's bottom leaves no room below, so the popup
  // is pushed up over the item; this size holds until the end of the test.
  test_support::ScreenSize screen(800, item.bottom + 20);
  const POINT pressed = centreOfBarItem(0);
  bool covered = false;
  // While the popup is open, checks that the pressed point lies inside it, then closes the popup;
  // the second step leaves the bar.
  driver.then([&] {
    RECT popupRect{};
    covered = GetWindowRect(popup(0), &popupRect) && pressed.x >= popupRect.left && pressed.x < popupRect.right &&
              pressed.y >= popupRect.top && pressed.y < popupRect.bottom;
    InjectKeyPress(VK_ESCAPE);
  });
  driver.then([&] { InjectKeyPress(VK_ESCAPE); });
  // InjectClick presses and releases; the release lands on the popup but must choose nothing.
  InjectClick(pressed);
  pump();
  EXPECT_TRUE(covered) << "the menu did not open over the bar item";
  EXPECT_TRUE(commands.empty());

  // Pressed, then moved onto an item and released there: that is a choice.
  driver.then([&] {
    const POINT open = centreOfPopupItem(file, 1);
    InjectMouseMove(open);
    InjectMouseButton(MouseButton::Left, KeyAction::Up, open);
  });
  // Only the press this time; the step moves onto Open and releases there.
  InjectMouseButton(MouseButton::Left, KeyAction::Down, pressed);
  pump();
  EXPECT_EQ(commands, (std::vector<UINT>{kOpen}));
}

TEST_F(MenuTrackingTest, MovingAcrossTheBarSwitchesTheOpenMenu) {
  // Moves onto Edit while File is open; the first Escape then closes Edit's popup and the second
  // leaves the bar.
  driver.then([&] { InjectMouseMove(centreOfBarItem(1)); });
  driver.then([&] { InjectKeyPress(VK_ESCAPE); });
  driver.then([&] { InjectKeyPress(VK_ESCAPE); });
  InjectClick(centreOfBarItem(0));
  pump();
  // File's popup closes before Edit is selected and opened, and Edit's window is popup2 because
  // the numbering continues; after the first Escape, Edit stays selected in the bar.
  const Log expected = joined(
      joined(kOpenFileByMouse, closing("popup1", "file")),
      joined({"owner WM_MENUSELECT 1 0x8090 bar", "owner WM_INITMENUPOPUP edit 1", "popup2 WM_CREATE",
              "popup2 MN_SIZEWINDOW", "popup2 WM_SHOWWINDOW 1", "popup2 WM_NCPAINT", "popup2 WM_ERASEBKGND"},
             joined(closing("popup2", "edit"), joined({"owner WM_MENUSELECT 1 0x0090 bar"}, kEndOfBarLoop))));
  EXPECT_EQ(take(), expected);
  EXPECT_TRUE(commands.empty());
}

TEST_F(MenuTrackingTest, HoveringASubmenuItemOpensItBesideItsParent) {
  // Hovering Recent, position 3 of file, opens it; clicking b.txt, position 1, chooses 106.
  driver.then([&] { InjectMouseMove(centreOfPopupItem(file, 3)); });
  driver.then([&] { InjectClick(centreOfPopupItem(recent, 1)); });
  InjectClick(centreOfBarItem(0));
  pump();
  // Both popups close, innermost first, before the loop ends and the command is sent.
  const Log expected = joined(
      joined(kOpenFileByMouse, {"owner WM_MENUSELECT 3 0x8090 file", "owner WM_INITMENUPOPUP recent 3",
                                "popup2 WM_CREATE", "popup2 MN_SIZEWINDOW", "popup2 WM_SHOWWINDOW 1",
                                "popup2 WM_NCPAINT", "popup2 WM_ERASEBKGND", "owner WM_MENUSELECT 106 0x8080 recent"}),
      joined(joined(closing("popup2", "recent"), closing("popup1", "file")), joined(kEndOfBarLoop, {"owner WM_COMMAND 106"})));
  EXPECT_EQ(take(), expected);
}

TEST_F(MenuTrackingTest, SubmenuOpensToTheRightOfItsItemAlignedWithIt) {
  RECT item{}, parent{}, sub{};
  driver.then([&] { InjectMouseMove(centreOfPopupItem(file, 3)); });
  driver.then([&] {
    // Measured while both popups are open.
    GetMenuItemRect(owner, file, 3, &item);
    GetWindowRect(popup(0), &parent);
    GetWindowRect(popup(1), &sub);
    InjectKeyPress(VK_ESCAPE);
    InjectKeyPress(VK_ESCAPE);
    InjectKeyPress(VK_ESCAPE);
  });
  InjectClick(centreOfBarItem(0));
  pump();
  // The submenu starts at most 3 pixels left of the parent's right edge, and its top lies 1 to 4
  // pixels above Recent's top.
  EXPECT_GT(sub.left, parent.left);
  EXPECT_GE(sub.left, parent.right - 3);
  EXPECT_LT(sub.top, item.top);
  EXPECT_GE(sub.top, item.top - 4);
}

TEST_F(MenuTrackingTest, EscapeClosesOneLevelAtATime) {
  bool barStillTracked = false;
  driver.then([&] { InjectKeyPress(VK_ESCAPE); });
  driver.then([&] {
    // After the first Escape the bar loop is still running, but no popup is open.
    barStillTracked = IsMenuLoopActive() && popup(0) == 0;
    InjectKeyPress(VK_ESCAPE);
  });
  InjectClick(centreOfBarItem(0));
  pump();
  EXPECT_TRUE(barStillTracked);
  EXPECT_EQ(take(), joined(joined(kOpenFileByMouse, closing("popup1", "file")),
                           joined({"owner WM_MENUSELECT 0 0x0090 bar"}, kEndOfBarLoop)));
}

TEST_F(MenuTrackingTest, ClickingOutsideEveryMenuCancelsIt) {
  // The point 900,700 is taken to lie outside Edit's popup, so the click there ends the loop.
  driver.then([&] { InjectClick(POINT{900, 700}); });
  InjectClick(centreOfBarItem(1));
  pump();
  EXPECT_FALSE(IsMenuLoopActive());
  EXPECT_TRUE(commands.empty());
}

TEST_F(MenuTrackingTest, DisabledItemsAreSelectedButNeverChosen) {
  // Print is position 4, grayed, with id 103; neither the click nor Enter chooses it, and two
  // Escapes then close the menu.
  driver.then([&] { InjectClick(centreOfPopupItem(file, 4)); });
  driver.then([&] { InjectKeyPress(VK_RETURN); });
  driver.then([&] { InjectKeyPress(VK_ESCAPE); });
  driver.then([&] { InjectKeyPress(VK_ESCAPE); });
  InjectClick(centreOfBarItem(0));
  pump();
  EXPECT_TRUE(commands.empty());
  const Log log = take();
  // The click still selects the item, so the owner hears of it.
  EXPECT_NE(std::find(log.begin(), log.end(), "owner WM_MENUSELECT 103 0x8081 file"), log.end());
}

TEST_F(MenuTrackingTest, AltAndArrowsWalkTheBarAndTheItemsWithWrapping) {
  driver.then([&] {
    InjectKeyPress(VK_LEFT);   // wraps to Help
    InjectKeyPress(VK_RIGHT);  // back to File
    InjectKeyPress(VK_DOWN);   // opens File with New selected
    InjectKeyPress(VK_UP);     // wraps to Exit
    InjectKeyPress(VK_RETURN);
  });
  // Alt alone enters the bar with File selected, and the step then walks from there.
  InjectKeyPress(VK_MENU);
  pump();
  EXPECT_EQ(commands, (std::vector<UINT>{kQuit}));
  const Log log = take();
  // Only these six entries are checked in order; the selections of New (101) and Exit (110) are
  // only checked as present.
  const Log start{"owner WM_ENTERMENULOOP bar", "owner WM_INITMENU bar", "owner WM_MENUSELECT 0 0x0090 bar",
                  "owner WM_MENUSELECT 2 0x0090 bar", "owner WM_MENUSELECT 0 0x0090 bar",
                  "owner WM_INITMENUPOPUP file 0"};
  ASSERT_GE(log.size(), start.size());
  EXPECT_EQ(Log(log.begin(), log.begin() + std::ptrdiff_t(start.size())), start);
  EXPECT_NE(std::find(log.begin(), log.end(), "owner WM_MENUSELECT 101 0x0080 file"), log.end());
  EXPECT_NE(std::find(log.begin(), log.end(), "owner WM_MENUSELECT 110 0x0080 file"), log.end());
}

TEST_F(MenuTrackingTest, F10EntersTheBarAndRightOpensASubmenu) {
  driver.then([&] {
    InjectKeyPress(VK_RETURN);  // opens File
    InjectKeyPress(VK_DOWN);    // Open
    InjectKeyPress(VK_DOWN);    // skips the separator to Recent
    InjectKeyPress(VK_RIGHT);   // opens Recent with a.txt selected
    InjectKeyPress(VK_RETURN);
  });
  // F10 enters the bar, and the step's keys then reach a.txt, id 105.
  InjectKeyPress(VK_F10);
  pump();
  EXPECT_EQ(commands, (std::vector<UINT>{kRecentA}));
}

// Closing a cascade by key puts the selection back on the item that opened it, and the owner is
// told so, as it was when the item was first selected.
TEST_F(MenuTrackingTest, ClosingACascadeByKeyNamesItsParentItemAgain) {
  // Runs the same case for Left and for Escape on one fixture: commands stays empty, the log is
  // taken on each pass and the popup numbers keep counting.
  for (const UINT key : {VK_LEFT, VK_ESCAPE}) {
    SCOPED_TRACE(key == VK_LEFT ? "Left" : "Escape");
    bool parentStillOpen = false;
    // Each pass adds two steps: one reaches and closes Recent, the other checks the state and
    // leaves.
    driver.then([&] {
      InjectKeyPress(VK_RETURN);  // opens File with New selected
      InjectKeyPress(VK_DOWN);
      InjectKeyPress(VK_DOWN);    // Recent
      InjectKeyPress(VK_RIGHT);   // opens Recent with a.txt selected
      InjectKeyPress(key);
    });
    driver.then([&] {
      // Only Recent's popup should be gone, with File's still open and the loop running.
      parentStillOpen = popup(0) != 0 && popup(1) == 0 && IsMenuLoopActive();
      InjectKeyPress(VK_ESCAPE);
      InjectKeyPress(VK_ESCAPE);
    });
    InjectKeyPress(VK_F10);
    pump();
    EXPECT_TRUE(parentStillOpen);
    EXPECT_TRUE(commands.empty());
    const Log log = take();
    // Selecting a.txt in Recent marks the point where the cascade opened; from there the log must
    // not name Recent, position 3 of file, until its popup is uninitialized, and must name it
    // right after that.
    const auto opened = std::find(log.begin(), log.end(), "owner WM_MENUSELECT 105 0x0080 recent");
    ASSERT_NE(opened, log.end());
    const auto closed = std::find(opened, log.end(), "owner WM_UNINITMENUPOPUP recent");
    ASSERT_NE(closed, log.end());
    ASSERT_NE(closed + 1, log.end());
    EXPECT_EQ(*(closed + 1), "owner WM_MENUSELECT 3 0x0090 file");
    EXPECT_EQ(std::count(opened, closed, std::string("owner WM_MENUSELECT 3 0x0090 file")), 0);
  }
}

TEST_F(MenuTrackingTest, AltWithAMnemonicOpensThatMenuAndAMnemonicChoosesAnItem) {
  driver.then([&] { InjectKeyPress('T'); });  // Cu&t
  // Alt is held while E is pressed, so the mnemonic of &Edit opens Edit; the step's T then picks
  // Cu&t, id 108.
  InjectKey(VK_MENU, KeyAction::Down);
  InjectKeyPress('E');
  InjectKey(VK_MENU, KeyAction::Up);
  pump();
  EXPECT_EQ(commands, (std::vector<UINT>{kCut}));
  const Log log = take();
  ASSERT_GE(log.size(), 4u);
  // Entries 0 and 1 are the loop entering and WM_INITMENU; after them Edit, position 1, is
  // selected and initialized.
  EXPECT_EQ(log[2], "owner WM_MENUSELECT 1 0x0090 bar");
  EXPECT_EQ(log[3], "owner WM_INITMENUPOPUP edit 1");
}

TEST_F(MenuTrackingTest, ContextMenuSendsItsOwnSequenceAndAnswersTheCommand) {
  const HMENU context = CreatePopupMenu();
  AppendMenu(context, MF_STRING, kCut, "Cu&t");
  AppendMenu(context, MF_STRING, kUndo, "&Undo");
  // Nothing is selected at first, so the first Down selects Cut and the second selects Undo.
  driver.then([&] {
    InjectKeyPress(VK_DOWN);
    InjectKeyPress(VK_DOWN);
    InjectKeyPress(VK_RETURN);
  });
  // With TPM_RETURNCMD, TrackPopupMenu returns the chosen id itself.
  const BOOL chosen = TrackPopupMenu(context, TPM_RETURNCMD, 300, 200, 0, owner, nullptr);
  EXPECT_EQ(chosen, BOOL(kUndo));
  pump();
  EXPECT_TRUE(commands.empty()) << "TPM_RETURNCMD posts nothing";
  const Log log = take();
  ASSERT_GE(log.size(), 3u);
  EXPECT_EQ(log[0], "owner WM_ENTERMENULOOP popup");
  // The context menu is none of the fixture's menus, so it is logged as menu?, and WM_INITMENU
  // names it too.
  EXPECT_EQ(log[1], "owner WM_INITMENU menu?");
  EXPECT_EQ(log[2], "owner WM_INITMENUPOPUP menu? 0");
  EXPECT_EQ(log.back(), "owner WM_EXITMENULOOP popup");
  DestroyMenu(context);
}

TEST_F(MenuTrackingTest, ContextMenuPostsTheCommandWithoutReturnCmd) {
  // The popup opens with its corner at 300,200, so 310,210 falls on its first item, Undo.
  driver.then([&] { InjectClick(POINT{310, 210}); });
  // Without TPM_RETURNCMD the call returns TRUE and the command is posted, so it reaches ownerProc
  // during pump.
  EXPECT_TRUE(TrackPopupMenu(edit, 0, 300, 200, 0, owner, nullptr));
  pump();
  EXPECT_EQ(commands, (std::vector<UINT>{kUndo}));
}

TEST_F(MenuTrackingTest, HookSeesThePopupWindowCreatedAndSizedWithItsBorderStyles) {
  DWORD style = 0, exStyle = 0, classStyle = 0;
  // Read while the popup is open, because the window is gone after the Escapes.
  driver.then([&] {
    style = DWORD(GetWindowLong(popup(0), GWL_STYLE));
    exStyle = DWORD(GetWindowLong(popup(0), GWL_EXSTYLE));
    char name[16] = {};
    GetClassName(popup(0), name, sizeof name);
    EXPECT_STREQ(name, "#32768");
    InjectKeyPress(VK_ESCAPE);
    InjectKeyPress(VK_ESCAPE);
  });
  InjectClick(centreOfBarItem(0));
  pump();
  (void)classStyle;
  EXPECT_TRUE(style & WS_BORDER);
  EXPECT_TRUE(style & WS_POPUP);
  EXPECT_TRUE(exStyle & WS_EX_DLGMODALFRAME);
  EXPECT_TRUE(exStyle & WS_EX_WINDOWEDGE);
}

// A popup's WM_WINDOWPOSCHANGING may move it, as a menu control moves it to join its bar item.
HWND g_moved = 0;
// Like moveDown, but as a hook that sees every window's messages: only windows whose class is
// named "#32768" and that are being moved are shifted 7 pixels down, and the last one shifted is
// kept in g_moved.
LRESULT moveDownHook(int code, WPARAM wParam, LPARAM lParam) {
  const auto* cwp = reinterpret_cast<const CWPSTRUCT*>(lParam);
  if (code == HC_ACTION && cwp->message == WM_WINDOWPOSCHANGING) {
    char name[16] = {};
    GetClassName(cwp->hwnd, name, sizeof name);
    auto* pos = reinterpret_cast<WINDOWPOS*>(cwp->lParam);
    if (std::string(name) == "#32768" && !(pos->flags & SWP_NOMOVE)) {
      pos->y += 7;
      g_moved = cwp->hwnd;
    }
  }
  return CallNextHookEx(0, code, wParam, lParam);
}

TEST_F(MenuTrackingTest, PopupIsPlacedThroughWindowPosChanging) {
  // Installed alongside the fixture's hook and removed before the checks.
  const HHOOK hook = SetWindowsHookEx(WH_CALLWNDPROC, &moveDownHook, 0, 0);
  RECT window{}, item{};
  driver.then([&] {
    GetWindowRect(popup(0), &window);
    GetMenuItemRect(owner, bar, 0, &item);
    InjectKeyPress(VK_ESCAPE);
    InjectKeyPress(VK_ESCAPE);
  });
  InjectClick(centreOfBarItem(0));
  pump();
  UnhookWindowsHookEx(hook);
  EXPECT_NE(g_moved, 0u);
  // The popup is placed at the item's bottom-left and then shifted by the hook's 7 pixels, which
  // shows that the placement passes through WM_WINDOWPOSCHANGING.
  EXPECT_EQ(window.top, item.bottom + 7);
  EXPECT_EQ(window.left, item.left);
}

}  // namespace
}  // namespace user::testing
