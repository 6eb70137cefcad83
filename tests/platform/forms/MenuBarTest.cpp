// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/display/forms/headless/HeadlessDisplay.h"
#include "platform/forms/Form.h"
#include "platform/forms/MenuItem.h"
#include "platform/forms/PlatformWindow.h"
#include "platform/user/Menu.h"
#include "platform/user/MenuTracking.h"
#include "platform/user/Message.h"
#include "platform/user/Messages.h"
#include "platform/user/Window.h"

#include <gtest/gtest.h>

namespace {

using forms::MenuItem;

// The form's menu controls as the platform's menu bar of its window.
class MenuBarTest : public ::testing::Test {
 protected:
  // The "-" caption makes mnuSep a separator; the form is shown last so every test starts with a
  // window and its bar.
  void SetUp() override {
    file.setCaption("文件(&F)");
    open.setCaption("打开听力文件...(&A)");
    open.setShortcut(*forms::Shortcut::parse("Ctrl+O"));
    separator.setCaption("-");
    exit.setCaption("退出(&Q)");
    mode.setCaption("模式(&M)");
    audio.setCaption("音频模式");
    audio.setChecked(true);
    open.onClick.connect([this] { log.push_back("open"); });
    file.onClick.connect([this] { log.push_back("file"); });
    form.show();
  }

  win::HMENU bar() const { return user::GetMenu(form.hwnd()); }
  win::HMENU fileMenu() const { return user::GetSubMenu(bar(), 0); }
  // Reads a menu item's text by position into a zeroed 128-byte buffer, long enough for a caption
  // plus shortcut text.
  std::string text(win::HMENU menu, int position) const {
    char buffer[128] = {};
    user::GetMenuString(menu, win::UINT(position), buffer, sizeof buffer, user::MF_BYPOSITION);
    return buffer;
  }
  win::UINT state(win::HMENU menu, int position) const { return user::GetMenuState(menu, win::UINT(position), user::MF_BYPOSITION); }
  // The command id the form's platform window gave the item; WM_COMMAND with this id is how the
  // window reaches it.
  win::UINT idOf(const MenuItem& item) const { return form.platformWindow()->commandId(item); }

