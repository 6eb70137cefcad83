// SPDX-License-Identifier: GPL-3.0-or-later
// The headless screen: composition by z-order, drop shadows, input, and golden images of the menu
// bar and of an open popup menu as the system draws them.
#include "platform/display/user/headless/HeadlessScreen.h"

#include "platform/gdi/Paint.h"
#include "platform/gdi/ScreenDevice.h"
#include "platform/user/Menu.h"
#include "platform/user/MenuTracking.h"
#include "platform/user/Message.h"
#include "platform/user/Painting.h"
#include "platform/user/SystemColors.h"
#include "platform/user/SystemMetrics.h"
#include "platform/user/SystemParameters.h"
#include "platform/user/Window.h"
#include "platform/user/WindowClass.h"
#include "platform/user/WindowPos.h"
#include "tests/support/GoldenImage.h"

#include <gtest/gtest.h>

namespace user::headless {
namespace {

using namespace user;

// A global because the window procedure is a free function; SetUp clears it.
std::vector<UINT> g_commands;

LRESULT appProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_COMMAND) {
    // Stores the command id from the low word of wParam; every other message goes to the default
    // handling.
    g_commands.push_back(LOWORD(ULONG_PTR(wParam)));
    return 0;
  }
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

// Copies pixel by pixel without bounds checks, so r must lie inside from; the caller below clamps
// its area to the 640x480 screen.
image::Image crop(const image::Image& from, RECT r) {
  image::Image out(r.width(), r.height());
  for (int y = 0; y < r.height(); ++y)
    for (int x = 0; x < r.width(); ++x) out.at(x, y) = from.at(r.left + x, r.top + y);
  return out;
}

std::uint32_t opaque(COLORREF c) {
  // Gives 0xAARRGGBB with full alpha, the form captured pixels are compared in; for example
  // R=0x12, G=0x34, B=0x56 gives 0xFF123456.
  return 0xFF000000u | (std::uint32_t(GetRValue(c)) << 16) | (std::uint32_t(GetGValue(c)) << 8) | GetBValue(c);
}

class HeadlessScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // System parameters, colours and input state are global; resetting them keeps one test's
    // changes from reaching the next.
    ResetSystemParameters();
    ResetSysColors();
    ResetInputState();
    g_commands.clear();
    WNDCLASSEX wc;
    wc.lpfnWndProc = &appProc;
    wc.lpszClassName = "HeadlessApp";
    // COLOR_WINDOW + 1 is the Win32 way of naming a system-colour brush, so client areas paint in
    // COLOR_WINDOW, which the pixel checks rely on.
    wc.hbrBackground = HBRUSH(COLOR_WINDOW + 1);
    RegisterClassEx(&wc);
  }
  void TearDown() override {
    for (HWND w : windows_) {
      // A window may already be gone, for example one owned by a window destroyed earlier in this
      // loop.
      if (IsWindow(w)) DestroyWindow(w);
    }
    ResetInputState();
  }

  HWND window(RECT r, HMENU menu = 0) {
    const HWND hwnd = CreateWindowEx(0, "HeadlessApp", "Lesson", WS_OVERLAPPEDWINDOW | WS_VISIBLE, r.left, r.top,
                                     r.width(), r.height(), 0, menu, 0, nullptr);
    // Paints at once, so a capture taken right after shows the window's content.
    UpdateWindow(hwnd);
    windows_.push_back(hwnd);
    return hwnd;
  }

  // A two-level menu with the kinds of items a program has.
  HMENU demoMenu() {
    const HMENU file = CreatePopupMenu();
    AppendMenu(file, MF_STRING, 1, "&Open...\tCtrl+O");
    AppendMenu(file, MF_STRING | MF_CHECKED, 2, "&Pause before repeat");
    AppendMenu(file, MF_SEPARATOR, 0, nullptr);
    const HMENU recent = CreatePopupMenu();
    AppendMenu(recent, MF_STRING, 3, "lesson1.mp3");
    AppendMenu(file, MF_POPUP, UINT_PTR(recent), "&Recent");
    AppendMenu(file, MF_STRING | MF_GRAYED, 4, "&Print");
    AppendMenu(file, MF_STRING, 5, "E&xit");
    const HMENU help = CreatePopupMenu();
    AppendMenu(help, MF_STRING, 6, "&About");
    const HMENU bar = CreateMenu();
    AppendMenu(bar, MF_POPUP, UINT_PTR(file), "&File");
    AppendMenu(bar, MF_STRING, 7, "&Repeat");
    AppendMenu(bar, MF_POPUP | MF_RIGHTJUSTIFY, UINT_PTR(help), "&Help");
    return bar;
  }

  // Integer division, so an odd width or height rounds toward the left or top.
  POINT centre(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

  HeadlessScreen screen{640, 480};
  std::vector<HWND> windows_;
};

