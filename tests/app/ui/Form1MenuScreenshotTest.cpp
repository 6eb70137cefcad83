// SPDX-License-Identifier: GPL-3.0-or-later
// Each of Loopora's four menus open on Qt's offscreen platform, as Orvane draws them, against
// reviewed golden images: opened from the keyboard (the hot bar item and the selection bar on the
// first item), with checked items (the pause option, the current mode) and disabled ones (the disc
// and save commands with no disc and no dictation file); and the same menus as a screen reader
// reads them.
#include "menuctl/Velomenu.h"
#include "platform/display/forms/qt/FormWindow.h"
#include "platform/display/forms/qt/QtDisplay.h"
#include "platform/forms/ComponentHost.h"
#include "platform/user/MenuTracking.h"
#include "tests/app/ui/ScriptedMainWindow.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/QtImage.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <string>
#include <vector>

namespace {

using test_support::imageOf;

// The main window with the open popup over it, as the learner sees the screen there.
QImage screenWithPopup(QWidget* window, QWidget* popup) {
  const QRect area = window->frameGeometry().united(popup->geometry());
  QImage screen(area.size(), QImage::Format_RGB32);
  screen.fill(Qt::white);
  QPainter painter(&screen);
  painter.drawPixmap(window->frameGeometry().topLeft() - area.topLeft(), window->grab());
  painter.drawPixmap(popup->geometry().topLeft() - area.topLeft(), popup->grab());
  return screen;
}

// Loopora's main window on screen, its keys going where the learner types: the dictation area.
class Form1MenuScreenshot : public testing::Test {
 protected:
  void SetUp() override { showMainWindow(); }

  void showMainWindow() {
    form = &main.start().form1();
    window = display.windowFor(*form);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    window->activateWindow();
    QTest::qWait(100);  // the engine's first ticks set the commands that need a loaded item
    typing = window->widgetFor(form->get<forms::RichTextBoxHost>("rtb"));
    ASSERT_NE(typing, nullptr);
  }

  // The screen with the menu that Alt and `key` open, once it has been shown for a moment.
  QImage shotOfMenu(Qt::Key key) {
    QImage shot;
    int polls = 0, shownFor = 0;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      QWidget* popup = openPopup();
      if (++polls > 60) {  // never shown: give up, the caller's check fails
        poll.stop();
        user::EndMenu();
        return;
      }
      if (!popup || !popup->isVisible() || ++shownFor < 3) return;
      shot = screenWithPopup(window, popup);
      poll.stop();
      user::EndMenu();
    });
    poll.start(50);
    QTest::keyClick(typing, key, Qt::AltModifier);
    // No picture unless the menu was shown and has closed again.
    if (!QTest::qWaitFor([&] { return !shot.isNull() && !user::IsMenuLoopActive(); }, 5000)) return {};
    return shot;
  }

  // The one popup menu open, once the display shows it.
  QWidget* openPopup() {
    win::HWND popups[2] = {};
    return user::GetOpenPopupMenus(popups, 2) == 1 ? display.driver().widgetFor(popups[0]) : nullptr;
  }

  loopora_test::ScriptedMainWindow main;
  forms::qt::QtDisplay display;
  forms::DisplayScope scope{display};
  loopora::Form1* form = nullptr;
  forms::qt::FormWindow* window = nullptr;
  QWidget* typing = nullptr;
};

TEST_F(Form1MenuScreenshot, EachMenuOpenAsOrvaneDrawsIt) {
  ASSERT_NE(form->Velomenu1(), nullptr);
  form->get<forms::MenuItem>("mnuPause2").click();  // the pause option, checked

  const struct {
    Qt::Key key;
    const char* golden;
  } menus[] = {{Qt::Key_F, "app/menu-file"},
               {Qt::Key_R, "app/menu-repeat"},
               {Qt::Key_M, "app/menu-mode"},
               {Qt::Key_H, "app/menu-help"}};
  for (const auto& menu : menus) {
    SCOPED_TRACE(menu.golden);
    const QImage shot = shotOfMenu(menu.key);
    ASSERT_FALSE(shot.isNull());
    EXPECT_TRUE(test_support::matchesGolden(imageOf(shot), menu.golden));
  }
}

