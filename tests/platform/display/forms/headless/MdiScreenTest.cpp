// SPDX-License-Identifier: GPL-3.0-or-later
// An MDI form on the headless screen: the documents drawn inside the MDI form's window, and the
// bar that shows the active document's menus opened through the real menu loop, by mouse and by
// Alt and the arrow keys.
#include "platform/display/forms/headless/HeadlessDisplay.h"
#include "platform/display/user/headless/HeadlessScreen.h"
#include "platform/forms/MdiForm.h"
#include "platform/forms/MenuItem.h"
#include "platform/forms/PlatformWindow.h"
#include "platform/user/Menu.h"
#include "platform/user/MenuTracking.h"
#include "platform/user/Message.h"
#include "platform/user/SystemColors.h"
#include "platform/user/SystemMetrics.h"
#include "platform/user/Window.h"
#include "platform/user/WindowPos.h"

#include <gtest/gtest.h>

namespace {

using forms::MenuItem;
using namespace win;

// Packs a COLORREF into the 0xAARRGGBB form the screen capture returns, with alpha FF: red 0x12,
// green 0x34 and blue 0x56 become 0xFF123456.
std::uint32_t opaque(COLORREF c) {
  return 0xFF000000u | (std::uint32_t(user::GetRValue(c)) << 16) | (std::uint32_t(user::GetGValue(c)) << 8) |
         user::GetBValue(c);
}

// Integer midpoint, rounding toward zero: left 10 and right 21 give x 15.
POINT centre(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

class MdiScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Restores the default system colours, so every pixel comparison below uses the same palette.
    user::ResetSysColors();
    frame.move({0, 0, 9000, 6750});
    frameFile.setCaption("File");
    frameNew.setCaption("New");
    edit.setCaption("Edit");
    copy.setCaption("Copy");
    paste.setCaption("Paste");
    paste.onClick.connect([this] { chosen.push_back("paste"); });
    docA.setCaption("Document A");
    docB.setCaption("Document B");
    docA.move({0, 0, 4500, 3000});
    // B starts half of A's size to the right and down, so the two windows overlap.
    docB.move({2250, 1500, 4500, 3000});
    docA.setMdiParent(&frame);
    docB.setMdiParent(&frame);
    frame.show();
    // A is shown after B, so A ends up active and on top.
    docB.show();
    docA.show();
    // Lets the screen finish drawing before any test captures it.
    screen.runUntilIdle();
  }
  void TearDown() override {
    frame.unload();
    user::ResetInputState();
  }
  RECT windowRect(HWND hwnd) const {
    RECT r{};
    user::GetWindowRect(hwnd, &r);
    return r;
  }
  std::uint32_t pixel(POINT at) const { return screen.capture().at(at.x, at.y); }
  // A point at the left end of a window's caption.
  static POINT captionStart(const RECT& window) {
    // One pixel inside the sizing frame, halfway down the caption bar.
    return {window.left + user::GetSystemMetrics(user::SM_CXFRAME) + 1,
            window.top + user::GetSystemMetrics(user::SM_CYFRAME) + user::GetSystemMetrics(user::SM_CYCAPTION) / 2};
  }
  static std::uint32_t active() { return opaque(user::GetSysColor(user::COLOR_ACTIVECAPTION)); }
  HMENU openPopupMenu() const {
    HWND popups[2] = {};
    // Asks for up to two open popups. With none it returns 0; otherwise it asks the first popup
    // for its menu handle.
    if (user::GetOpenPopupMenus(popups, 2) < 1) return 0;
    return HMENU(user::SendMessage(popups[0], user::MN_GETHMENU, 0, 0));
  }

  // Built before the display and the forms, so it exists while they create and draw windows, and
  // it is destroyed after them.
  user::headless::HeadlessScreen screen{800, 600};
  forms::headless::HeadlessDisplay display;
  forms::DisplayScope scope{display};
  forms::MdiForm frame{"MDIForm1"};
  MenuItem& frameFile = frame.add<MenuItem>("mnuFile");
  MenuItem& frameNew = frame.add<MenuItem>("mnuNew", std::nullopt, &frameFile);
  forms::Form docA{"frmDocA"};
  MenuItem& edit = docA.add<MenuItem>("mnuEdit");
  MenuItem& copy = docA.add<MenuItem>("mnuCopy", std::nullopt, &edit);
  MenuItem& paste = docA.add<MenuItem>("mnuPaste", std::nullopt, &edit);
  forms::Form docB{"frmDocB"};
  std::vector<std::string> chosen;
};

