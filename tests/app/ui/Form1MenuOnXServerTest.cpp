// SPDX-License-Identifier: GPL-3.0-or-later
// Each of Loopora's four menus as a learner on an X11 desktop sees it: the program runs on Qt's xcb
// platform against a virtual X server of the test's own, the menus are opened with keys pressed
// through the X server (XTest), and what the X server shows (the root window, read with XGetImage as
// a screenshot tool reads it) is compared with reviewed golden images. Skipped where no Xvfb is
// installed.
#include "platform/display/forms/qt/FormWindow.h"
#include "platform/display/forms/qt/QtDisplay.h"
#include "platform/forms/ComponentHost.h"
#include "platform/user/Input.h"
#include "platform/user/Menu.h"
#include "platform/user/MenuTracking.h"
#include "platform/user/Window.h"
#include "platform/user/WindowPos.h"
#include "tests/app/ui/ScriptedMainWindow.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/VirtualXServer.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <cstdlib>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace {

// Tall enough for the longest menu to open below its bar item, as on a usual desktop.
constexpr int kScreenWidth = 1024, kScreenHeight = 768;
constexpr int kShadowMargin = 6;  // at most, right and bottom, whoever draws the popup's shadow

// A connection of the test's own to the X server: it presses keys as the learner's keyboard would
// and reads the screen back.
class XServerClient {
 public:
  explicit XServerClient(const char* display) : display_(XOpenDisplay(display)) {}
  ~XServerClient() {
    if (display_) XCloseDisplay(display_);
  }
  XServerClient(const XServerClient&) = delete;
  XServerClient& operator=(const XServerClient&) = delete;
  bool connected() const { return display_ != nullptr; }

  void moveAndClick(QPoint at) {
    XTestFakeMotionEvent(display_, -1, at.x(), at.y(), CurrentTime);
    XTestFakeButtonEvent(display_, 1, True, CurrentTime);
    XTestFakeButtonEvent(display_, 1, False, CurrentTime);
    XFlush(display_);
  }
  // Presses `key` while holding `modifier` (0: none).
  void pressKey(KeySym key, KeySym modifier = 0) {
    const KeyCode mod = modifier ? XKeysymToKeycode(display_, modifier) : 0;
    const KeyCode code = XKeysymToKeycode(display_, key);
    if (mod) XTestFakeKeyEvent(display_, mod, True, CurrentTime);
    XTestFakeKeyEvent(display_, code, True, CurrentTime);
    XTestFakeKeyEvent(display_, code, False, CurrentTime);
    if (mod) XTestFakeKeyEvent(display_, mod, False, CurrentTime);
    XFlush(display_);
  }

  // The whole screen as the root window holds it.
  image::Image screen() {
    const Window root = DefaultRootWindow(display_);
    XImage* shot = XGetImage(display_, root, 0, 0, kScreenWidth, kScreenHeight, AllPlanes, ZPixmap);
    image::Image out(kScreenWidth, kScreenHeight);
    if (!shot) return out;
    for (int y = 0; y < kScreenHeight; ++y)
      for (int x = 0; x < kScreenWidth; ++x) out.at(x, y) = std::uint32_t(XGetPixel(shot, x, y)) | 0xFF000000u;
    XDestroyImage(shot);
    return out;
  }

 private:
  Display* display_;
};

// Outlives the Qt application, which is torn down after the last test.
test_support::VirtualXServer* virtualServer() {
  static const std::unique_ptr<test_support::VirtualXServer> server = [] {
    auto started = test_support::VirtualXServer::start(kScreenWidth, kScreenHeight);
    if (started) {
      ::setenv("DISPLAY", started->display().c_str(), 1);
      ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    }
    return started;
  }();
  return server.get();
}

// How much of `area` of the screen is pure black: a window that was mapped but never drawn. (The
// root window around is black too, and shows through a popup's shadow margin: leave that out.)
double blackShare(const image::Image& screen, const win::RECT& area) {
  int black = 0, all = 0;
  for (int y = std::max(0, int(area.top)); y < std::min(screen.height, int(area.bottom)); ++y)
    for (int x = std::max(0, int(area.left)); x < std::min(screen.width, int(area.right)); ++x, ++all)
      black += (screen.at(x, y) & 0xFFFFFFu) == 0;
  return all ? double(black) / all : 1.0;
}

class Form1MenusOnXServer : public testing::Test {
 protected:
  void SetUp() override {
    if (!virtualServer()) GTEST_SKIP() << "no Xvfb to start a virtual X server with";
  }
};