// The soft shadow at the popup's right and bottom edges darkens what the learner sees beneath it there
// (the labels and boxes of the main window) by 64, 43 and 21 parts of 255 from the edge outwards; the
// two outermost columns on the right show it unchanged.
TEST_F(Form1MenuScreenshot, ShadowDarkensWhatTheWindowShowsBeneathThePopup) {

  for (const Qt::Key key : {Qt::Key_F, Qt::Key_R}) {
    SCOPED_TRACE(key == Qt::Key_F ? "file menu" : "repeat menu");
    QImage beneath, popupShot;
    QRect popupRect;
    int polls = 0, shownFor = 0;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      QWidget* popup = openPopup();
      if (++polls > 60) {
        poll.stop();
        user::EndMenu();
        return;
      }
      if (!popup || !popup->isVisible() || ++shownFor < 3) return;
      popupRect = popup->geometry();
      popupShot = popup->grab().toImage().convertToFormat(QImage::Format_RGB32);
      beneath = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
      poll.stop();
      user::EndMenu();
    });
    poll.start(50);
    QTest::keyClick(typing, key, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !poll.isActive() && !user::IsMenuLoopActive(); }, 5000));
    ASSERT_FALSE(popupShot.isNull());

    const QPoint offset = popupRect.topLeft() - window->geometry().topLeft();
    const int w = popupRect.width(), h = popupRect.height();
    int checked = 0, wrong = 0;
    std::string firstWrong;
    const auto expectShadow = [&](int x, int y, int weight) {
      const QPoint under = offset + QPoint(x, y);
      if (!beneath.rect().contains(under)) return;  // beyond the main window
      const QRgb p = beneath.pixel(under);
      const win::COLORREF seen = win::COLORREF(qRed(p)) | win::COLORREF(qGreen(p)) << 8 | win::COLORREF(qBlue(p)) << 16;
      const win::COLORREF want =
          weight ? win::COLORREF(orvane::Velomenu::BlendColor(0, orvane::OleColor(seen), weight)) : seen;
      const QRgb q = popupShot.pixel(x, y);
      const win::COLORREF shown =
          win::COLORREF(qRed(q)) | win::COLORREF(qGreen(q)) << 8 | win::COLORREF(qBlue(q)) << 16;
      ++checked;
      if (shown != want && !wrong++)
        firstWrong = "at " + std::to_string(x) + "," + std::to_string(y) + ": " + std::to_string(shown) +
                     " instead of " + std::to_string(want);
    };
    const int weights[] = {64, 43, 21, 0, 0};
    for (int y = 8; y < h - 8; ++y)
      for (int n = 0; n < 5; ++n) expectShadow(w - 5 + n, y, weights[n]);
    for (int x = 8; x < w - 8; ++x)
      for (int n = 0; n < 3; ++n) expectShadow(x, h - 3 + n, weights[n]);
    EXPECT_GT(checked, 100);
    EXPECT_EQ(wrong, 0) << "of " << checked << " shadow pixels; first " << firstWrong;
  }
}

// A screen reader reads Orvane's menus as it reads the platform's own: the items keep their captions
// and states however they are drawn.
TEST_F(Form1MenuScreenshot, TheOpenFileMenuReadsAloudWithItsNamesAndStates) {

  struct Item {
    QString name, shortcut;
    bool disabled = false, focused = false;
  };
  std::vector<Item> items;
  QString menuName;
  QAccessible::Role role = QAccessible::NoRole;
  int polls = 0;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    QWidget* popup = openPopup();
    QAccessibleInterface* menu = popup ? QAccessible::queryAccessibleInterface(popup) : nullptr;
    if (++polls < 60 && !menu) return;
    poll.stop();
    if (menu) {
      role = menu->role();
      menuName = menu->text(QAccessible::Name);
      for (int i = 0; i < menu->childCount(); ++i) {
        QAccessibleInterface* item = menu->child(i);
        items.push_back({item->text(QAccessible::Name), item->text(QAccessible::Accelerator),
                         bool(item->state().disabled), bool(item->state().focused)});
      }
    }
    QTest::keyClick(typing, Qt::Key_Escape);
    QTest::keyClick(typing, Qt::Key_Escape);
  });
  poll.start(50);
  QTest::keyClick(typing, Qt::Key_F, Qt::AltModifier);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !poll.isActive() && !user::IsMenuLoopActive(); }, 5000));

  EXPECT_EQ(role, QAccessible::PopupMenu);
  EXPECT_EQ(menuName, "文件(F)");
  ASSERT_EQ(items.size(), 17u);
  EXPECT_EQ(items[0].name, "打开听力文件...(A)");
  EXPECT_EQ(items[0].shortcut, "Ctrl+O");
  EXPECT_TRUE(items[0].focused);  // opened from the keyboard: the first item
  EXPECT_TRUE(items[2].disabled) << "no disc drive";
  EXPECT_EQ(items[4].name, "");  // a separator
  EXPECT_EQ(items[14].name, "设置...(O)");
  EXPECT_EQ(items[16].name, "退出(Q)");
  EXPECT_FALSE(items[16].disabled);
}

// The recent list at the foot of the file menu, as a learner who has opened files before sees it:
// numbered entries (a folder with "/", an "&" shown as itself) and a greyed one that is gone.
TEST_F(Form1MenuScreenshot, TheFileMenuWithTheRecentList) {
  test_support::TempDir media;
  media.write("lesson1.wav", "");
  media.write("Tom & Jerry.mp3", "");
  std::filesystem::create_directory(media / "Unit 3");
  main.settingsFolder.write("Recent.set", (media / "lesson1.wav").string() + "\n" + (media / "Unit 3").string() +
                                              "\n" + (media / "Tom & Jerry.mp3").string() + "\n/gone/第二课.wav\n");
  main.window.reset();
  showMainWindow();
  const QImage shot = shotOfMenu(Qt::Key_F);
  ASSERT_FALSE(shot.isNull());
  EXPECT_TRUE(test_support::matchesGolden(imageOf(shot), "app/menu-file-recent"));
}

}  // namespace