TEST_F(MdiScreenTest, DocumentsAreDrawnInsideTheMdiFormWithTheActiveOneOnTopAndLookingActive) {
  const RECT a = windowRect(docA.hwnd());
  const RECT b = windowRect(docB.hwnd());
  const RECT client = windowRect(frame.clientHwnd());
  // These overlap checks are what give the pixel tests below their meaning.
  ASSERT_LT(b.left, a.right);
  ASSERT_LT(b.top, a.bottom);
  EXPECT_EQ(pixel(captionStart(a)), active());
  EXPECT_EQ(pixel(captionStart(b)), opaque(user::GetSysColor(user::COLOR_BTNFACE)))
      << "B's caption starts under A, which is on top";
  // This point lies inside A and also inside B's rectangle, so it shows which window is on top.
  EXPECT_EQ(pixel({a.right - 10, a.bottom - 10}), opaque(user::GetSysColor(user::COLOR_BTNFACE)))
      << "where the documents overlap, A's client";
  // Five pixels right of A, at the height of B's caption, lies a part of B's caption that A does
  // not cover.
  EXPECT_NE(pixel({a.right + 5, captionStart(b).y}), active()) << "the part of B's caption that shows is inactive";
  EXPECT_EQ(pixel({client.right - 5, client.bottom - 5}), opaque(user::GetSysColor(user::COLOR_APPWORKSPACE)))
      << "the client's own background where no document lies";
  const auto saved = screen.saveScreen(::testing::TempDir() + "mdi-screen.png");
  // saveScreen returns an error text on failure and nothing on success.
  EXPECT_FALSE(saved.has_value()) << *saved;
}

TEST_F(MdiScreenTest, ClickingTheBarOpensTheActiveDocumentsMenuAndChoosesItsCommand) {
  RECT editItem{};
  // Item 0 of the bar is Edit, because the active document A's menus stand in the bar.
  ASSERT_TRUE(user::GetMenuItemRect(frame.hwnd(), user::GetMenu(frame.hwnd()), 0, &editItem));
  HMENU opened = 0;
  // Queued before the click. Once the drop-down is open and idle, it records that menu and clicks
  // its item 1, Paste.
  screen.whenIdle([&] {
    opened = openPopupMenu();
    RECT pasteItem{};
    ASSERT_TRUE(user::GetMenuItemRect(frame.hwnd(), opened, 1, &pasteItem));
    screen.click(centre(pasteItem));
  });
  screen.click(centre(editItem));
  screen.runUntilIdle();
  EXPECT_EQ(opened, docA.platformWindow()->subMenu(edit));
  EXPECT_EQ(chosen, (std::vector<std::string>{"paste"}));
}

TEST_F(MdiScreenTest, AltAndTheArrowsInAFocusedDocumentOpenTheBarOfTheMdiForm) {
  user::SetFocus(docA.hwnd());
  HMENU opened = 0;
  // The three callbacks are queued before Alt is pressed, and each key walks the bar: Down opens
  // Edit's drop-down, the next Down moves to Paste after the popup is recorded, and Return chooses
  // it.
  screen.whenIdle([&] { screen.pressKey(user::VK_DOWN); });
  screen.whenIdle([&] {
    opened = openPopupMenu();
    screen.pressKey(user::VK_DOWN);
  });
  screen.whenIdle([&] { screen.pressKey(user::VK_RETURN); });
  screen.pressKey(user::VK_MENU);
  screen.runUntilIdle();
  EXPECT_EQ(opened, docA.platformWindow()->subMenu(edit));
  EXPECT_EQ(chosen, (std::vector<std::string>{"paste"}));
}

TEST_F(MdiScreenTest, ClickingAnInactiveDocumentBringsItToTheTopWithItsBar) {
  const RECT b = windowRect(docB.hwnd());
  // A point near B's lower right corner lies outside A, so the click lands on B.
  screen.click({b.right - 20, b.bottom - 20});
  screen.runUntilIdle();
  EXPECT_EQ(frame.activeDocument(), &docB);
  EXPECT_EQ(user::GetMenu(frame.hwnd()), frame.platformWindow()->menuBar()) << "B has no menus";
  EXPECT_EQ(pixel(captionStart(b)), active());
  EXPECT_NE(pixel(captionStart(windowRect(docA.hwnd()))), active());
}

}  // namespace