TEST_F(HeadlessScreenTest, WindowsAreComposedByZOrderOverTheDesktop) {
  const HWND lower = window(RECT{10, 10, 210, 160});
  const HWND upper = window(RECT{100, 50, 300, 200});
  const image::Image shot = screen.capture();
  // (5, 5) lies outside both windows, which start at (10, 10), so only the desktop shows there.
  EXPECT_EQ(shot.at(5, 5), opaque(GetSysColor(COLOR_BACKGROUND)));
  RECT upperClient{};
  GetClientRect(upper, &upperClient);
  POINT inBoth{20, 20};
  // Client point (20, 20) of the upper window, in screen coordinates, falls where the two windows
  // overlap.
  ClientToScreen(upper, &inBoth);
  EXPECT_EQ(shot.at(inBoth.x, inBoth.y), opaque(GetSysColor(COLOR_WINDOW)));
  // Raises the lower window without activating it or changing its size or place.
  SetWindowPos(lower, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  const image::Image again = screen.capture();
  EXPECT_NE(again, shot) << "the lower window now covers the overlap";
}

TEST_F(HeadlessScreenTest, MenuBarGolden) {
  const HWND hwnd = window(RECT{20, 20, 320, 120}, demoMenu());
  const std::optional<image::Image> pixels = screen.captureWindow(hwnd);
  ASSERT_TRUE(pixels);
  EXPECT_TRUE(test_support::matchesGolden(*pixels, "user/menubar_system"));
}

TEST_F(HeadlessScreenTest, OpenPopupGoldenAndItsDropShadowGoesWithTheClassStyle) {
  const HMENU bar = demoMenu();
  const HWND hwnd = window(RECT{20, 20, 320, 220}, bar);
  image::Image open, withoutShadow;
  RECT popupRect{};
  // Queued before the click, so these run while the menu loop started by the click waits for
  // input.
  screen.whenIdle([&] {
    screen.pressKey(VK_DOWN);  // selects Open...
  });
  screen.whenIdle([&] {
    HWND popups[2] = {};
    // Only the File popup may be open; Recent must not have opened.
    ASSERT_EQ(GetOpenPopupMenus(popups, 2), 1);
    GetWindowRect(popups[0], &popupRect);
    open = screen.capture();
    // Clears the shadow bit, captures, then sets it back, so the class style is left as it was for
    // the rest of the test.
    SetClassLong(popups[0], GCL_STYLE, LONG(GetClassLong(popups[0], GCL_STYLE) & ~CS_DROPSHADOW));
    withoutShadow = screen.capture();
    SetClassLong(popups[0], GCL_STYLE, LONG(GetClassLong(popups[0], GCL_STYLE) | CS_DROPSHADOW));
    // The first Escape closes the popup and the second leaves the menu loop.
    screen.pressKey(VK_ESCAPE);
    screen.pressKey(VK_ESCAPE);
  });
  RECT file{};
  GetMenuItemRect(hwnd, bar, 0, &file);
  screen.click(centre(file));
  screen.runUntilIdle();
  ASSERT_FALSE(open.empty());
  // Starts at (10, 10) and reaches 10 pixels past the popup's bottom-right corner to take in its
  // shadow, clamped to the 640x480 screen.
  const RECT area{10, 10, std::min<LONG>(popupRect.right + 10, 640), std::min<LONG>(popupRect.bottom + 10, 480)};
  EXPECT_TRUE(test_support::matchesGolden(crop(open, area), "user/menu_popup_open"));
  // One pixel right of the popup, halfway down, where the shadow falls.
  const int x = popupRect.right + 1, y = (popupRect.top + popupRect.bottom) / 2;
  EXPECT_NE(open.at(x, y), withoutShadow.at(x, y)) << "the shadow darkens what lies right of the popup";
  // The capture after the menu has closed must equal the shadowless one at that pixel.
  EXPECT_EQ(withoutShadow.at(x, y), screen.capture().at(x, y)) << "and is gone with CS_DROPSHADOW";
}

TEST_F(HeadlessScreenTest, ClickingTheBarAndAnItemDeliversTheCommand) {
  const HMENU bar = demoMenu();
  const HWND hwnd = window(RECT{20, 20, 320, 220}, bar);
  RECT file{};
  GetMenuItemRect(hwnd, bar, 0, &file);
  screen.whenIdle([&] {
    RECT exitItem{};
    // Position 5 of the File popup is Exit, whose id 5 is the command expected below.
    ASSERT_TRUE(GetMenuItemRect(hwnd, GetSubMenu(bar, 0), 5, &exitItem));
    screen.click(centre(exitItem));
  });
  screen.click(centre(file));
  screen.runUntilIdle();
  EXPECT_EQ(g_commands, (std::vector<UINT>{5}));
  RECT repeat{};
  GetMenuItemRect(hwnd, bar, 1, &repeat);
  screen.click(centre(repeat));
  screen.runUntilIdle();
  EXPECT_EQ(g_commands, (std::vector<UINT>{5, 7})) << "a command item on the bar is chosen by its click";
  // The menu painting has left damage behind to be taken.
  EXPECT_FALSE(screen.takeDamage().empty());
}

TEST_F(HeadlessScreenTest, ScreenDcReadsTheComposedScreenAndKeepsOldPixelsUnderAWindowNotYetPainted) {
  const HWND hwnd = window(RECT{30, 30, 230, 180});
  POINT inside{10, 10};
  ClientToScreen(hwnd, &inside);
  const HDC screenDc = GetDC(0);
  // Only the low 24 bits are compared with the COLORREF.
  EXPECT_EQ(gdi::GetPixel(screenDc, inside.x, inside.y) & 0xFFFFFF, GetSysColor(COLOR_WINDOW));
  // Covers exactly the window's rectangle, including the sampled point, and is not painted yet
  // because nothing updates it.
  const HWND cover = CreateWindowEx(0, "HeadlessApp", "", WS_POPUP | WS_VISIBLE, 30, 30, 200, 150, hwnd, 0, 0, nullptr);
  windows_.push_back(cover);
  EXPECT_EQ(gdi::GetPixel(screenDc, inside.x, inside.y) & 0xFFFFFF, GetSysColor(COLOR_WINDOW))
      << "what lay behind until the new window paints";
  ReleaseDC(0, screenDc);
}

// The screen size applies only while a HeadlessScreen lives; the inner block ends its life before
// the old size is checked.
TEST(HeadlessScreenSizeTest, GivesEveryonePartOfTheScreenOneSizeWhileItLivesAndPutsTheOldOneBack) {
  const SIZE before{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  {
    HeadlessScreen screen{800, 600};
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 800);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 600);
    EXPECT_EQ(gdi::ScreenDevice::size(), (SIZE{800, 600}));
    const image::Image shot = screen.capture();
    EXPECT_EQ(shot.width, 800);
    EXPECT_EQ(shot.height, 600);
  }
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), before.cx);
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), before.cy);
  EXPECT_EQ(gdi::ScreenDevice::size(), before);
}

}  // namespace
}  // namespace user::headless
