// SPDX-License-Identifier: GPL-3.0-or-later
#include "PopupLoopFixture.h"

#include "platform/user/Painting.h"

namespace velomenu_test {

// Input state is cleared after the base setup so keys or buttons left down by an earlier test
// cannot reach this one, and each test gets a fresh headless screen.
void PopupLoopTest::SetUp() {
  AttachTest::SetUp();
  user::ResetInputState();
  screen.emplace(kScreenWidth, kScreenHeight);
}

// Mirrors SetUp in the same order: the input state is cleared again and the screen is destroyed,
// so no screen lives between tests.
void PopupLoopTest::TearDown() {
  AttachTest::TearDown();
  user::ResetInputState();
  screen.reset();
}

// Submenus are built before the menus that hold them, because an MF_POPUP item takes the submenu's
// handle as its identifier. Bar positions are File 0, Edit 1 and Help 2, and Recent is position 1
// of File.
PopupLoopTest::DemoMenus PopupLoopTest::demoMenus() {
  DemoMenus m;
  m.recent = user::CreatePopupMenu();
  user::AppendMenu(m.recent, user::MF_STRING, 11, "lesson1.mp3");
  user::AppendMenu(m.recent, user::MF_STRING, 12, "lesson2.mp3");
  m.file = user::CreatePopupMenu();
  user::AppendMenu(m.file, user::MF_STRING, 1, "&Open...\tCtrl+O");
  user::AppendMenu(m.file, user::MF_POPUP, user::UINT_PTR(m.recent), "&Recent");
  user::AppendMenu(m.file, user::MF_SEPARATOR, 0, nullptr);
  user::AppendMenu(m.file, user::MF_STRING, 2, "E&xit");
  m.edit = user::CreatePopupMenu();
  user::AppendMenu(m.edit, user::MF_STRING, 3, "&Copy");
  user::AppendMenu(m.edit, user::MF_STRING, 4, "&Paste");
  m.help = user::CreatePopupMenu();
  user::AppendMenu(m.help, user::MF_STRING, 5, "&About");
  m.bar = user::CreateMenu();
  user::AppendMenu(m.bar, user::MF_POPUP, user::UINT_PTR(m.file), "&File");
  user::AppendMenu(m.bar, user::MF_POPUP, user::UINT_PTR(m.edit), "&Edit");
  user::AppendMenu(m.bar, user::MF_POPUP | user::MF_RIGHTJUSTIFY, user::UINT_PTR(m.help), "&Help");
  return m;
}

void PopupLoopTest::withBarPopup(HWND host, HMENU bar, int index,
                                 const std::function<void(const std::vector<HWND>&)>& whileOpen,
                                 const std::function<void()>& first) {
  // Relies on idle callbacks running in the order they were queued, each at a later wait of the
  // menu loop: `first` at the first wait after the click, then the checks. `ran` shows that the
  // loop really waited with the popup open.
  bool ran = false;
  if (first) screen->whenIdle(first);
  screen->whenIdle([&] {
    ran = true;
    whileOpen(openPopups());
    // Three Escapes back out of a cascade, then the drop-down, then the highlighted bar item,
    // which is the deepest these menus open.
    screen->pressKey(user::VK_ESCAPE);
    screen->pressKey(user::VK_ESCAPE);
    screen->pressKey(user::VK_ESCAPE);
  });
  RECT item{};
  // The click goes to the centre of the bar item's screen rectangle. If that rectangle cannot be
  // read, the helper returns here.
  ASSERT_TRUE(user::GetMenuItemRect(host, bar, UINT(index), &item));
  screen->click(centre(item));
  // Processes the click, the menu loop and the queued callbacks until nothing is left to do.
  screen->runUntilIdle();
  EXPECT_TRUE(ran) << "the menu opened and waited for input";
  EXPECT_TRUE(openPopups().empty()) << "the menu closed";
}

void PopupLoopTest::withContextMenu(HWND host, HMENU menu, POINT at,
                                    const std::function<void(const std::vector<HWND>&)>& whileOpen) {
  bool ran = false;
  // A context menu has no bar item to fall back to, so one Escape closes it.
  screen->whenIdle([&] {
    ran = true;
    whileOpen(openPopups());
    screen->pressKey(user::VK_ESCAPE);
  });
  // The callback is queued before this call so that it is ready at the first wait inside the
  // menu's loop.
  user::TrackPopupMenu(menu, user::TPM_RIGHTBUTTON, at.x, at.y, 0, host, nullptr);
  screen->runUntilIdle();
  EXPECT_TRUE(ran) << "the menu opened and waited for input";
}

// Does nothing when no popup is open or the item's rectangle cannot be read. Otherwise it clicks
// the centre of the item in the innermost popup.
void PopupLoopTest::openSubmenu(HMENU menu, int index) {
  const std::vector<HWND> open = openPopups();
  if (open.empty()) return;
  RECT item{};
  if (user::GetMenuItemRect(open.back(), menu, UINT(index), &item)) screen->click(centre(item));
}

std::vector<HWND> PopupLoopTest::openPopups() {
  HWND windows[8] = {};
  // At most eight popups are read, and a negative count is taken as none.
  const int count = user::GetOpenPopupMenus(windows, 8);
  return std::vector<HWND>(windows, windows + std::max(count, 0));
}

RECT PopupLoopTest::windowRect(HWND hwnd) {
  RECT r{};
  user::GetWindowRect(hwnd, &r);
  return r;
}

RECT PopupLoopTest::clientOnScreen(HWND hwnd) {
  RECT r{};
  user::GetClientRect(hwnd, &r);
  POINT origin{0, 0};
  user::ClientToScreen(hwnd, &origin);
  // The client rectangle's origin is 0, 0, so its right and bottom are its width and height. For
  // example, a 100 × 50 client whose origin is at screen 11, 22 gives 11, 22, 111, 72.
  return RECT{origin.x, origin.y, origin.x + r.right, origin.y + r.bottom};
}

}  // namespace velomenu_test
