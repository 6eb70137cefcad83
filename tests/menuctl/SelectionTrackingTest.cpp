// SPDX-License-Identifier: GPL-3.0-or-later
// The selection the control tracks in the host's real menu loop, driven by input on the headless
// screen: which menu, which submenu, the item's screen rectangle and its justification.
#include "AttachFixture.h"

#include "platform/display/user/headless/HeadlessScreen.h"
#include "platform/user/MenuTracking.h"
#include "platform/user/Painting.h"

namespace velomenu_test {
namespace {

enum : UINT { kOne = 1, kThree = 3, kAbout = 9 };

class SelectionTracking : public AttachTest {
 protected:
  void SetUp() override {
    AttachTest::SetUp();
    sub = user::CreatePopupMenu();
    user::AppendMenu(sub, user::MF_STRING, 7, "Inner");
    file = user::CreatePopupMenu();
    // Command 1 at position 0, and at position 1 an item that differs from it in every way the
    // tracking reads: it opens a submenu and is right-justified.
    user::AppendMenu(file, user::MF_STRING, kOne, "&One");
    user::AppendMenu(file, user::MF_POPUP | user::MF_RIGHTJUSTIFY, user::UINT_PTR(sub), "&Sub");
    user::AppendMenu(file, user::MF_STRING, kThree, "&Three");
    help = user::CreatePopupMenu();
    user::AppendMenu(help, user::MF_STRING, kAbout, "&About");
    bar = user::CreateMenu();
    user::AppendMenu(bar, user::MF_POPUP, user::UINT_PTR(file), "&File");
    user::AppendMenu(bar, user::MF_POPUP | user::MF_RIGHTJUSTIFY, user::UINT_PTR(help), "&Help");
    host = hostWindow(bar);
    user::UpdateWindow(host);
    control = attached(host);
  }

  RECT itemRect(HMENU menu, int position) const {
    RECT r{};
    EXPECT_TRUE(user::GetMenuItemRect(host, menu, UINT(position), &r));
    return r;
  }
  static POINT centre(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

  user::headless::HeadlessScreen screen{800, 600};
  HMENU bar = 0, file = 0, sub = 0, help = 0;
  HWND host = 0;
  std::shared_ptr<Velomenu> control;
};

TEST_F(SelectionTracking, ACommandItemIsFoundByItsIdentifierNotTakenAsAPosition) {
  Velomenu::MenuSelection onBar, onCommand;
  RECT barItem{}, commandItem{};
  screen.whenIdle([&] {
    onBar = control->Selection();
    barItem = itemRect(bar, 0);
    screen.moveMouse(centre(itemRect(file, 0)));
  });
  screen.whenIdle([&] {
    onCommand = control->Selection();
    commandItem = itemRect(file, 0);
    screen.pressKey(user::VK_ESCAPE);
    screen.pressKey(user::VK_ESCAPE);
  });
  screen.click(centre(itemRect(bar, 0)));
  screen.runUntilIdle();

  EXPECT_EQ(onBar.menu, bar);
  EXPECT_EQ(onBar.subMenu, file);
  EXPECT_EQ(onBar.rect, barItem);
  EXPECT_FALSE(onBar.rightJustify);

  EXPECT_EQ(onCommand.menu, file);
  EXPECT_EQ(onCommand.subMenu, file) << "a command opens no submenu";
  EXPECT_EQ(onCommand.rect, commandItem) << "the rectangle of command 1, not of position 1";
  EXPECT_FALSE(onCommand.rightJustify);
  EXPECT_EQ(control->Selection().menu, 0u) << "the loop's end is a selection of no menu";
}

TEST_F(SelectionTracking, ARightJustifiedBarItemIsNoted) {
  Velomenu::MenuSelection onHelp;
  screen.whenIdle([&] {
    onHelp = control->Selection();
    screen.pressKey(user::VK_ESCAPE);
    screen.pressKey(user::VK_ESCAPE);
  });
  screen.click(centre(itemRect(bar, 1)));
  screen.runUntilIdle();
  EXPECT_EQ(onHelp.menu, bar);
  EXPECT_EQ(onHelp.subMenu, help);
  EXPECT_TRUE(onHelp.rightJustify);
  EXPECT_EQ(onHelp.rect, itemRect(bar, 1));
}

// Left or Escape closes the cascade; the loop names the item that opened it again, so the control
// is back on that item (its rectangle and justification), and the cascade opens again where it did.
TEST_F(SelectionTracking, ClosingACascadeByKeyReturnsToTheItemThatOpenedIt) {
  for (const UINT key : {user::VK_LEFT, user::VK_ESCAPE}) {
    SCOPED_TRACE(key == user::VK_LEFT ? "Left" : "Escape");
    Velomenu::MenuSelection inside, afterClosing;
    RECT parentItem{}, firstPlace{}, secondPlace{};
    auto cascadeWindow = [] {
      HWND windows[4] = {};
      return user::GetOpenPopupMenus(windows, 4) == 2 ? windows[1] : HWND(0);
    };
    screen.whenIdle([&] {
      screen.pressKey(user::VK_DOWN);  // File opens with its first item selected
      screen.pressKey(user::VK_DOWN);  // the cascading item, right-justified
      screen.pressKey(user::VK_RIGHT);
    });
    screen.whenIdle([&] {
      inside = control->Selection();
      user::GetWindowRect(cascadeWindow(), &firstPlace);
      screen.pressKey(key);
    });
    screen.whenIdle([&] {
      afterClosing = control->Selection();
      HWND windows[4] = {};
      if (user::GetOpenPopupMenus(windows, 4) == 1) user::GetMenuItemRect(windows[0], file, 1, &parentItem);
      screen.pressKey(user::VK_RIGHT);
    });
    screen.whenIdle([&] {
      user::GetWindowRect(cascadeWindow(), &secondPlace);
      screen.pressKey(user::VK_ESCAPE);
      screen.pressKey(user::VK_ESCAPE);
      screen.pressKey(user::VK_ESCAPE);
    });
    screen.pressKey(user::VK_MENU);
    screen.runUntilIdle();

    EXPECT_EQ(inside.menu, sub) << "the cascade's own item was selected";
    EXPECT_FALSE(inside.rightJustify);
    EXPECT_EQ(afterClosing.menu, file);
    EXPECT_EQ(afterClosing.subMenu, sub);
    EXPECT_TRUE(afterClosing.rightJustify);
    EXPECT_NE(parentItem.right, 0);
    EXPECT_EQ(afterClosing.rect, parentItem);
    EXPECT_NE(firstPlace.right, 0);
    EXPECT_EQ(secondPlace, firstPlace);
  }
}

TEST_F(SelectionTracking, ASystemMenuSelectionClearsTheMenuButNotTheRest) {
  user::SendMessage(host, user::WM_MENUSELECT, MAKELONG(0, user::MF_POPUP | user::MF_HILITE), LPARAM(bar));
  const Velomenu::MenuSelection before = control->Selection();
  user::SendMessage(host, user::WM_MENUSELECT, MAKELONG(0xF060, user::MF_SYSMENU | user::MF_HILITE), LPARAM(file));
  EXPECT_EQ(control->Selection().menu, 0u);
  EXPECT_EQ(control->Selection().rect, before.rect);
  EXPECT_EQ(receivedCount(host, user::WM_MENUSELECT), 2u) << "the host sees every selection";
}

}  // namespace
}  // namespace velomenu_test
