// SPDX-License-Identifier: GPL-3.0-or-later
// Menus as a screen reader meets them: the accessible objects of a window's menu bar and of an open
// popup menu, read through QAccessible on the offscreen platform while the real menu loop runs. (The
// focus events themselves cannot be heard here: without a platform bridge QAccessible stays
// inactive and drops every event; the focused state that they announce is checked instead.)
#include "platform/display/user/qt/MenuAccessibility.h"
#include "platform/display/user/qt/QtMenuBarHost.h"
#include "platform/display/user/qt/QtWindowDriver.h"
#include "platform/user/Menu.h"
#include "platform/user/MenuTracking.h"
#include "platform/user/Message.h"
#include "platform/user/Window.h"
#include "platform/user/WindowClass.h"
#include "platform/user/WindowPos.h"

#include <QAccessible>
#include <QApplication>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace user::qt {
namespace {

using namespace user;

TEST(MenuItemTextTest, NamesLoseTheAccessKeyMarkAndTheShortcut) {
  struct Case {
    const char* text;
    const char* name;
    const char* shortcut;
  };
  // In order: plain access key; access key in parentheses, where only the & goes and a tab splits
  // off the shortcut; && giving a literal &; a trailing lone & dropped; empty text staying empty.
  const Case cases[] = {
      {"&Open", "Open", ""},
      {"打开听力文件...(&A)\tCtrl+O", "打开听力文件...(A)", "Ctrl+O"},
      {"Save && close", "Save & close", ""},
      {"Trailing&", "Trailing", ""},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    const MenuItemText text = splitMenuItemText(QString::fromUtf8(c.text));
    EXPECT_EQ(text.name, QString::fromUtf8(c.name)) << c.text;
    EXPECT_EQ(text.shortcut, QString::fromUtf8(c.shortcut)) << c.text;
  }
}

class MenuAccessibilityTest : public ::testing::Test {
 protected:
  // Runs once per suite; QApplication may exist already, and the statics outlive it because it
  // keeps argc and argv.
  static void SetUpTestSuite() {
    static int argc = 1;
    static char name[] = "menu_accessibility_test";
    static char* argv[] = {name, nullptr};
    if (!qApp) new QApplication(argc, argv);
    WNDCLASSEX wc;
    wc.lpfnWndProc = &DefWindowProc;
    wc.lpszClassName = "AccessibleMenuApp";
    RegisterClassEx(&wc);
  }

  // File popup positions are 0 Open, 1 separator, 2 Pause (checked), 3 Save (grayed) and 4 Exit;
  // the state checks below use these positions.
  void SetUp() override {
    file = CreatePopupMenu();
    AppendMenu(file, MF_STRING, 11, "&Open\tCtrl+O");
    AppendMenu(file, MF_SEPARATOR, 0, nullptr);
    AppendMenu(file, MF_STRING | MF_CHECKED, 12, "&Pause before each repeat");
    AppendMenu(file, MF_STRING | MF_GRAYED, 13, "&Save\tCtrl+S");
    AppendMenu(file, MF_STRING, 14, "E&xit");
    bar = CreateMenu();
    AppendMenu(bar, MF_POPUP, UINT_PTR(file), "&File");
    AppendMenu(bar, MF_STRING, 20, "&Help");
    hwnd = CreateWindowEx(0, "AccessibleMenuApp", "t", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, 0, bar, 0, nullptr);
    top.setGeometry(100, 100, 300, 200);
    // The host is a child of top but is deleted in TearDown before the window it was built for is
    // destroyed.
    host = new QtMenuBarHost(driver, hwnd, QtMenuBarHost::KeyRouting::OwnFilter, &top);
    host->setGeometry(0, 0, 300, host->sizeHint().height());
    // The test's keys go to this plain widget below the bar, not to the bar itself.
    field = new QWidget(&top);
    field->setGeometry(0, 40, 300, 160);
    ShowWindow(hwnd, SW_SHOWNOACTIVATE);
    top.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&top));
  }
  void TearDown() override {
    delete host;
    DestroyWindow(hwnd);
  }

  // Runs `steps` one after another while the menu opened with Alt+F is open, each a moment after the
  // keys of the step before have been handled; the menu is closed with Esc at the end.
  void withFileMenuOpen(std::vector<std::function<void()>> steps) {
    // Shared, because QTimer::singleShot takes a copy of the callable each time, and all copies
    // must see one index and one done flag.
    auto index = std::make_shared<std::size_t>(0);
    auto done = std::make_shared<bool>(false);
    auto next = std::make_shared<std::function<void()>>();
    *next = [this, steps, index, done, next] {
      if (*index < steps.size()) {
        steps[(*index)++]();
        QTimer::singleShot(100, *next);
        return;
      }
      // The first Escape closes the popup and the second leaves the bar.
      QTest::keyClick(field, Qt::Key_Escape);
      QTest::keyClick(field, Qt::Key_Escape);
      *done = true;
    };
    // Armed before Alt+F so the steps can run while the menu loop is active.
    QTimer::singleShot(100, *next);
    QTest::keyClick(field, Qt::Key_F, Qt::AltModifier);
    // Waits up to 5000 ms for the steps to finish and for the menu loop to end.
    EXPECT_TRUE(QTest::qWaitFor([done] { return *done && !IsMenuLoopActive(); }, 5000));
    *next = nullptr;  // it holds itself
  }

  QAccessibleInterface* openPopup() const {
    HWND popups[2] = {};
    // Null unless exactly one popup is open, so an open submenu also gives null.
    if (GetOpenPopupMenus(popups, 2) != 1) return nullptr;
    // Maps the popup's HWND to the Qt widget that shows it.
    QWidget* widget = driver.widgetFor(popups[0]);
    return widget ? QAccessible::queryAccessibleInterface(widget) : nullptr;
  }

  QtWindowDriver driver;
  HMENU file = 0;
  HMENU bar = 0;
  HWND hwnd = 0;
  QWidget top;
  QtMenuBarHost* host = nullptr;
  QWidget* field = nullptr;
};

