// SPDX-License-Identifier: GPL-3.0-or-later
// The Qt driver on the offscreen platform: stand-in windows become Qt windows at the stand-in's
// places, and a menu opened and chosen with real (injected) Qt mouse events delivers WM_COMMAND.
#include "platform/display/user/qt/QtMenuBarHost.h"
#include "platform/display/user/qt/QtWindowDriver.h"
#include "platform/gdi/Paint.h"
#include "platform/gdi/ScreenDevice.h"
#include "platform/user/DropShadow.h"
#include "platform/user/Input.h"
#include "platform/user/Menu.h"
#include "platform/user/MenuTracking.h"
#include "platform/user/Message.h"
#include "platform/user/Painting.h"
#include "platform/user/SystemColors.h"
#include "platform/user/SystemMetrics.h"
#include "platform/user/Window.h"
#include "platform/user/WindowClass.h"
#include "platform/user/WindowPos.h"

#include <QApplication>
#include <QPalette>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace user::qt {
namespace {

using namespace user;

// Records the item id of each WM_COMMAND that appProc receives, in the order they arrive. SetUp
// empties it before every test, and the tests compare it with the ids from menu(): 11 is Open and
// 12 is Close.
std::vector<UINT> g_commands;
// Counts WM_SYSCOLORCHANGE messages. Only the palette test reads it, and that test resets it
// first.
int g_colorChanges = 0;
// Counts WM_TIMER messages. The posting test sets it to zero just before SetTimer and then waits
// for three ticks.
int g_timerTicks = 0;
int g_paints = 0;

// Counts three kinds of message for the tests. A WM_COMMAND stores the low word of wParam, which
// is the chosen item's id, and is answered with 0. Every other message goes on to DefWindowProc,
// so the windows still paint, move and show as usual.
LRESULT appProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_SYSCOLORCHANGE) ++g_colorChanges;
  if (msg == WM_TIMER) ++g_timerTicks;
  if (msg == WM_PAINT) ++g_paints;
  if (msg == WM_COMMAND) {
    g_commands.push_back(LOWORD(ULONG_PTR(wParam)));
    return 0;
  }
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

// GetMenuItemRect and GetWindowRect give screen coordinates, but QTest mouse events take positions
// inside a widget. This helper maps the rectangle's centre into the widget's coordinates. For
// example, a rectangle from (40,50) to (80,70) has its centre at screen point (60,60), which is
// then mapped into the widget.
QPoint centreIn(QWidget* widget, const RECT& screenRect) {
  return widget->mapFromGlobal(QPoint((screenRect.left + screenRect.right) / 2, (screenRect.top + screenRect.bottom) / 2));
}

class QtWindowDriverTest : public ::testing::Test {
 protected:
  // Qt allows one QApplication per process, so one is created only when qApp is still null. The
  // argc and argv values are static because the application keeps referring to them. Every test's
  // windows use the class registered here.
  static void SetUpTestSuite() {
    static int argc = 1;
    static char name[] = "display_user_qt_test";
    static char* argv[] = {name, nullptr};
    if (!qApp) new QApplication(argc, argv);
    WNDCLASSEX wc;
    wc.lpfnWndProc = &appProc;
    wc.lpszClassName = "QtDriverApp";
    // A system-colour index plus one is used as the brush, so the client area is filled with
    // COLOR_WINDOW. The screen-device test and the shadow test compare pixels against that colour.
    wc.hbrBackground = HBRUSH(COLOR_WINDOW + 1);
    RegisterClassEx(&wc);
  }
  void SetUp() override { g_commands.clear(); }

  // Builds a menu bar with a single File popup holding Open (11) and Close (12), and returns the
  // bar. The popup is also stored in *file, so tests can ask for the rectangles of its items.
  static HMENU menu(HMENU* file) {
    *file = CreatePopupMenu();
    AppendMenu(*file, MF_STRING, 11, "&Open");
    AppendMenu(*file, MF_STRING, 12, "&Close");
    const HMENU bar = CreateMenu();
    AppendMenu(bar, MF_POPUP, UINT_PTR(*file), "&File");
    return bar;
  }

  QtWindowDriver driver;
};

