// SPDX-License-Identifier: GPL-3.0-or-later
// A click outside every menu window ends the menu loop, as the desktop's own menus do, on a real
// desktop: the test's own X server with a window manager (openbox), or Weston nested in that X
// server (Wayland, where the popup takes the compositor's grab). The learner's mouse and keys go
// through the X server (XTest). Skipped, with the reason, where a server cannot start.
#include "tests/support/VirtualXServer.h"
#include "tests/support/WaylandCompositor.h"
#include "tests/support/WindowManager.h"

#include "platform/display/user/qt/QtWindowDriver.h"
#include "platform/user/Menu.h"
#include "platform/user/MenuTracking.h"
#include "platform/user/Message.h"
#include "platform/user/Window.h"
#include "platform/user/WindowClass.h"
#include "platform/user/WindowPos.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <optional>
#include <vector>

namespace user::qt {
namespace {

using namespace user;

constexpr int kScreenWidth = 800, kScreenHeight = 600;
constexpr UINT kOpen = 11, kClose = 12;

std::vector<UINT> g_commands;

LRESULT hostProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_COMMAND) {
    g_commands.push_back(LOWORD(ULONG_PTR(wParam)));
    return 0;
  }
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

// The learner's hand on the X server's pointer and keyboard.
class Learner {
 public:
  explicit Learner(const std::string& display) : display_(XOpenDisplay(display.c_str())) {}
  ~Learner() {
    if (display_) XCloseDisplay(display_);
  }
  Learner(const Learner&) = delete;
  Learner& operator=(const Learner&) = delete;

  void click(QPoint at) {
    XTestFakeMotionEvent(display_, -1, at.x(), at.y(), CurrentTime);
    XTestFakeButtonEvent(display_, 1, True, CurrentTime);
    XTestFakeButtonEvent(display_, 1, False, CurrentTime);
    XFlush(display_);
  }
  void press(KeySym key, KeySym modifier = 0) {
    const KeyCode mod = modifier ? XKeysymToKeycode(display_, modifier) : 0;
    if (mod) XTestFakeKeyEvent(display_, mod, True, CurrentTime);
    XTestFakeKeyEvent(display_, XKeysymToKeycode(display_, key), True, CurrentTime);
    XTestFakeKeyEvent(display_, XKeysymToKeycode(display_, key), False, CurrentTime);
    if (mod) XTestFakeKeyEvent(display_, mod, False, CurrentTime);
    XFlush(display_);
  }

  // Another program's window: a plain X window at `area`, mapped and left to the window manager.
  void openOtherProgram(const QRect& area) {
    const Window w = XCreateSimpleWindow(display_, DefaultRootWindow(display_), area.x(), area.y(),
                                         unsigned(area.width()), unsigned(area.height()), 0, 0, 0x808080);
    XSizeHints hints{};
    hints.flags = USPosition | PPosition;
    hints.x = area.x();
    hints.y = area.y();
    XSetWMNormalHints(display_, w, &hints);
    XMapWindow(display_, w);
    XFlush(display_);
  }

