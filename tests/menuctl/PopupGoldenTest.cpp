// SPDX-License-Identifier: GPL-3.0-or-later
// Golden images of popups taken over, opened through the real menu loop on the headless screen over
// a checkered backdrop, so that the shadow shows as a shadow over what lay behind.
#include "PopupLoopFixture.h"

#include "platform/gdi/ScreenDevice.h"
#include "platform/user/Painting.h"
#include "tests/support/GoldenImage.h"

#include <algorithm>

namespace velomenu_test {
namespace {

// Window class registered in SetUp for the full-screen backdrop window.
constexpr const char* kBackdropClass = "PopupGoldenBackdrop";
// Checker tiles are kTile pixels square. kMargin pixels of backdrop are kept on each side of a
// captured area, so the shadow shows against what lay behind it.
constexpr int kTile = 6;
constexpr int kMargin = 8;

// Returning 1 for WM_ERASEBKGND skips erasing, because WM_PAINT covers the whole client area with
// tiles. A tile's colour comes from the parity of (x + y) / kTile. For example, x = 6, y = 0 gives
// 1, which is dark, and x = 6, y = 6 gives 2, which is light. Both brushes are made and deleted
// within each paint.
LRESULT backdropProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == user::WM_ERASEBKGND) return 1;
  if (msg != user::WM_PAINT) return user::DefWindowProc(hwnd, msg, wParam, lParam);
  user::PAINTSTRUCT ps;
  const HDC dc = user::BeginPaint(hwnd, &ps);
  const HBRUSH light = gdi::CreateSolidBrush(0xE8D8C0), dark = gdi::CreateSolidBrush(0x905830);
  RECT client{};
  user::GetClientRect(hwnd, &client);
  for (int y = 0; y < client.bottom; y += kTile)
    for (int x = 0; x < client.right; x += kTile) {
      const RECT tile{x, y, x + kTile, y + kTile};
      gdi::FillRect(dc, &tile, ((x + y) / kTile) % 2 ? dark : light);
    }
  gdi::DeleteObject(light);
  gdi::DeleteObject(dark);
  user::EndPaint(hwnd, &ps);
  return 0;
}

// A plain bounding box that treats an empty RECT like any other. For that reason around() starts
// from the first popup's rectangle rather than RECT{}, which would pull the area out to 0,0.
RECT unite(RECT a, const RECT& b) {
  return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
              std::max(a.bottom, b.bottom)};
}

// The backdrop is created after the base SetUp and destroyed before the base TearDown.
class PopupGoldenTest : public PopupLoopTest {
 protected:
  void SetUp() override {
    PopupLoopTest::SetUp();
    user::WNDCLASSEXA wc;
    wc.lpfnWndProc = &backdropProc;
    wc.lpszClassName = kBackdropClass;
    user::RegisterClassEx(&wc);
    // Covers the whole screen from 0,0. UpdateWindow paints the checkers at once, so they are on
    // screen before any host or popup is shown over them.
    backdrop_ = user::CreateWindowEx(0, kBackdropClass, "", user::WS_POPUP | user::WS_VISIBLE, 0, 0, kScreenWidth,
                                     kScreenHeight, 0, 0, 0, nullptr);
    user::UpdateWindow(backdrop_);
  }
  void TearDown() override {
    if (user::IsWindow(backdrop_)) user::DestroyWindow(backdrop_);
    PopupLoopTest::TearDown();
  }

  // A small host window, so that its popups reach out over the backdrop.
  HWND smallHost(HMENU bar, POINT at) {
    const HWND host = hostWindow(bar, RECT{at.x, at.y, at.x + 280, at.y + 70});
    user::UpdateWindow(host);
    return host;
  }

  // The screen around the popups (and the bar item that opened them), as it looks now.
  image::Image around(const std::vector<HWND>& popups, std::optional<RECT> barItem = std::nullopt) {
    // The margin is clamped to the screen. A popup whose left edge is at 45 starts the area at 37,
    // while one at 3 starts it at 0.
    RECT area = popups.empty() ? RECT{} : windowRect(popups[0]);
    for (HWND popup : popups) area = unite(area, windowRect(popup));
    if (barItem) area = unite(area, *barItem);
    area =
        RECT{std::max<LONG>(area.left - kMargin, 0), std::max<LONG>(area.top - kMargin, 0),
             std::min<LONG>(area.right + kMargin, kScreenWidth), std::min<LONG>(area.bottom + kMargin, kScreenHeight)};
    const image::Image shot = screen->capture();
    image::Image out(area.width(), area.height());
    for (int y = 0; y < out.height; ++y)
      for (int x = 0; x < out.width; ++x) out.at(x, y) = shot.at(area.left + x, area.top + y);
    return out;
  }