TEST_F(MenuAccessibilityTest, TheBarIsAMenuBarOfNamedItems) {
  QAccessibleInterface* menuBar = QAccessible::queryAccessibleInterface(host);
  ASSERT_NE(menuBar, nullptr);
  EXPECT_EQ(menuBar->role(), QAccessible::MenuBar);
  ASSERT_EQ(menuBar->childCount(), 2);
  QAccessibleInterface* fileItem = menuBar->child(0);
  ASSERT_NE(fileItem, nullptr);
  EXPECT_EQ(fileItem->role(), QAccessible::MenuItem);
  EXPECT_EQ(fileItem->text(QAccessible::Name), "File");
  EXPECT_TRUE(fileItem->state().hasPopup);
  EXPECT_FALSE(fileItem->state().focused);
  EXPECT_EQ(menuBar->indexOfChild(fileItem), 0);
  EXPECT_EQ(fileItem->parent(), menuBar);
  EXPECT_EQ(menuBar->child(1)->text(QAccessible::Name), "Help");
  EXPECT_FALSE(menuBar->child(1)->state().hasPopup);
  // The item lies where the bar shows it.
  RECT r{};
  ASSERT_TRUE(GetMenuItemRect(hwnd, bar, 0, &r));
  // The accessible rectangle must equal GetMenuItemRect's screen rectangle for the same item.
  EXPECT_EQ(fileItem->rect(), QRect(r.left, r.top, r.width(), r.height()));
  // childAt takes a screen point; two pixels in lies inside the item.
  EXPECT_EQ(menuBar->childAt(r.left + 2, r.top + 2), fileItem);
}

