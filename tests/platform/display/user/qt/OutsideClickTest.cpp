// SPDX-License-Identifier: GPL-3.0-or-later
// A click outside every menu window ends the menu loop, as the desktop's own menus do, on a real
// desktop: the test's own X server with a window manager (openbox), or Weston nested in that X
// server (Wayland, where the popup takes the compositor's grab). The learner's mouse and keys go
// through the X server (XTest). Skipped, with the reason, where a server cannot start.
#include "tests/support/VirtualXServer.h"
#include "tests/support/WaylandCompositor.h"
#include "tests/support/WindowManager.h"

#include "platform/display/user/qt/QtWindowDriver.h"
#include "platform/gdi/Objects.h"
#include "platform/user/Menu.h"
#include "platform/user/MenuTracking.h"
#include "platform/user/Message.h"
#include "platform/user/Painting.h"
#include "platform/user/SystemColors.h"
#include "platform/user/Window.h"
#include "platform/user/WindowClass.h"
#include "platform/user/WindowPos.h"
#include "platform/user/Input.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// Last: Xlib's macros (None, Bool, Status) would break the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace user::qt {
namespace {

using namespace user;

constexpr int kScreenWidth = 800, kScreenHeight = 600;
constexpr UINT kOpen = 11, kClose = 12;
constexpr COLORREF kHostColour = 0x3080F0;  // as the screen shows it: #F08030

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

  // Where the screen shows `colour`: the bounding box of its pixels, empty when nowhere.
  QRect findColour(QRgb colour, int width, int height) {
    XImage* shot = XGetImage(display_, DefaultRootWindow(display_), 0, 0, unsigned(width), unsigned(height), AllPlanes,
                             ZPixmap);
    QRect found;
    if (!shot) return found;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        if ((XGetPixel(shot, x, y) & 0xFFFFFF) == (colour & 0xFFFFFF)) found |= QRect(x, y, 1, 1);
    XDestroyImage(shot);
    return found;
  }

  // Another program's window: a plain X window at `area`, mapped and left to the window manager.
  void openOtherProgram(const QRect& area) {
    const ::Window w = XCreateSimpleWindow(display_, DefaultRootWindow(display_), area.x(), area.y(),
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
    // A colour nothing else shows, so the test finds the window where a compositor put it.
    wc.hbrBackground = gdi::CreateSolidBrush(kHostColour);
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
    QTest::qWait(500);
    // A Wayland compositor places windows itself and tells no client where: the program's
    // coordinates are off the screen's by the same amount for all its windows (popups are placed
    // relative to their parents), which the test reads from the screen.
    if (kDesktop == Desktop::WestonInXServer) {
      POINT client{0, 0};
      ClientToScreen(host, &client);
      QRect shown;
      (void)QTest::qWaitFor([&] { return !(shown = learner.findColour(qRgb(0xF0, 0x80, 0x30), kScreenWidth, kScreenHeight)).isEmpty(); }, 5000);
      ASSERT_FALSE(shown.isEmpty()) << "the host window is on screen";
      shift = shown.topLeft() - QPoint(client.x, client.y);
    }
    focusHost();
  }
  void TearDown() override {
    if (user::IsMenuLoopActive()) user::EndMenu();
    if (host && IsWindow(host)) DestroyWindow(host);
    driver.reset();
  }

  // What happened to a menu opened with a click on its bar item and left to `act` once its
  // popup was on screen. The menu loop is modal, so `act` runs from a timer inside it; a loop that
  // has not ended five seconds later is ended by the test.
  struct Outcome {
    bool opened = false;
    bool endedByItself = false;
  };
  Outcome withMenuOpen(const std::function<void()>& act) {
    Outcome outcome;
    bool timedOut = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      if (!outcome.opened && popup() && popup()->isVisible()) {
        outcome.opened = true;
        act();
      }
    });
    poll.start(50);
    QTimer giveUp;
    giveUp.setSingleShot(true);
    QObject::connect(&giveUp, &QTimer::timeout, [&] {
      timedOut = true;
      EndMenu();
    });
    giveUp.start(5000);
    RECT item{};
    GetMenuItemRect(host, GetMenu(host), 0, &item);
    learner.click(onScreen(QPoint((item.left + item.right) / 2, (item.top + item.bottom) / 2)));
    (void)QTest::qWaitFor([&] { return (outcome.opened || timedOut) && !IsMenuLoopActive(); }, 8000);
    outcome.endedByItself = outcome.opened && !timedOut && !IsMenuLoopActive();
    return outcome;
  }
  QWidget* popup() const {
    HWND open[1] = {};
    return GetOpenPopupMenus(open, 1) == 1 ? driver->widgetFor(open[0]) : nullptr;
  }

  // The program's screen point as the learner's pointer reaches it.
  QPoint onScreen(QPoint programPoint) const { return programPoint + shift; }
  // The keyboard goes to the host: the window manager (or compositor) activates it on a click.
  void focusHost() {
    learner.click(onScreen(driver->widgetFor(host)->mapToGlobal(QPoint(200, 150))));
    QTest::qWait(300);
    SetFocus(host);
  }

  static inline QApplication* app = nullptr;
  QPoint shift;
  Learner learner{servers().x ? servers().x->display() : std::string()};
  std::unique_ptr<QtWindowDriver> driver;
  HMENU file = 0;
  HWND host = 0;
};