  // The bar item's rectangle is read before the menu opens and is added to the captured area, so
  // the joint between item and popup is in the image. `first` is passed on to withBarPopup; the
  // cascade and palette tests use it to open a submenu.
  void expectBarPopupGolden(HWND host, HMENU bar, int index, const std::string& name,
                            const std::function<void()>& first = {}) {
    RECT item{};
    ASSERT_TRUE(user::GetMenuItemRect(host, bar, UINT(index), &item));
    image::Image shot;
    withBarPopup(
        host, bar, index, [&](const std::vector<HWND>& popups) { shot = around(popups, item); }, first);
    EXPECT_TRUE(test_support::matchesGolden(shot, name));
  }

  HWND backdrop_ = 0;
};

TEST_F(PopupGoldenTest, JointAtTheTop) {
  const DemoMenus menus = demoMenus();
  const HWND host = smallHost(menus.bar, POINT{40, 30});
  // The attached control is kept in a local until the test ends, across the capture.
  const auto control = attached(host);
  expectBarPopupGolden(host, menus.bar, 0, "menuctl/popup_joint_top");
}

TEST_F(PopupGoldenTest, JointAtTheBottomOfAPopupThatOpensUpwards) {
  const DemoMenus menus = demoMenus();
  // The bar sits 90 pixels above the screen's bottom, so its popup has to open upwards and joins
  // the bar item at its bottom edge.
  const HWND host = smallHost(menus.bar, POINT{40, kScreenHeight - 90});
  const auto control = attached(host);
  expectBarPopupGolden(host, menus.bar, 0, "menuctl/popup_joint_bottom");
}

TEST_F(PopupGoldenTest, RightJustifiedJointAtTheScreensRightEdge) {
  const DemoMenus menus = demoMenus();
  const HWND host = smallHost(menus.bar, POINT{300, 30});
  // The bar's right end on the screen's right edge, as in a maximized window.
  RECT help{};
  ASSERT_TRUE(user::GetMenuItemRect(host, menus.bar, 2, &help));
  const RECT window = windowRect(host);
  // Shifts the host by the distance from the Help item's right edge to the screen's right edge, so
  // that edge lands exactly on the screen's right edge.
  user::MoveWindow(host, window.left + (kScreenWidth - help.right), window.top, window.width(), window.height(), TRUE);
  user::UpdateWindow(host);
  const auto control = attached(host);
  expectBarPopupGolden(host, menus.bar, 2, "menuctl/popup_joint_right");
}

TEST_F(PopupGoldenTest, CascadeBesideItsItem) {
  const DemoMenus menus = demoMenus();
  const HWND host = smallHost(menus.bar, POINT{40, 30});
  const auto control = attached(host);
  expectBarPopupGolden(host, menus.bar, 0, "menuctl/popup_cascade", [&] { openSubmenu(menus.file, 1); });
}

TEST_F(PopupGoldenTest, ContextMenuWithoutJoint) {
  const DemoMenus menus = demoMenus();
  const HWND host = smallHost(menus.bar, POINT{40, 30});
  const auto control = attached(host);
  image::Image shot;
  // A context menu has no bar item, so only the popups and the margin are captured.
  withContextMenu(host, menus.edit, POINT{300, 250}, [&](const std::vector<HWND>& popups) { shot = around(popups); });
  EXPECT_TRUE(test_support::matchesGolden(shot, "menuctl/popup_context"));
}

TEST_F(PopupGoldenTest, PlainSchemeWithHighContrast) {
  user::HIGHCONTRAST hc;
  hc.dwFlags = user::HCF_HIGHCONTRASTON;
  // High contrast is switched on before the control is attached. PlainColors is then asserted, so
  // the golden image is known to show the plain scheme.
  ASSERT_TRUE(user::SystemParametersInfo(user::SPI_SETHIGHCONTRAST, hc.cbSize, &hc, 0));
  const DemoMenus menus = demoMenus();
  const HWND host = smallHost(menus.bar, POINT{40, 30});
  const auto control = attached(host);
  ASSERT_TRUE(control->PlainColors());
  expectBarPopupGolden(host, menus.bar, 0, "menuctl/popup_plain_high_contrast");
}

TEST_F(PopupGoldenTest, PaletteScreenOf256Colours) {
  // The screen reports a 256-colour palette before the host and control exist; the control must
  // answer with the plain scheme.
  gdi::ScreenDevice::setCaps(gdi::DeviceCaps::palette256());
  const DemoMenus menus = demoMenus();
  const HWND host = smallHost(menus.bar, POINT{40, 30});
  const auto control = attached(host);
  ASSERT_TRUE(control->PlainColors());
  expectBarPopupGolden(host, menus.bar, 0, "menuctl/popup_palette256", [&] { openSubmenu(menus.file, 1); });
}

}  // namespace
}  // namespace velomenu_test
