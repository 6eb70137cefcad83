// SPDX-License-Identifier: GPL-3.0-or-later
#include "MessageLog.h"

#include "platform/user/Menu.h"
#include "platform/user/WindowPos.h"

#include <gtest/gtest.h>

#include <cstring>

namespace user::testing {
namespace {

// Exercises the menu API on one menu tree that is built fresh for every test. It covers lookups by
// command and by position, state flags, edits, refused submenu links, destruction of whole trees,
// and the frame change when a bar is attached to a window. SetUp records how many menus are alive
// before building anything. TearDown destroys only the bar, relying on DestroyMenu to take the
// attached popups along, and then compares the count, so a test that detaches a popup must
// reattach or destroy it itself. kInvalid is the all-ones UINT that the queries return for a
// missing item.
constexpr UINT kInvalid = UINT(-1);

// A bar "&File" (popup: "&Open\tCtrl+O" 101, separator, "E&xit" 102 grayed) and a right-justified
// "&Help" (popup: "&About" 201 checked).
class MenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    menusAtStart = CountLiveMenus();
    bar = CreateMenu();
    file = CreatePopupMenu();
    help = CreatePopupMenu();
    AppendMenu(file, MF_STRING, 101, "&Open\tCtrl+O");
    AppendMenu(file, MF_SEPARATOR, 0, nullptr);
    AppendMenu(file, MF_STRING | MF_GRAYED, 102, "E&xit");
    AppendMenu(help, MF_STRING | MF_CHECKED, 201, "&About");
    AppendMenu(bar, MF_POPUP, UINT_PTR(file), "&File");
    AppendMenu(bar, MF_POPUP | MF_RIGHTJUSTIFY, UINT_PTR(help), "&Help");
  }
  void TearDown() override {
    DestroyMenu(bar);
    log.destroyAll();
    EXPECT_EQ(CountLiveMenus(), menusAtStart);
  }
  std::size_t menusAtStart = 0;
  HMENU bar = 0, file = 0, help = 0;
  MessageLog log;
};

TEST_F(MenuTest, StructureQueries) {
  EXPECT_TRUE(IsMenu(bar));
  EXPECT_EQ(GetMenuItemCount(bar), 2);
  // A handle that names no menu gives -1 rather than 0.
  EXPECT_EQ(GetMenuItemCount(0x999), -1);
  EXPECT_EQ(GetSubMenu(bar, 0), file);
  EXPECT_EQ(GetSubMenu(file, 0), 0u);
  EXPECT_EQ(GetMenuItemID(file, 0), 101u);
  EXPECT_EQ(GetMenuItemID(bar, 0), kInvalid) << "opens a submenu";
  EXPECT_EQ(GetMenuItemID(file, 9), kInvalid);
  char text[64];
  // By command the search goes down into the File popup even though the bar is named; the result 5
  // is the length of "E&xit" with its ampersand kept.
  EXPECT_EQ(GetMenuString(bar, 102, text, sizeof text, MF_BYCOMMAND), 5) << "found in a submenu";
  EXPECT_STREQ(text, "E&xit");
}

TEST_F(MenuTest, MenuStateByCommandAndByPosition) {
  EXPECT_EQ(GetMenuState(bar, 102, MF_BYCOMMAND), MF_GRAYED);
  EXPECT_EQ(GetMenuState(file, 1, MF_BYPOSITION), MF_SEPARATOR);
  EXPECT_EQ(GetMenuState(bar, 201, MF_BYCOMMAND), MF_CHECKED);
  // For a popup item the high byte holds the submenu's item count: File has 3 items, giving (3 <<
  // 8) | MF_POPUP, while Help has 1 and its MF_RIGHTJUSTIFY flag is not reported.
  EXPECT_EQ(GetMenuState(bar, 0, MF_BYPOSITION), (3u << 8) | MF_POPUP);
  EXPECT_EQ(GetMenuState(bar, 1, MF_BYPOSITION), (1u << 8) | MF_POPUP) << "the high flags do not fit the byte";
  EXPECT_EQ(GetMenuState(bar, 999, MF_BYCOMMAND), kInvalid);
  HiliteMenuItem(0, bar, 0, MF_BYPOSITION | MF_HILITE);
  EXPECT_EQ(GetMenuState(bar, 0, MF_BYPOSITION) & MF_HILITE, MF_HILITE);
}

TEST_F(MenuTest, EnableAndCheckAnswerThePreviousState) {
  // Each call returns the state before the change: first grayed, then the enabled state just set;
  // an unknown command gives -1.
  EXPECT_EQ(EnableMenuItem(bar, 102, MF_ENABLED), BOOL(MF_GRAYED));
  EXPECT_EQ(EnableMenuItem(bar, 102, MF_ENABLED), BOOL(MF_ENABLED));
  EXPECT_EQ(EnableMenuItem(bar, 555, MF_GRAYED), -1);
  EXPECT_EQ(CheckMenuItem(help, 0, MF_BYPOSITION | MF_UNCHECKED), MF_CHECKED);
  EXPECT_EQ(CheckMenuItem(help, 201, MF_CHECKED), MF_UNCHECKED);
  EXPECT_EQ(CheckMenuItem(help, 5, MF_BYPOSITION), DWORD(-1));
}

