// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/display/forms/headless/HeadlessDisplay.h"
#include "platform/forms/Form.h"
#include "platform/forms/MenuItem.h"

#include <gtest/gtest.h>

namespace {

using forms::MenuItem;
using forms::Shortcut;

// Dereferences the parse result, so it is only for texts that are known to parse.
Shortcut key(const char* text) { return *Shortcut::parse(text); }

class MenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    file.setCaption("文件(&F)");
    open.setCaption("打开听力文件...(&A)");
    open.setShortcut(key("Ctrl+O"));
    separator.setCaption("-");
    save.setCaption("保存听写文件...(&S)");
    save.setShortcut(key("Ctrl+S"));
    repeat.setCaption("复读(&R)");
    oneKey.setCaption("一键设置");
    oneKey.setShortcut(key("F1"));
    open.onClick.connect([this] { clicks.push_back("open"); });
    save.onClick.connect([this] { clicks.push_back("save"); });
    oneKey.onClick.connect([this] { clicks.push_back("oneKey"); });
    form.show();
  }

  forms::headless::HeadlessDisplay display;
  forms::DisplayScope scope{display};
  forms::Form form{"Form1"};
  MenuItem& file = form.add<MenuItem>("mnuFile");
  MenuItem& open = form.add<MenuItem>("mnuOpenAudio", std::nullopt, &file);
  // The separator is added with index 1, which shows up as ":1" in its qualified name.
  MenuItem& separator = form.add<MenuItem>("mnuSep", 1, &file);
  MenuItem& save = form.add<MenuItem>("mnuSave", std::nullopt, &file);
  MenuItem& repeat = form.add<MenuItem>("mnuRepeat");
  MenuItem& oneKey = form.add<MenuItem>("mnuOneKey", std::nullopt, &repeat);
  std::vector<std::string> clicks;
};

TEST_F(MenuTest, TreeAndDesignOrder) {
  // The bar holds the top-level items and each menu holds its children, both in the order they
  // were added.
  EXPECT_EQ(form.menuBar(), (std::vector<MenuItem*>{&file, &repeat}));
  EXPECT_EQ(file.children(), (std::vector<MenuItem*>{&open, &separator, &save}));
  // All six menu items count as controls of the form, whatever their level.
  EXPECT_EQ(form.controls().size(), 6u);
  EXPECT_EQ(separator.qualifiedName(), "mnuSep:1");
  EXPECT_TRUE(separator.isSeparator());
  EXPECT_EQ(open.menuText(), "打开听力文件...(&A)\tCtrl+O");
  EXPECT_EQ(file.menuText(), "文件(&F)");
}

TEST_F(MenuTest, ShortcutsFireClickOfEnabledItemsOnly) {
  EXPECT_TRUE(form.pressShortcut(key("Ctrl+O")));
  EXPECT_TRUE(form.pressShortcut(key("F1")));
  save.setEnabled(false);
  EXPECT_FALSE(form.pressShortcut(key("Ctrl+S")));
  save.setEnabled(true);
  repeat.setEnabled(false);  // a disabled menu disables its commands
  EXPECT_FALSE(form.pressShortcut(key("F1")));
  repeat.setEnabled(true);
  // The shortcut of a hidden item does nothing.
  open.setVisible(false);
  EXPECT_FALSE(form.pressShortcut(key("Ctrl+O")));
  // The modifiers must match exactly, so Ctrl+Shift+O does not reach Ctrl+O.
  EXPECT_FALSE(form.pressShortcut(key("Ctrl+Shift+O")));
  EXPECT_EQ(clicks, (std::vector<std::string>{"open", "oneKey"}));
}

TEST_F(MenuTest, MenuChangesAreAnnounced) {
  int changes = 0;
  form.onMenuBarChanged.connect([&] { ++changes; });
  save.setChecked(true);
  save.setChecked(true);  // no change, no news
  save.setCaption("x");
  open.setShortcut({});
  // Three announcements: the first setChecked, the caption and the shortcut.
  EXPECT_EQ(changes, 3);
}

TEST(Shortcut, TextRoundTrip) {
  for (const char* text : {"Ctrl+O", "F7", "Ctrl+F7", "Shift+Del", "Ctrl+Shift+F12", "Alt+Bksp", "Ctrl+Ins"})
    EXPECT_EQ(Shortcut::parse(text)->text(), text);
  // An empty text parses to an empty shortcut, not to a failure.
  EXPECT_TRUE(Shortcut::parse("")->empty());
  // Each of these texts fails to parse.
  for (const char* bad : {"Ctrl+", "Hyper+A", "F25", "Ctrl+ab", "+"}) EXPECT_FALSE(Shortcut::parse(bad)) << bad;
}

}  // namespace