TEST_F(QtWindowDriverTest, TheDesktopsScreenSizeIsTheOneInTheMetricsAndTheScreenDevice) {
  const QSize desktop = QGuiApplication::primaryScreen()->geometry().size();
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), desktop.width());
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), desktop.height());
  EXPECT_EQ(gdi::ScreenDevice::size(), (SIZE{desktop.width(), desktop.height()}));
}

TEST_F(QtWindowDriverTest, StandInWindowsAppearAtTheirPlaces) {
  const HWND hwnd = CreateWindowEx(0, "QtDriverApp", "t", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 50, 300, 200, 0, 0, 0, nullptr);
  QWidget* w = driver.widgetFor(hwnd);
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->isVisible());
  // The Qt widget takes the exact rectangle passed to CreateWindowEx. Later moves and hides reach
  // it at once, with no event processing in between.
  EXPECT_EQ(w->geometry(), QRect(40, 50, 300, 200));
  MoveWindow(hwnd, 60, 70, 320, 210, TRUE);
  EXPECT_EQ(w->geometry(), QRect(60, 70, 320, 210));
  ShowWindow(hwnd, SW_HIDE);
  EXPECT_FALSE(w->isVisible());
  DestroyWindow(hwnd);
  // Once the window is destroyed, the driver no longer maps its handle to any widget.
  EXPECT_EQ(driver.widgetFor(hwnd), nullptr);
}

TEST_F(QtWindowDriverTest, TheScreenDeviceHoldsWhatWasBehindAWindowWhenItAppeared) {
  const HWND below = CreateWindowEx(0, "QtDriverApp", "below", WS_POPUP | WS_VISIBLE, 100, 100, 200, 150, 0, 0, 0, nullptr);
  UpdateWindow(below);
  const HWND cover = CreateWindowEx(0, "QtDriverApp", "cover", WS_POPUP, 150, 120, 100, 80, 0, 0, 0, nullptr);
  const HDC screen = GetDC(0);
  // A pixel value that no window shows is written where the cover will appear. Reading
  // COLOR_WINDOW there afterwards shows that the device was refilled from the window below at the
  // moment the cover was shown.
  gdi::SetPixel(screen, 160, 130, 0x123456);  // stale
  ShowWindow(cover, SW_SHOWNOACTIVATE);
  // The mask drops the top byte so that only the RGB part is compared.
  EXPECT_EQ(gdi::GetPixel(screen, 160, 130) & 0xFFFFFF, GetSysColor(COLOR_WINDOW)) << "the window below, read back";
  ReleaseDC(0, screen);
  DestroyWindow(cover);
  DestroyWindow(below);
}

TEST_F(QtWindowDriverTest, PopupOfAClassWithDropShadowReachesBeyondItsWindowWithADarkenedBackdrop) {
  HMENU file = 0;
  const HMENU bar = menu(&file);
  const HWND hwnd = CreateWindowEx(0, "QtDriverApp", "t", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 50, 300, 200, 0, bar, 0, nullptr);
  UpdateWindow(hwnd);
  QWidget* window = driver.widgetFor(hwnd);
  ASSERT_NE(window, nullptr);
  RECT fileItem{};
  ASSERT_TRUE(GetMenuItemRect(hwnd, bar, 0, &fileItem));
  bool checked = false;
  // The menu loop is modal and would block the test, so the checks run from a timer that is
  // started before the click and fires inside the loop.
  QTimer::singleShot(100, [&] {
    HWND popups[2] = {};
    // The checks run only when exactly one popup, File, is open. Otherwise checked stays false and
    // the wait below times out.
    if (GetOpenPopupMenus(popups, 2) == 1) {
      checked = true;
      QWidget* popup = driver.widgetFor(popups[0]);
      RECT r{};
      GetWindowRect(popups[0], &r);
      const bool shadowed = HasDropShadow(popups[0]);
      EXPECT_TRUE(shadowed) << "menu windows have the system's shadow unless something takes it off";
      const int margin = shadowed ? kDropShadowDepth : 0;
      EXPECT_EQ(popup->geometry(), QRect(r.left, r.top, r.width() + margin, r.height() + margin));
      if (shadowed) {
        const QImage shown = popup->grab().toImage();
        // This samples the pixel one past the popup's right edge, halfway down, which lies inside
        // the shadow strip. Its red and green must be darker than the host's COLOR_WINDOW behind
        // it.
        const QColor shadow = shown.pixelColor(r.width() + 1, r.height() / 2);
        const COLORREF behind = GetSysColor(COLOR_WINDOW);  // the host's client area lies there
        EXPECT_LT(shadow.red(), int(GetRValue(behind)));
        EXPECT_LT(shadow.green(), int(GetGValue(behind)));
      }
    }
    // The first Esc closes the popup and the second leaves the bar, which ends the loop.
    // schedulePump asks the driver to process the injected keys.
    InjectKey(VK_ESCAPE, KeyAction::Down);
    InjectKey(VK_ESCAPE, KeyAction::Up);
    InjectKey(VK_ESCAPE, KeyAction::Down);
    InjectKey(VK_ESCAPE, KeyAction::Up);
    driver.schedulePump();
  });
  QTest::mouseClick(window, Qt::LeftButton, {}, centreIn(window, fileItem));
  EXPECT_TRUE(QTest::qWaitFor([&] { return checked && !IsMenuLoopActive(); }, 5000));
  DestroyWindow(hwnd);
}