TEST_F(MenuTest, InsertRemoveDeleteAndModify) {
  // Inserting by command finds 102 inside File, puts Save at 102's position 2 and pushes Exit to
  // position 3.
  ASSERT_TRUE(InsertMenu(bar, 102, MF_BYCOMMAND | MF_STRING, 103, "Save"));
  EXPECT_EQ(GetMenuItemID(file, 2), 103u) << "inserted before Exit";
  EXPECT_FALSE(InsertMenu(bar, 777, MF_BYCOMMAND, 104, "x"));
  ASSERT_TRUE(ModifyMenu(file, 103, MF_BYCOMMAND | MF_STRING, 105, "Save as"));
  EXPECT_EQ(GetMenuItemID(file, 2), 105u);
  ASSERT_TRUE(RemoveMenu(bar, 1, MF_BYPOSITION));
  EXPECT_TRUE(IsMenu(help)) << "RemoveMenu keeps the submenu";
  // Reattached at position 1 so that the DeleteMenu below acts on the same popup.
  ASSERT_TRUE(AppendMenu(bar, MF_POPUP, UINT_PTR(help), "&Help"));
  ASSERT_TRUE(DeleteMenu(bar, 1, MF_BYPOSITION));
  EXPECT_FALSE(IsMenu(help)) << "DeleteMenu destroys it";
}

TEST_F(MenuTest, LoopsAndBadSubmenusAreRefused) {
  // Links that would make a menu its own ancestor, or point at something that is not a menu, are
  // refused; SetMenuItemInfo applies the same check as AppendMenu.
  EXPECT_FALSE(AppendMenu(file, MF_POPUP, UINT_PTR(bar), "loop"));
  EXPECT_FALSE(AppendMenu(file, MF_POPUP, UINT_PTR(file), "self"));
  EXPECT_FALSE(AppendMenu(file, MF_POPUP, 0x4444, "not a menu"));
  MENUITEMINFO mii;
  mii.fMask = MIIM_SUBMENU;
  mii.hSubMenu = bar;
  EXPECT_FALSE(SetMenuItemInfo(help, 0, TRUE, &mii));
}

TEST_F(MenuTest, DestroyMenuTakesSubmenusAlong) {
  const std::size_t before = CountLiveMenus();
  const HMENU extra = CreatePopupMenu();
  AppendMenu(help, MF_POPUP, UINT_PTR(extra), "More");
  EXPECT_EQ(CountLiveMenus(), before + 1);
  DestroyMenu(help);
  EXPECT_FALSE(IsMenu(extra));
  // Help and the extra popup are both gone, so the count falls by two from before + 1.
  EXPECT_EQ(CountLiveMenus(), before - 1);
  EXPECT_EQ(GetSubMenu(bar, 1), help) << "the item keeps the stale handle, as on the platform";
  // With its submenu dead, the item no longer reports MF_POPUP or an item count, and
  // MF_RIGHTJUSTIFY now shows.
  EXPECT_EQ(GetMenuState(bar, 1, MF_BYPOSITION), MF_RIGHTJUSTIFY);
}

TEST_F(MenuTest, RevisionChangesWithEveryEdit) {
  const unsigned r0 = MenuRevision(file);
  CheckMenuItem(file, 101, MF_CHECKED);
  EXPECT_NE(MenuRevision(file), r0);
}

TEST_F(MenuTest, SetMenuRecalculatesTheFrame) {
  const HWND hwnd = log.create("w", WS_OVERLAPPED, 0, {0, 0, 200, 200});
  RECT before, after;
  GetClientRect(hwnd, &before);
  log.take();
  ASSERT_TRUE(SetMenu(hwnd, bar));
  EXPECT_EQ(log.take(), (std::vector<LoggedMessage>{{"w", "WM_WINDOWPOSCHANGING"}, {"w", "WM_NCCALCSIZE"},
                                                    {"w", "WM_WINDOWPOSCHANGED"}, {"w", "WM_MOVE"},
                                                    {"w", "WM_SIZE"}}))
      << "the client area moved down and shrank";
  GetClientRect(hwnd, &after);
  // The bar takes 19 pixels off the bottom of the client area, the default SM_CYMENU height.
  EXPECT_EQ(before.bottom - after.bottom, 19);
  EXPECT_EQ(GetMenu(hwnd), bar);
  EXPECT_TRUE(DrawMenuBar(hwnd));
  // Detaching leaves the bar alive for TearDown to destroy; with no menu attached DrawMenuBar
  // fails, and a handle that is not a menu is refused.
  SetMenu(hwnd, 0);
  EXPECT_FALSE(DrawMenuBar(hwnd));
  EXPECT_FALSE(SetMenu(hwnd, 0x5555));
}

}  // namespace
}  // namespace user::testing
