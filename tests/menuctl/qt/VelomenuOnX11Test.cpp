// SPDX-License-Identifier: GPL-3.0-or-later
// Velomenu's popups on a real X server through the Qt display driver: the pixels of the popup window
// outside its box show what the screen showed behind it, so the soft shadow reads as a shadow over
// the window below; a popup not taken over shows the system's drop shadow instead. The test starts
// its own virtual X server and is skipped where none is installed. With SCREENSHOT_DIR set it leaves
// its screenshots there.
#include "tests/support/VirtualXServer.h"

#include "menuctl/Velomenu.h"
#include "platform/display/user/qt/QtWindowDriver.h"
#include "platform/image/PngFile.h"
#include "platform/user/Input.h"
#include "platform/user/Menu.h"
#include "platform/user/MenuTracking.h"
#include "platform/user/Message.h"
#include "platform/user/Painting.h"
#include "platform/user/SystemColors.h"
#include "platform/user/Window.h"
#include "platform/user/WindowClass.h"
#include "platform/user/WindowPos.h"

#include <QApplication>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

namespace velomenu_test {
using test_support::VirtualXServer;
namespace {

using namespace win;
using orvane::Velomenu;

constexpr int kScreenWidth = 800, kScreenHeight = 600;
constexpr int kTile = 6;

LRESULT backdropProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == user::WM_ERASEBKGND) return 1;
  if (msg != user::WM_PAINT) return user::DefWindowProc(hwnd, msg, wParam, lParam);
  user::PAINTSTRUCT ps;
  const HDC dc = user::BeginPaint(hwnd, &ps);
  const HBRUSH light = gdi::CreateSolidBrush(0xE8D8C0), dark = gdi::CreateSolidBrush(0x905830);
  for (int y = 0; y < kScreenHeight; y += kTile)
    for (int x = 0; x < kScreenWidth; x += kTile) {
      const RECT tile{x, y, x + kTile, y + kTile};
      gdi::FillRect(dc, &tile, ((x + y) / kTile) % 2 ? dark : light);
    }
  gdi::DeleteObject(light);
  gdi::DeleteObject(dark);
  user::EndPaint(hwnd, &ps);
  return 0;
}

COLORREF colorref(QRgb p) { return COLORREF(qRed(p)) | COLORREF(qGreen(p)) << 8 | COLORREF(qBlue(p)) << 16; }

QImage grabScreen() {
  return QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
}

void keepScreenshot(const QImage& shot, const char* name) {
  const char* dir = std::getenv("SCREENSHOT_DIR");
  if (!dir) return;
  image::Image out(shot.width(), shot.height());
  for (int y = 0; y < shot.height(); ++y)
    for (int x = 0; x < shot.width(); ++x) out.at(x, y) = shot.pixel(x, y);
  image::writePng(std::filesystem::path(dir) / name, out);
}