TEST_F(QtWindowDriverTest, ClickingTheBarAndAnItemWithQtMouseEventsDeliversTheCommand) {
  HMENU file = 0;
  const HMENU bar = menu(&file);
  const HWND hwnd = CreateWindowEx(0, "QtDriverApp", "t", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 50, 300, 200, 0, bar, 0, nullptr);
  UpdateWindow(hwnd);
  QWidget* window = driver.widgetFor(hwnd);
  ASSERT_NE(window, nullptr);
  RECT fileItem{};
  ASSERT_TRUE(GetMenuItemRect(hwnd, bar, 0, &fileItem));
  bool sawPopup = false;
  QTimer::singleShot(100, [&] {
    HWND popups[2] = {};
    // Without exactly one visible popup, the timer returns early and sawPopup stays false, so the
    // expectation below fails.
    if (GetOpenPopupMenus(popups, 2) != 1) return;
    QWidget* popup = driver.widgetFor(popups[0]);
    RECT closeItem{};
    if (!popup || !popup->isVisible() || !GetMenuItemRect(hwnd, file, 1, &closeItem)) return;
    sawPopup = true;
    // The pointer moves over Close before clicking, as a real hand would. Close is item 1, which
    // gives the expected id 12.
    QTest::mouseMove(popup, centreIn(popup, closeItem));
    QTest::mouseClick(popup, Qt::LeftButton, {}, centreIn(popup, closeItem));
  });
  QTest::mouseClick(window, Qt::LeftButton, {}, centreIn(window, fileItem));
  EXPECT_TRUE(QTest::qWaitFor([] { return !g_commands.empty(); }, 5000));
  EXPECT_TRUE(sawPopup);
  EXPECT_EQ(g_commands, (std::vector<UINT>{12}));
  DestroyWindow(hwnd);
}

