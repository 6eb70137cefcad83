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