class VelomenuOnX11 : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    server = VirtualXServer::start(kScreenWidth, kScreenHeight).release();
    if (!server) return;
    ::setenv("DISPLAY", server->display().c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    static int argc = 1;
    static char name[] = "velomenu_x11_test";
    static char* argv[] = {name, nullptr};
    app = new QApplication(argc, argv);
    user::WNDCLASSEXA backdrop;
    backdrop.lpfnWndProc = &backdropProc;
    backdrop.lpszClassName = "X11Backdrop";
    user::RegisterClassEx(&backdrop);
    user::WNDCLASSEXA host;
    host.lpfnWndProc = &user::DefWindowProc;
    host.lpszClassName = "X11Host";
    host.hbrBackground = HBRUSH(gdi::COLOR_WINDOW + 1);
    user::RegisterClassEx(&host);
  }
  static void TearDownTestSuite() {
    delete app;
    app = nullptr;
    delete server;
    server = nullptr;
  }
  void SetUp() override {
    if (!server) GTEST_SKIP() << "no Xvfb to start a virtual X server with";
    driver = std::make_unique<user::qt::QtWindowDriver>();
  }
  void TearDown() override {
    for (HWND w : windows)
      if (user::IsWindow(w)) user::DestroyWindow(w);
    driver.reset();
  }

  HWND window(const char* cls, DWORD style, RECT r, HMENU menu = 0) {
    const HWND hwnd = user::CreateWindowEx(0, cls, "Host", style | user::WS_VISIBLE, r.left, r.top, r.width(),
                                           r.height(), 0, menu, 0, nullptr);
    user::UpdateWindow(hwnd);
    windows.push_back(hwnd);
    return hwnd;
  }

  static HMENU demoBar() {
    const HMENU file = user::CreatePopupMenu();
    user::AppendMenu(file, user::MF_STRING, 1, "&Open...\tCtrl+O");
    user::AppendMenu(file, user::MF_STRING, 2, "&Save");
    user::AppendMenu(file, user::MF_STRING, 3, "E&xit");
    const HMENU bar = user::CreateMenu();
    user::AppendMenu(bar, user::MF_POPUP, user::UINT_PTR(file), "&File");
    return bar;
  }

  // Clicks the bar item with a Qt mouse event; `whileOpen` runs with the popup open and the screen
  // as the X server shows it, then the menu is closed.
  void withPopupOnScreen(HWND host, HMENU bar, const std::function<void(HWND, const QImage&)>& whileOpen) {
    RECT item{};
    ASSERT_TRUE(user::GetMenuItemRect(host, bar, 0, &item));
    bool ran = false;
    QTimer::singleShot(400, [&] {
      HWND popups[2] = {};
      if (user::GetOpenPopupMenus(popups, 2) == 1) {
        ran = true;
        whileOpen(popups[0], grabScreen());
      }
      for (int i = 0; i < 2; ++i) {
        user::InjectKey(user::VK_ESCAPE, user::KeyAction::Down);
        user::InjectKey(user::VK_ESCAPE, user::KeyAction::Up);
      }
      driver->schedulePump();
    });
    QWidget* widget = driver->widgetFor(host);
    ASSERT_NE(widget, nullptr);
    QTest::mouseClick(widget, Qt::LeftButton, {},
                      widget->mapFromGlobal(QPoint((item.left + item.right) / 2, (item.top + item.bottom) / 2)));
    EXPECT_TRUE(QTest::qWaitFor([&] { return ran && !user::IsMenuLoopActive(); }, 10000));
    EXPECT_TRUE(ran) << "the popup opened";
  }

  static inline VirtualXServer* server = nullptr;
  static inline QApplication* app = nullptr;
  std::unique_ptr<user::qt::QtWindowDriver> driver;
  std::vector<HWND> windows;
};

TEST_F(VelomenuOnX11, SystemShadowThenVelomenusSoftShadowBlendedOverTheWindowBehind) {
  window("X11Backdrop", user::WS_POPUP, RECT{0, 0, kScreenWidth, kScreenHeight});
  const HMENU bar = demoBar();
  const HWND host = window("X11Host", user::WS_OVERLAPPEDWINDOW, RECT{60, 40, 340, 120}, bar);
  QTest::qWait(300);
  const QImage before = grabScreen();

  // No control yet: the popup has the system's frame and drop shadow, drawn by the driver over the
  // backdrop it read back.
  withPopupOnScreen(host, bar, [&](HWND popup, const QImage& shot) {
    keepScreenshot(shot, "x11-system-popup.png");
    RECT r{};
    user::GetWindowRect(popup, &r);
    const int y = r.bottom - 20;
    const QRgb under = before.pixel(r.right + 1, y), shown = shot.pixel(r.right + 1, y);
    EXPECT_LT(qRed(shown) + qGreen(shown) + qBlue(shown), qRed(under) + qGreen(under) + qBlue(under))
        << "the system's shadow darkens the backdrop right of the popup";
  });

  const std::shared_ptr<Velomenu> control = Velomenu::create();
  control->Initialize(nullptr);
  ASSERT_EQ(control->Init(host), orvane::kOk);
  QTest::qWait(300);
  const QImage backdrop = grabScreen();
  withPopupOnScreen(host, bar, [&](HWND popup, const QImage& shot) {
    keepScreenshot(shot, "x11-velomenu-popup.png");
    EXPECT_TRUE(control->IsPopupTakenOver(popup));
    RECT r{};
    user::GetWindowRect(popup, &r);
    const int w = r.width(), h = r.height();
    // Column W − 5 is the first shadow column (64 of 255 darker), W − 4 and W − 3 fainter; the two
    // last columns show the screen behind as it was.
    const struct {
      int x, y, weight;
    } expected[] = {{w - 5, h / 2, 64}, {w - 4, h / 2, 43}, {w - 3, h / 2, 21}, {w - 2, h / 2, 0},
                    {w - 1, h / 2, 0},  {w / 2, h - 3, 64}, {w / 2, h - 1, 21}, {w - 5, 3, 16}};
    for (const auto& e : expected) {
      const COLORREF under = colorref(backdrop.pixel(r.left + e.x, r.top + e.y));
      const COLORREF want = e.weight ? COLORREF(Velomenu::BlendColor(0, orvane::OleColor(under), e.weight)) : under;
      EXPECT_EQ(colorref(shot.pixel(r.left + e.x, r.top + e.y)), want) << "at " << e.x << "," << e.y;
    }
  });
}