  forms::headless::HeadlessDisplay display;
  forms::DisplayScope scope{display};
  forms::Form form{"Form1"};
  MenuItem& file = form.add<MenuItem>("mnuFile");
  MenuItem& open = form.add<MenuItem>("mnuOpenAudio", std::nullopt, &file);
  MenuItem& separator = form.add<MenuItem>("mnuSep", 0, &file);
  MenuItem& exit = form.add<MenuItem>("mnuExit", std::nullopt, &file);
  MenuItem& mode = form.add<MenuItem>("mnuMode");
  MenuItem& audio = form.add<MenuItem>("mnuModeAudio", std::nullopt, &mode);
  std::vector<std::string> log;
};

TEST_F(MenuBarTest, TheWindowHasTheMenuBarOfTheMenuControls) {
  ASSERT_TRUE(user::IsWindow(form.hwnd()));
  ASSERT_NE(bar(), 0u);
  EXPECT_EQ(user::GetMenuItemCount(bar()), 2);
  EXPECT_EQ(text(bar(), 0), "文件(&F)");
  EXPECT_EQ(text(bar(), 1), "模式(&M)");
  ASSERT_EQ(user::GetMenuItemCount(fileMenu()), 3);
  // The shortcut text follows the caption after a tab.
  EXPECT_EQ(text(fileMenu(), 0), "打开听力文件...(&A)\tCtrl+O");
  EXPECT_TRUE(state(fileMenu(), 1) & user::MF_SEPARATOR);
  // The checked state of the Mode submenu's first item reaches the native menu.
  EXPECT_TRUE(state(user::GetSubMenu(bar(), 1), 0) & user::MF_CHECKED);
}

TEST_F(MenuBarTest, PropertyChangesAreMirroredToTheMenuBar) {
  open.setEnabled(false);
  EXPECT_TRUE(state(fileMenu(), 0) & user::MF_GRAYED);
  open.setEnabled(true);
  EXPECT_FALSE(state(fileMenu(), 0) & user::MF_GRAYED);
  audio.setChecked(false);
  EXPECT_FALSE(state(user::GetSubMenu(bar(), 1), 0) & user::MF_CHECKED);
  exit.setCaption("退出");
  EXPECT_EQ(text(fileMenu(), 2), "退出");
  // An empty shortcut drops the tab and key text.
  open.setShortcut({});
  EXPECT_EQ(text(fileMenu(), 0), "打开听力文件...(&A)");

  separator.setVisible(false);  // hidden items leave the menu
  ASSERT_EQ(user::GetMenuItemCount(fileMenu()), 2);
  EXPECT_EQ(text(fileMenu(), 1), "退出");
  separator.setVisible(true);
  EXPECT_EQ(user::GetMenuItemCount(fileMenu()), 3);

  // A top-level item added after show is appended to the bar, and removing the control takes it
  // out again.
  auto& help = form.add<MenuItem>("mnuA");
  help.setCaption("帮助(&H)");
  EXPECT_EQ(user::GetMenuItemCount(bar()), 3);
  EXPECT_EQ(text(bar(), 2), "帮助(&H)");
  form.removeControl(help);
  EXPECT_EQ(user::GetMenuItemCount(bar()), 2);
}

TEST_F(MenuBarTest, MenuMessagesRaiseClick) {
  // Opening the File popup raises File's Click.
  user::SendMessage(form.hwnd(), user::WM_INITMENUPOPUP, fileMenu(), 0);
  user::SendMessage(form.hwnd(), user::WM_COMMAND, idOf(open), 0);
  open.setEnabled(false);
  // The command for a disabled item raises nothing, so "open" appears only once.
  user::SendMessage(form.hwnd(), user::WM_COMMAND, idOf(open), 0);
  EXPECT_EQ(log, (std::vector<std::string>{"file", "open"}));
}

TEST_F(MenuBarTest, CloseRequestGoesThroughUnloadAndTheWindowGoesWithTheForm) {
  bool cancel = true;
  form.onUnload.connect([&](bool& c) { c = cancel; });
  win::HWND hwnd = form.hwnd();
  // WM_CLOSE goes through Unload; while it cancels, the form and its window both stay.
  user::SendMessage(hwnd, user::WM_CLOSE, 0, 0);
  EXPECT_TRUE(form.loaded());
  EXPECT_TRUE(user::IsWindow(hwnd));
  cancel = false;
  user::SendMessage(hwnd, user::WM_CLOSE, 0, 0);
  EXPECT_FALSE(form.loaded());
  EXPECT_FALSE(user::IsWindow(hwnd));
  // Once the unload goes ahead, the window is destroyed and the form's handle is reset to 0.
  EXPECT_EQ(form.hwnd(), 0u);
}

}  // namespace

// A menu control that draws the items itself leaves the menu loop no text to find access keys in;
// the window names the item from the captions of its menu controls.
TEST_F(MenuBarTest, TheWindowAnswersWhichItemAnAccessKeyNames) {
  MenuItem& extra = form.add<MenuItem>("mnuExport", std::nullopt, &file);
  extra.setCaption("导出(&Q)...");  // shares Q with 退出(&Q)
  MenuItem& hidden = form.add<MenuItem>("mnuHidden", std::nullopt, &file);
  hidden.setCaption("隐藏(&H)");
  hidden.setVisible(false);
  // Sends WM_MENUCHAR with the key in the low word and the menu handle as lparam.
  const auto ask = [&](char32_t key, win::HMENU menu) {
    return win::LRESULT(user::SendMessage(form.hwnd(), user::WM_MENUCHAR, win::MAKELONG(win::WORD(key), 0),
                                          win::LPARAM(menu)));
  };
  // Builds the expected reply, with the item position in the low word and the action in the high
  // word.
  const auto answer = [](win::LRESULT action, int position) {
    return win::LRESULT(win::MAKELONG(win::WORD(position), win::WORD(action)));
  };
  struct Case {
    const char* what;
    char32_t key;
    bool inFileMenu;
    win::LRESULT expected;
  };
  // File's positions are open 0, separator 1, exit 2 and export 3; the hidden item has none, and Q
  // appears at both 2 and 3.
  const Case cases[] = {
      {"bar item, either case", U'm', false, answer(user::MNC_EXECUTE, 1)},
      {"bar item, upper case", U'F', false, answer(user::MNC_EXECUTE, 0)},
      {"popup item", U'a', true, answer(user::MNC_EXECUTE, 0)},
      {"no such key", U'z', true, answer(user::MNC_IGNORE, 0)},
      {"a hidden item is not in the menu", U'h', true, answer(user::MNC_IGNORE, 0)},
      {"two items share the key: the first is selected", U'q', true, answer(user::MNC_SELECT, 2)},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ask(c.key, c.inFileMenu ? fileMenu() : bar()), c.expected) << c.what;
}