TEST_F(Form1MenusOnXServer, EachMenuOpenedFromTheKeyboardAsTheServerShowsIt) {
  loopora_test::ScriptedMainWindow main;
  QApplication::setCursorFlashTime(0);  // the caret in the dictation area stays on, for stable screens
  forms::qt::QtDisplay display;
  forms::DisplayScope scope(display);
  loopora::Form1& form = main.start().form1();
  ASSERT_NE(form.Velomenu1(), nullptr);
  form.get<forms::MenuItem>("mnuPause2").click();  // the pause option, checked
  QWidget* window = display.windowFor(form);
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  QTest::qWait(200);  // the engine's first ticks set the commands that need a loaded item

  XServerClient learner(virtualServer()->display().c_str());
  ASSERT_TRUE(learner.connected());
  // The learner clicks into the dictation area, where the keys then go.
  QWidget* typing = display.windowFor(form)->widgetFor(form.get<forms::RichTextBoxHost>("rtb"));
  ASSERT_NE(typing, nullptr);
  learner.moveAndClick(typing->mapToGlobal(typing->rect().center()));
  QTest::qWait(200);

  const struct {
    KeySym key;
    const char* golden;
  } menus[] = {{XK_f, "app/xcb-menu-file"},
               {XK_r, "app/xcb-menu-repeat"},
               {XK_m, "app/xcb-menu-mode"},
               {XK_h, "app/xcb-menu-help"}};
  for (const auto& menu : menus) {
    SCOPED_TRACE(menu.golden);
    // Once the popup has been on screen for a moment, the screen is read and the menu closed with
    // Esc, twice (the popup, then the bar).
    image::Image shot;
    win::RECT popupRect{};
    int polls = 0, shownFor = 0;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      win::HWND popups[2] = {};
      QWidget* popup = user::GetOpenPopupMenus(popups, 2) == 1 ? display.driver().widgetFor(popups[0]) : nullptr;
      if (++polls > 100) {  // never shown: give up, the checks below fail
        poll.stop();
        user::EndMenu();
        return;
      }
      if (!popup || !popup->isVisible() || ++shownFor < 8) return;
      popupRect = {popup->x(), popup->y(), popup->x() + popup->width() - kShadowMargin,
                   popup->y() + popup->height() - kShadowMargin};
      shot = learner.screen();
      poll.stop();
      // The popup holds the keyboard until the first Esc closes it; the second, a moment later as a
      // learner's, reaches the bar.
      learner.pressKey(XK_Escape);
      QTimer::singleShot(200, [&learner] { learner.pressKey(XK_Escape); });
    });
    poll.start(50);
    learner.pressKey(menu.key, XK_Alt_L);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !poll.isActive() && !user::IsMenuLoopActive(); }, 10000));
    ASSERT_FALSE(shot.empty()) << "the popup was shown";
    // Nothing repaints an open menu that is left alone: a first paint that never reached the screen
    // stays black.
    EXPECT_LT(blackShare(shot, popupRect), 0.05) << "the popup is drawn, not left black";
    EXPECT_TRUE(test_support::matchesGolden(shot, menu.golden));
    QTest::qWait(100);
  }
}