 private:
  Display* display_;
};

// Which desktop the program runs on; one per test program, as a Qt application has one platform.
enum class Desktop { X11WithWindowManager, WestonInXServer };

#ifdef OUTSIDE_CLICK_ON_WESTON
constexpr Desktop kDesktop = Desktop::WestonInXServer;
#else
constexpr Desktop kDesktop = Desktop::X11WithWindowManager;
#endif

struct Servers {
  std::unique_ptr<test_support::VirtualXServer> x;
  std::unique_ptr<test_support::WindowManager> windowManager;
  std::unique_ptr<test_support::WaylandCompositor> weston;
  std::string skipReason;
};

Servers& servers() {
  static Servers s = [] {
    Servers started;
    started.x = test_support::VirtualXServer::start(kScreenWidth, kScreenHeight);
    if (!started.x) {
      started.skipReason = "no Xvfb to start a virtual X server with";
      return started;
    }
    ::setenv("DISPLAY", started.x->display().c_str(), 1);
    if (kDesktop == Desktop::X11WithWindowManager) {
      started.windowManager = test_support::WindowManager::start(started.x->display());
      if (!started.windowManager) started.skipReason = "no window manager (openbox) would start on the virtual X server";
      ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    } else {
      started.weston = test_support::WaylandCompositor::startInXServer(started.x->display(), kScreenWidth, kScreenHeight);
      if (!started.weston) {
        started.skipReason = "no Weston would start in the virtual X server";
      } else {
        started.weston->useInThisProcess();
        ::setenv("QT_QPA_PLATFORM", "wayland", 1);
      }
    }
    return started;
  }();
  return s;
}

class OutsideClick : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!servers().skipReason.empty()) return;
    static int argc = 1;
    static char name[] = "outside_click_test";
    static char* argv[] = {name, nullptr};
    app = new QApplication(argc, argv);
    if (kDesktop == Desktop::WestonInXServer && QGuiApplication::platformName() != QLatin1String("wayland")) {
      servers().skipReason = "Qt has no Wayland platform here (package qt6-wayland)";
    }
    WNDCLASSEX wc;
    wc.lpfnWndProc = &hostProc;
    wc.lpszClassName = "OutsideClickHost";
    wc.hbrBackground = HBRUSH(COLOR_WINDOW + 1);
    RegisterClassEx(&wc);
  }
  static void TearDownTestSuite() {
    delete app;
    app = nullptr;
  }

  void SetUp() override {
    if (!servers().skipReason.empty()) GTEST_SKIP() << servers().skipReason;
    g_commands.clear();
    driver = std::make_unique<QtWindowDriver>();
    file = CreatePopupMenu();
    AppendMenu(file, MF_STRING, kOpen, "&Open");
    AppendMenu(file, MF_STRING, kClose, "&Close");
    const HMENU bar = CreateMenu();
    AppendMenu(bar, MF_POPUP, UINT_PTR(file), "&File");
    host = CreateWindowEx(0, "OutsideClickHost", "Host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 80, 320, 200, 0,
                          bar, 0, nullptr);
    UpdateWindow(host);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(driver->widgetFor(host)));
    QTest::qWait(300);
    // The keyboard goes to the host: the window manager (or compositor) activates it on a click.
    learner.click(driver->widgetFor(host)->mapToGlobal(QPoint(200, 150)));
    QTest::qWait(300);
  }
  void TearDown() override {
    if (user::IsMenuLoopActive()) user::EndMenu();
    if (host && IsWindow(host)) DestroyWindow(host);
    driver.reset();
  }

  // Opens the menu with Alt+F pressed on the learner's keyboard; true once its popup is on screen.
  bool openMenu() {
    learner.press(XK_f, XK_Alt_L);
    return QTest::qWaitFor([this] { return popup() && popup()->isVisible(); }, 5000);
  }
  QWidget* popup() const {
    HWND open[1] = {};
    return GetOpenPopupMenus(open, 1) == 1 ? driver->widgetFor(open[0]) : nullptr;
  }
  bool loopEnds() { return QTest::qWaitFor([] { return !IsMenuLoopActive(); }, 5000); }

  static inline QApplication* app = nullptr;
  Learner learner{servers().x ? servers().x->display() : std::string()};
  std::unique_ptr<QtWindowDriver> driver;
  HMENU file = 0;
  HWND host = 0;
};

TEST_F(OutsideClick, EndsTheMenuLoopWithoutChoosingAnything) {
  // Places outside every menu window a learner clicks on: the program's own window below the menu,
  // the bare desktop, another program's window.
  const QRect other(560, 380, 200, 150);
  learner.openOtherProgram(other);
  QTest::qWait(300);
  const struct {
    const char* where;
    QPoint at;
  } clicks[] = {
      {"the program's own window", driver->widgetFor(host)->mapToGlobal(QPoint(280, 170))},
      {"the desktop", QPoint(20, kScreenHeight - 20)},
      {"another program", other.center()},
  };
  for (const auto& click : clicks) {
    SCOPED_TRACE(click.where);
    ASSERT_TRUE(openMenu()) << "the menu opened";
    learner.click(click.at);
    EXPECT_TRUE(loopEnds()) << "a click on " << click.where << " ended the menu loop";
    EXPECT_TRUE(g_commands.empty());
    // Back to where the keys go for the next round.
    learner.click(driver->widgetFor(host)->mapToGlobal(QPoint(200, 150)));
    QTest::qWait(300);
  }
}

TEST_F(OutsideClick, ClicksAndKeysInsideTheMenuStillWork) {
  ASSERT_TRUE(openMenu());
  RECT item{};
  ASSERT_TRUE(GetMenuItemRect(0, file, 1, &item));
  learner.click(QPoint((item.left + item.right) / 2, (item.top + item.bottom) / 2));
  ASSERT_TRUE(loopEnds());
  QTest::qWait(100);
  EXPECT_EQ(g_commands, std::vector<UINT>{kClose}) << "the clicked item is chosen";

  ASSERT_TRUE(openMenu());
  learner.press(XK_Escape);
  learner.press(XK_Escape);
  EXPECT_TRUE(loopEnds()) << "Esc reaches the loop through the popup's hold on the keyboard";
}

}  // namespace
}  // namespace user::qt