// Moving from one bar item to the next with → closes one popup and opens the next: the new
// popup's shadow shows the screen as it is once the old popup has gone, not the old popup's border.
TEST_F(VelomenuOnX11, TheNextMenusShadowShowsNothingOfTheMenuBeforeIt) {
  window("X11Backdrop", user::WS_POPUP, RECT{0, 0, kScreenWidth, kScreenHeight});
  const HMENU wide = user::CreatePopupMenu();
  for (int i = 0; i < 8; ++i)
    user::AppendMenu(wide, user::MF_STRING, UINT(10 + i), "A rather long item that reaches far right\tCtrl+W");
  const HMENU narrow = user::CreatePopupMenu();
  user::AppendMenu(narrow, user::MF_STRING, 30, "&About");
  user::AppendMenu(narrow, user::MF_STRING, 31, "&Help");
  const HMENU bar = user::CreateMenu();
  user::AppendMenu(bar, user::MF_POPUP, user::UINT_PTR(wide), "&Mode");
  user::AppendMenu(bar, user::MF_POPUP, user::UINT_PTR(narrow), "&Help");
  const HWND host = window("X11Host", user::WS_OVERLAPPEDWINDOW, RECT{60, 40, 340, 120}, bar);
  const std::shared_ptr<Velomenu> control = Velomenu::create();
  control->Initialize(nullptr);
  ASSERT_EQ(control->Init(host), orvane::kOk);
  QTest::qWait(300);
  const QImage backdrop = grabScreen();

  bool checked = false;
  QTimer::singleShot(400, [&] {
    user::InjectKey(user::VK_RIGHT, user::KeyAction::Down);
    user::InjectKey(user::VK_RIGHT, user::KeyAction::Up);
    driver->schedulePump();
    QTimer::singleShot(600, [&] {
      HWND popups[2] = {};
      if (user::GetOpenPopupMenus(popups, 2) == 1 && user::GetSubMenu(bar, 1) && control->IsPopupTakenOver(popups[0])) {
        const QImage shot = grabScreen();
        keepScreenshot(shot, "x11-velomenu-next-popup.png");
        RECT r{};
        user::GetWindowRect(popups[0], &r);
        // The shadow's columns along the right edge and rows along the bottom, all of which lie
        // where the wide popup was.
        int wrong = 0;
        for (int y = r.top + 8; y < r.bottom - 5; ++y)
          for (int x = r.right - 5; x < r.right - 2; ++x) {
            const int weight = x == r.right - 5 ? 64 : x == r.right - 4 ? 43 : 21;
            const COLORREF want = COLORREF(Velomenu::BlendColor(0, orvane::OleColor(colorref(backdrop.pixel(x, y))), weight));
            wrong += colorref(shot.pixel(x, y)) != want;
          }
        EXPECT_EQ(wrong, 0) << "shadow pixels that show something other than the screen behind";
        checked = true;
      }
      for (int i = 0; i < 2; ++i) {
        user::InjectKey(user::VK_ESCAPE, user::KeyAction::Down);
        user::InjectKey(user::VK_ESCAPE, user::KeyAction::Up);
      }
      driver->schedulePump();
    });
  });
  RECT item{};
  ASSERT_TRUE(user::GetMenuItemRect(host, bar, 0, &item));
  QWidget* widget = driver->widgetFor(host);
  QTest::mouseClick(widget, Qt::LeftButton, {},
                    widget->mapFromGlobal(QPoint((item.left + item.right) / 2, (item.top + item.bottom) / 2)));
  EXPECT_TRUE(QTest::qWaitFor([&] { return checked && !user::IsMenuLoopActive(); }, 10000));
  EXPECT_TRUE(checked) << "the second popup opened";
}

}  // namespace
}  // namespace velomenu_test