TEST_F(MenuAccessibilityTest, AnOpenMenuShowsItsItemsWithTheirStatesAndFocusFollowsTheArrowKeys) {
  struct Seen {
    QAccessible::Role role = QAccessible::NoRole;
    QString name;
    int children = 0;
    std::vector<QAccessible::Role> roles;
    std::vector<QString> names;
    QString shortcut;
    // Defaults are the opposite of what the test expects, so a step that never ran fails the
    // checks.
    bool checked = false, checkedItemDisabled = true, disabled = false, separatorFocusable = true;
    QString focusedAtOpen, focusedAfterDown, focusedAfterTwoMoreDowns, focusedAfterUp;
    bool barItemFocusedWhileAnItemIs = true;
  } seen;
  // Gives "(none)" when no popup is open, it has no focus child, or that child is not marked
  // focused.
  const auto focusedName = [this] {
    QAccessibleInterface* popup = openPopup();
    QAccessibleInterface* focus = popup ? popup->focusChild() : nullptr;
    return focus && focus->state().focused ? focus->text(QAccessible::Name) : QString("(none)");
  };
  withFileMenuOpen({
      [&] {
        QAccessibleInterface* popup = openPopup();
        ASSERT_NE(popup, nullptr);
        seen.role = popup->role();
        seen.name = popup->text(QAccessible::Name);
        seen.children = popup->childCount();
        for (int i = 0; i < popup->childCount(); ++i) {
          seen.roles.push_back(popup->child(i)->role());
          seen.names.push_back(popup->child(i)->text(QAccessible::Name));
        }
        seen.shortcut = popup->child(0)->text(QAccessible::Accelerator);
        seen.separatorFocusable = popup->child(1)->state().focusable;
        seen.checked = popup->child(2)->state().checked && popup->child(2)->state().checkable;
        seen.checkedItemDisabled = popup->child(2)->state().disabled;
        seen.disabled = popup->child(3)->state().disabled;
        seen.focusedAtOpen = focusedName();
        QTest::keyClick(field, Qt::Key_Down);
      },
      [&] {
        seen.focusedAfterDown = focusedName();
        seen.barItemFocusedWhileAnItemIs = QAccessible::queryAccessibleInterface(host)->child(0)->state().focused;
        // Two more Downs go from Pause to Save, then Exit; the disabled Save is a stop like the
        // others.
        QTest::keyClick(field, Qt::Key_Down);
        QTest::keyClick(field, Qt::Key_Down);
      },
      [&] {
        seen.focusedAfterTwoMoreDowns = focusedName();
        QTest::keyClick(field, Qt::Key_Up);
      },
      [&] { seen.focusedAfterUp = focusedName(); },
  });

  EXPECT_EQ(seen.role, QAccessible::PopupMenu);
  EXPECT_EQ(seen.name, "File");  // named after the item that opened it
  EXPECT_EQ(seen.children, 5);
  EXPECT_EQ(seen.roles, (std::vector<QAccessible::Role>{QAccessible::MenuItem, QAccessible::Separator,
                                                         QAccessible::MenuItem, QAccessible::MenuItem,
                                                         QAccessible::MenuItem}));
  EXPECT_EQ(seen.names, (std::vector<QString>{"Open", "", "Pause before each repeat", "Save", "Exit"}));
  EXPECT_EQ(seen.shortcut, "Ctrl+O");
  EXPECT_FALSE(seen.separatorFocusable);
  EXPECT_TRUE(seen.checked);
  EXPECT_FALSE(seen.checkedItemDisabled);
  EXPECT_TRUE(seen.disabled);
  // Opened from the keyboard the first item is selected; the arrows skip the separator, and the
  // disabled item is selected like the others, as the menu loop does.
  EXPECT_EQ(seen.focusedAtOpen, "Open");
  EXPECT_EQ(seen.focusedAfterDown, "Pause before each repeat");
  EXPECT_EQ(seen.focusedAfterTwoMoreDowns, "Exit");
  EXPECT_EQ(seen.focusedAfterUp, "Save");
  // The bar item must not stay marked focused once a popup item holds the focus.
  EXPECT_FALSE(seen.barItemFocusedWhileAnItemIs);
}

TEST_F(MenuAccessibilityTest, AltAloneFocusesTheFirstBarItem) {
  QString focused;
  // Armed before the Alt press, reads the bar's focused child while the bar is active, then leaves
  // with Escape.
  QTimer::singleShot(100, [&] {
    QAccessibleInterface* menuBar = QAccessible::queryAccessibleInterface(host);
    QAccessibleInterface* focus = menuBar ? menuBar->focusChild() : nullptr;
    if (focus && focus->state().focused) focused = focus->text(QAccessible::Name);
    QTest::keyClick(field, Qt::Key_Escape);
  });
  QTest::keyClick(field, Qt::Key_Alt);
  // focused stays a null QString until the timer sets it, which tells "never read" apart from an
  // empty name.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !focused.isNull() && !IsMenuLoopActive(); }, 5000));
  EXPECT_EQ(focused, "File");
}

}  // namespace
}  // namespace user::qt