TEST_F(OutsideClick, EndsTheMenuLoopWithoutChoosingAnything) {
  // Places outside every menu window a learner clicks on: the program's own window below the menu,
  // the bare desktop, another program's window.
  // (Another program on Weston would be a Wayland client of its own; an X window would lie outside
  // the compositor.)
  const QRect other(560, 380, 200, 150);
  if (kDesktop == Desktop::X11WithWindowManager) learner.openOtherProgram(other);
  QTest::qWait(300);
  const struct {
    const char* where;
    QPoint at;
    bool onWeston;
  } clicks[] = {
      {"the program's own window", onScreen(driver->widgetFor(host)->mapToGlobal(QPoint(280, 170))), true},
      {"the desktop", QPoint(20, kScreenHeight - 20), true},
      {"another program", other.center(), false},
  };
  for (const auto& click : clicks) {
    if (kDesktop == Desktop::WestonInXServer && !click.onWeston) continue;
    SCOPED_TRACE(click.where);
    // The keys go to the program (the window manager gave them to the other program as it opened,
    // and a click elsewhere may have too).
    focusHost();
    const Outcome outcome = withMenuOpen([&] { learner.click(click.at); });
    EXPECT_TRUE(outcome.opened) << "the menu opened";
    EXPECT_TRUE(outcome.endedByItself) << "a click on " << click.where << " ended the menu loop";
    EXPECT_TRUE(g_commands.empty());
  }
}

TEST_F(OutsideClick, ClicksAndKeysInsideTheMenuStillWork) {
  Outcome outcome = withMenuOpen([&] {
    RECT item{};
    if (GetMenuItemRect(0, file, 1, &item))
      learner.click(onScreen(QPoint((item.left + item.right) / 2, (item.top + item.bottom) / 2)));
  });
  EXPECT_TRUE(outcome.endedByItself);
  QTest::qWait(100);
  EXPECT_EQ(g_commands, std::vector<UINT>{kClose}) << "the clicked item is chosen";

  // The first Esc closes the popup, the second, a moment later as a learner's, leaves the bar.
  outcome = withMenuOpen([&] {
    learner.press(XK_Escape);
    QTimer::singleShot(200, [&] { learner.press(XK_Escape); });
  });
  EXPECT_TRUE(outcome.opened);
  EXPECT_TRUE(outcome.endedByItself) << "Esc reaches the loop through the popup's hold on the keyboard";
}

}  // namespace
}  // namespace user::qt