// A stand-in window whose bar is shown in a Qt window above a plain field, as a form shows it.
class EmbeddedBarTest : public QtWindowDriverTest {
 protected:
  void SetUp() override {
    QtWindowDriverTest::SetUp();
    bar = menu(&file);
    hwnd = CreateWindowEx(0, "QtDriverApp", "t", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, 0, bar, 0, nullptr);
    top.setGeometry(100, 100, 300, 200);
    host = new QtMenuBarHost(driver, hwnd, QtMenuBarHost::KeyRouting::OwnFilter, &top);
    host->setGeometry(0, 0, 300, host->sizeHint().height());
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

  HMENU file = 0;
  HMENU bar = 0;
  HWND hwnd = 0;
  QWidget top;
  QtMenuBarHost* host = nullptr;
  QWidget* field = nullptr;
};

TEST_F(EmbeddedBarTest, OpensItsMenuBelowTheWidgetAndReportsTheCommand) {
  EXPECT_GT(host->sizeHint().height(), 0);
  EXPECT_EQ(driver.widgetFor(hwnd), host);  // the window itself never appears
  RECT fileItem{};
  ASSERT_TRUE(GetMenuItemRect(hwnd, bar, 0, &fileItem));
  RECT popupRect{};
  QTimer::singleShot(100, [&] {
    HWND popups[2] = {};
    if (GetOpenPopupMenus(popups, 2) != 1) return;
    GetWindowRect(popups[0], &popupRect);
    QWidget* popup = driver.widgetFor(popups[0]);
    RECT openItem{};
    if (!popup || !GetMenuItemRect(hwnd, file, 0, &openItem)) return;
    QTest::mouseClick(popup, Qt::LeftButton, {}, centreIn(popup, openItem));
  });
  QTest::mouseClick(host, Qt::LeftButton, {}, centreIn(host, fileItem));
  EXPECT_TRUE(QTest::qWaitFor([] { return !g_commands.empty(); }, 5000));
  EXPECT_EQ(g_commands, (std::vector<UINT>{11}));
  // The popup opens directly below the bar item: its top is the item's bottom.
  EXPECT_EQ(popupRect.top, fileItem.bottom);
  // The first bar item's screen rectangle starts at the host widget's top-left corner on screen.
  EXPECT_EQ(QPoint(fileItem.left, fileItem.top), host->mapToGlobal(QPoint(0, 0)));
}

TEST_F(EmbeddedBarTest, TakesAltAndTheMnemonicFromItsWindow) {
  QTimer::singleShot(100, [&] {
    HWND popups[2] = {};
    if (GetOpenPopupMenus(popups, 2) != 1) return;
    // While the popup is open, C picks Close by its mnemonic. The key is sent to field, not to the
    // popup.
    QTest::keyClick(field, Qt::Key_C);  // "&Close"
  });
  // Alt+F is sent to the plain field, and it still opens File. The bar takes the key from the
  // window it is embedded in.
  QTest::keyClick(field, Qt::Key_F, Qt::AltModifier);
  EXPECT_TRUE(QTest::qWaitFor([] { return !g_commands.empty(); }, 5000));
  EXPECT_EQ(g_commands, (std::vector<UINT>{12}));
}

// Nothing runs the stand-in's loop idly: posted messages, timers and repaints each ask for it.
TEST_F(QtWindowDriverTest, PostedMessagesTimersAndRepaintsRunOnTheQtEventLoop) {
  const HWND hwnd = CreateWindowEx(0, "QtDriverApp", "t", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 50, 300, 200, 0, 0, 0, nullptr);
  UpdateWindow(hwnd);
  // The low word of wParam is 77, so appProc records 77. This only happens once the Qt event loop
  // delivers the posted message.
  PostMessage(hwnd, WM_COMMAND, 77, 0);
  EXPECT_TRUE(QTest::qWaitFor([] { return !g_commands.empty(); }, 2000));
  EXPECT_EQ(g_commands, (std::vector<UINT>{77}));

  g_timerTicks = 0;
  // With a 30 ms interval, three ticks need about 90 ms. The 3 s limit is there only for slow
  // machines.
  SetTimer(hwnd, 1, 30, nullptr);
  EXPECT_TRUE(QTest::qWaitFor([] { return g_timerTicks >= 3; }, 3000));
  KillTimer(hwnd, 1);

  g_paints = 0;
  InvalidateRect(hwnd, nullptr, TRUE);
  EXPECT_TRUE(QTest::qWaitFor([] { return g_paints >= 1; }, 2000));
  DestroyWindow(hwnd);
}

TEST_F(QtWindowDriverTest, DesktopPaletteChangesBecomeSystemColoursWithSysColorChange) {
  const HWND hwnd = CreateWindowEx(0, "QtDriverApp", "t", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 50, 300, 200, 0, 0, 0, nullptr);
  g_colorChanges = 0;
  const QPalette original = QApplication::palette();
  QPalette changed = original;
  changed.setColor(QPalette::Window, QColor(10, 20, 30));
  QApplication::setPalette(changed);
  // Delivers the palette change, which must arrive as the COLOR_MENU value and as at least one
  // WM_SYSCOLORCHANGE.
  QCoreApplication::processEvents();
  EXPECT_EQ(GetSysColor(COLOR_MENU), RGB(10, 20, 30));
  EXPECT_GE(g_colorChanges, 1);
  // The original palette is put back so later tests see the usual system colours.
  QApplication::setPalette(original);
  QCoreApplication::processEvents();
  DestroyWindow(hwnd);
}

}  // namespace
}  // namespace user::qt