// Every menu and every submenu, opened on a 1024 × 768 screen, lies wholly on it, and a menu
// opened from the bar leaves its bar item in view (a submenu its parent's item).
TEST_F(Form1MenusOnXServer, EveryMenuFitsTheScreenWithItsItemInView) {
  loopora_test::ScriptedMainWindow main;
  forms::qt::QtDisplay display;
  forms::DisplayScope scope(display);
  loopora::Form1& form = main.start().form1();
  QWidget* window = display.windowFor(form);
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  QTest::qWait(200);
  XServerClient learner(virtualServer()->display().c_str());
  ASSERT_TRUE(learner.connected());
  QWidget* typing = display.windowFor(form)->widgetFor(form.get<forms::RichTextBoxHost>("rtb"));
  learner.moveAndClick(typing->mapToGlobal(typing->rect().center()));
  QTest::qWait(200);

  const win::RECT screen{0, 0, kScreenWidth, kScreenHeight};
  auto inside = [](const win::RECT& inner, const win::RECT& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right && inner.bottom <= outer.bottom;
  };
  // A menu joins its bar item by a few rows (one below it, four above it); more hides the item.
  constexpr int kJoinRows = 4;
  auto overlaps = [](const win::RECT& a, const win::RECT& b) {
    const bool across = a.left < b.right && b.left < a.right;
    return across && std::min(a.bottom, b.bottom) - std::max(a.top, b.top) > kJoinRows;
  };
  auto pressKey = [&](win::UINT vk) {
    user::InjectKeyPress(vk);
    display.driver().schedulePump();
  };
  auto openPopups = [] {
    win::HWND popups[4] = {};
    const int n = user::GetOpenPopupMenus(popups, 4);
    return std::vector<win::HWND>(popups, popups + n);
  };

  // The menu loop is modal: the steps run one a tick from a timer, inside it; a step answers false
  // to be asked again at the next tick.
  std::deque<std::function<bool()>> steps;
  const KeySym barKeys[] = {XK_f, XK_r, XK_m, XK_h};
  int menusSeen = 0;
  for (std::size_t barIndex = 0; barIndex < std::size(barKeys); ++barIndex) {
    const KeySym key = barKeys[barIndex];
    steps.push_back([&learner, key] {
      learner.pressKey(key, XK_Alt_L);
      return true;
    });
    steps.push_back([&, barIndex] {
      if (openPopups().size() != 1) return false;
      SCOPED_TRACE("bar item " + std::to_string(barIndex));
      win::HMENU bar = 0;
      const win::HWND owner = user::GetMenuLoopOwner(&bar);
      win::RECT barItem{}, popup{};
      EXPECT_TRUE(user::GetMenuItemRect(owner, bar, win::UINT(barIndex), &barItem));
      user::GetWindowRect(openPopups()[0], &popup);
      EXPECT_TRUE(inside(popup, screen)) << "the menu lies on the screen";
      EXPECT_FALSE(overlaps(popup, barItem)) << "the menu leaves its bar item in view: menu " << popup.top << "–"
                                             << popup.bottom << ", item " << barItem.top << "–" << barItem.bottom;
      ++menusSeen;
      // Each submenu in turn: the selection moves onto its item, and → opens it.
      const win::HMENU menu = user::GetSubMenu(bar, int(barIndex));
      std::vector<std::function<bool()>> subSteps;
      for (int item = 0; item < user::GetMenuItemCount(menu); ++item) {
        if (!user::GetSubMenu(menu, item)) continue;
        subSteps.push_back([&, menu, item] {
          if (user::GetMenuState(menu, win::UINT(item), user::MF_BYPOSITION) & user::MF_HILITE) return true;
          pressKey(user::VK_DOWN);
          return false;
        });
        subSteps.push_back([&] {
          pressKey(user::VK_RIGHT);
          return true;
        });
        subSteps.push_back([&, menu, item] {
          if (openPopups().size() != 2) return false;
          SCOPED_TRACE("submenu at " + std::to_string(item));
          win::RECT parentItem{}, sub{};
          EXPECT_TRUE(user::GetMenuItemRect(0, menu, win::UINT(item), &parentItem));
          user::GetWindowRect(openPopups()[1], &sub);
          EXPECT_TRUE(inside(sub, screen)) << "the submenu lies on the screen";
          EXPECT_FALSE(overlaps(sub, parentItem)) << "the submenu leaves its item in view";
          ++menusSeen;
          pressKey(user::VK_LEFT);
          return true;
        });
      }
      subSteps.push_back([&] {
        pressKey(user::VK_ESCAPE);
        pressKey(user::VK_ESCAPE);
        return true;
      });
      subSteps.push_back([] { return !user::IsMenuLoopActive(); });
      steps.insert(steps.begin() + 1, subSteps.begin(), subSteps.end());
      return true;
    });
  }
  QTimer tick;
  QObject::connect(&tick, &QTimer::timeout, [&] {
    if (!steps.empty() && steps.front()()) steps.pop_front();
  });
  tick.start(80);
  QTimer giveUp;
  giveUp.setSingleShot(true);
  QObject::connect(&giveUp, &QTimer::timeout, [&] {
    steps.clear();
    user::EndMenu();
  });
  giveUp.start(60000);
  ASSERT_TRUE(QTest::qWaitFor([&] { return steps.empty() && !user::IsMenuLoopActive(); }, 70000));
  EXPECT_TRUE(giveUp.isActive()) << "every step was taken within a minute";
  EXPECT_EQ(menusSeen, 7) << "the four menus and the repeat menu's three submenus were opened";
}

}  // namespace

namespace {

// The About window opened from the menu takes the keyboard at once: Esc pressed through the X server
// closes it, without the learner first having to click it or Alt+Tab to it.
TEST_F(Form1MenusOnXServer, TheAboutWindowTakesTheKeyboardWhenShown) {
  loopora_test::ScriptedMainWindow main;
  forms::qt::QtDisplay display;
  forms::DisplayScope scope(display);
  loopora::Form1& form = main.start().form1();
  QWidget* window = display.windowFor(form);
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  XServerClient learner(virtualServer()->display().c_str());
  ASSERT_TRUE(learner.connected());
  QWidget* typing = display.windowFor(form)->widgetFor(form.get<forms::RichTextBoxHost>("rtb"));
  ASSERT_NE(typing, nullptr);
  learner.moveAndClick(typing->mapToGlobal(typing->rect().center()));
  QTest::qWait(200);

  ASSERT_TRUE(form.get<forms::MenuItem>("mnuAbout").click());
  ASSERT_TRUE(main.window->about().visible());
  QWidget* about = display.windowFor(main.window->about());
  ASSERT_NE(about, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(about));
  EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == about; }, 3000));
  learner.pressKey(XK_Escape);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !main.window->about().visible(); }, 3000)) << "Esc went elsewhere";
}

}  // namespace
