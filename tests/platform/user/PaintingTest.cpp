// SPDX-License-Identifier: GPL-3.0-or-later
#include "MessageLog.h"

#include "platform/user/Menu.h"
#include "platform/user/Painting.h"
#include "platform/user/SystemColors.h"
#include "platform/user/WindowClass.h"
#include "platform/user/WindowPos.h"

#include "platform/gdi/Gdi.h"
#include "tests/support/GoldenImage.h"

#include <gtest/gtest.h>

namespace user::testing {
namespace {

using Log = std::vector<LoggedMessage>;

// Checks painting through the window manager down to the pixels. It covers the order of paint
// messages, frames and class backgrounds in a top-level window's surface, children clipped into
// that surface, WM_PRINT into a caller's DC, DC bookkeeping and system-colour brushes. Two classes
// are registered once for the suite: WhiteWindow paints only its class background, and RedWindow
// fills its client area red. TearDown destroys the windows, restores the system colours and
// requires the live GDI object count to match its value at SetUp.
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kRed = 0xFF0000;  // 0x00RRGGBB as surfaces hold pixels

// Fills the whole client area red; on WM_PRINTCLIENT it draws into the DC passed in wParam instead
// of one from BeginPaint, so that WM_PRINT with PRF_CLIENT captures it.
LRESULT redClient(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_PAINT) {
    PAINTSTRUCT ps;
    const HDC hdc = BeginPaint(hwnd, &ps);
    RECT r;
    GetClientRect(hwnd, &r);
    const HBRUSH red = gdi::CreateSolidBrush(RGB(255, 0, 0));
    gdi::FillRect(hdc, &r, red);
    gdi::DeleteObject(red);
    EndPaint(hwnd, &ps);
    return 0;
  }
  if (msg == WM_PRINTCLIENT) {
    RECT r;
    GetClientRect(hwnd, &r);
    const HBRUSH red = gdi::CreateSolidBrush(RGB(255, 0, 0));
    gdi::FillRect(HDC(wParam), &r, red);
    gdi::DeleteObject(red);
    return 0;
  }
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

class PaintingTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    WNDCLASSEX wc;
    wc.lpfnWndProc = &DefWindowProc;
    // A system colour index plus one as the background brush means the background is erased with
    // that system colour.
    wc.hbrBackground = HBRUSH(COLOR_WINDOW + 1);
    wc.lpszClassName = "WhiteWindow";
    RegisterClassEx(&wc);
    wc.lpfnWndProc = &redClient;
    // No background brush, because redClient covers the whole client area itself.
    wc.hbrBackground = 0;
    wc.lpszClassName = "RedWindow";
    RegisterClassEx(&wc);
  }
  // Taken per test after the windows of earlier tests are gone, so the TearDown check sees only
  // objects left over by this test.
  void SetUp() override { objectsAtStart = gdi::liveObjects(); }
  void TearDown() override {
    log.destroyAll();
    for (HWND h : windows) DestroyWindow(h);
    ResetSysColors();
    EXPECT_EQ(gdi::liveObjects(), objectsAtStart) << "every DC and surface went back";
  }
  HWND make(LPCSTR cls, DWORD style, RECT r, HWND parent = 0, DWORD exStyle = 0, HMENU menu = 0) {
    // Only top-level windows are kept in windows; children are destroyed along with their parent.
    const HWND h = CreateWindowEx(exStyle, cls, "Loopora", style, r.left, r.top, r.width(), r.height(), parent, menu, 0, nullptr);
    if (!parent) windows.push_back(h);
    return h;
  }
  // Copies the pixels of the surface the window system keeps for a top-level window.
  static image::Image surfaceOf(HWND hwnd) { return *gdi::bitmapImage(GetWindowSurface(hwnd)); }

  gdi::LiveObjects objectsAtStart;
  std::vector<HWND> windows;
  MessageLog log;
};

TEST_F(PaintingTest, FirstPaintDrawsFrameThenBackground) {
  const HWND hwnd = log.create("w", WS_POPUP | WS_BORDER | WS_VISIBLE, 0, {0, 0, 20, 10});
  log.take();
  UpdateWindow(hwnd);
  // A single WM_PAINT, during which the frame and then the background are drawn, both by the
  // default procedure.
  EXPECT_EQ(log.take(), (Log{{"w", "WM_PAINT"}, {"w", "WM_NCPAINT"}, {"w", "WM_ERASEBKGND"}}));
  UpdateWindow(hwnd);
  EXPECT_TRUE(log.take().empty()) << "nothing left to paint";
}

TEST_F(PaintingTest, BorderAndClassBackgroundReachTheSurface) {
  const HWND hwnd = make("WhiteWindow", WS_POPUP | WS_BORDER | WS_VISIBLE, {5, 5, 25, 15});
  UpdateWindow(hwnd);
  const image::Image img = surfaceOf(hwnd);
  // The surface has the window's size, 25 - 5 = 20 pixels wide, with the one-pixel black border at
  // (0, 0) and (19, 9) and white inside it.
  ASSERT_EQ(img.width, 20);
  EXPECT_EQ(img.at(0, 0) & 0xFFFFFF, kBlack);
  EXPECT_EQ(img.at(19, 9) & 0xFFFFFF, kBlack);
  EXPECT_EQ(img.at(1, 1) & 0xFFFFFF, kWhite);
  EXPECT_EQ(img.at(18, 8) & 0xFFFFFF, kWhite);
}

TEST_F(PaintingTest, ChildDrawsIntoItsTopLevelSurfaceClippedByTheParent) {
  const HWND top = make("WhiteWindow", WS_POPUP | WS_BORDER | WS_VISIBLE, {0, 0, 30, 30});
  make("RedWindow", WS_CHILD | WS_VISIBLE, {20, 20, 40, 40}, top);
  UpdateWindow(top);
  const image::Image img = surfaceOf(top);
  // The parent's client area ends at surface 28, so the child's 20-pixel square, starting at
  // surface 21, is cut to 8 pixels.
  EXPECT_EQ(img.at(20, 20) & 0xFFFFFF, kWhite) << "child starts at client (20, 20) = surface (21, 21)";
  EXPECT_EQ(img.at(21, 21) & 0xFFFFFF, kRed);
  EXPECT_EQ(img.at(28, 28) & 0xFFFFFF, kRed);
  EXPECT_EQ(img.at(29, 29) & 0xFFFFFF, kBlack) << "the parent's border is not painted over";
}

TEST_F(PaintingTest, PrintRendersFrameClientAndChildrenIntoAnyDc) {
  const HWND top = make("WhiteWindow", WS_POPUP | WS_BORDER, {0, 0, 12, 12});
  make("RedWindow", WS_CHILD | WS_VISIBLE, {2, 2, 4, 4}, top);
  const HDC mem = gdi::CreateCompatibleDC(0);
  const HBITMAP bmp = gdi::CreateBitmap(12, 12, 1, 32, nullptr);
  const HGDIOBJ old = gdi::SelectObject(mem, bmp);
  // The hidden parent is drawn into the 12 × 12 bitmap with its border at (0, 0) and white at (1,
  // 1); the child's client (2, 2)-(4, 4) lands one pixel in, at (3, 3)-(5, 5), so (5, 5) is white
  // again.
  SendMessage(top, WM_PRINT, WPARAM(mem), PRF_NONCLIENT | PRF_CLIENT | PRF_ERASEBKGND | PRF_CHILDREN);
  EXPECT_EQ(gdi::GetPixel(mem, 0, 0), RGB(0, 0, 0));
  EXPECT_EQ(gdi::GetPixel(mem, 1, 1), RGB(255, 255, 255));
  EXPECT_EQ(gdi::GetPixel(mem, 3, 3), RGB(255, 0, 0));
  EXPECT_EQ(gdi::GetPixel(mem, 5, 5), RGB(255, 255, 255));
  POINT origin;
  gdi::GetViewportOrgEx(mem, &origin);
  EXPECT_EQ(origin, (POINT{0, 0})) << "the caller's DC is left as it was";
  // PRF_CHECKVISIBLE on a window without WS_VISIBLE makes WM_PRINT return 0.
  EXPECT_EQ(SendMessage(top, WM_PRINT, WPARAM(mem), PRF_CHECKVISIBLE | PRF_CLIENT), 0);
  gdi::SelectObject(mem, old);
  gdi::DeleteObject(bmp);
  gdi::DeleteDC(mem);
}

TEST_F(PaintingTest, DcsKnowTheirWindowAndGoBack) {
  const HWND hwnd = make("WhiteWindow", WS_POPUP, {0, 0, 10, 10});
  const HDC client = GetDC(hwnd);
  const HDC window = GetWindowDC(hwnd);
  const HDC screen = GetDC(0);
  ASSERT_NE(client, 0u);
  ASSERT_NE(screen, 0u);
  EXPECT_EQ(WindowFromDC(client), hwnd);
  EXPECT_EQ(ReleaseDC(hwnd, client), 1);
  // Releasing the same DC twice returns 0 the second time; the window DC and the screen DC are
  // released the same way.
  EXPECT_EQ(ReleaseDC(hwnd, client), 0) << "already released";
  EXPECT_EQ(ReleaseDC(hwnd, window), 1);
  EXPECT_EQ(ReleaseDC(0, screen), 1);
}

TEST_F(PaintingTest, SysColorBrushesFollowTheColoursAndSurviveDeleteObject) {
  const HBRUSH face = GetSysColorBrush(COLOR_BTNFACE);
  ASSERT_NE(face, 0u);
  // The brush for an index is the same handle on every call; an index outside the table gives 0.
  EXPECT_EQ(GetSysColorBrush(COLOR_BTNFACE), face);
  EXPECT_EQ(GetSysColorBrush(99), 0u);
  // Deleting a system brush leaves it usable, as the fill below shows.
  gdi::DeleteObject(face);
  const HWND hwnd = log.create("w", WS_POPUP);
  log.take();
  const INT index = COLOR_BTNFACE;
  const COLORREF green = RGB(0, 255, 0);
  SetSysColors(1, &index, &green);
  EXPECT_EQ(log.take(), (Log{{"w", "WM_SYSCOLORCHANGE"}}));
  const HDC mem = gdi::CreateCompatibleDC(0);
  const HBITMAP bmp = gdi::CreateBitmap(2, 2, 1, 32, nullptr);
  const HGDIOBJ old = gdi::SelectObject(mem, bmp);
  const RECT all{0, 0, 2, 2};
  // The brush obtained before SetSysColors now paints the new green.
  gdi::FillRect(mem, &all, face);
  EXPECT_EQ(gdi::GetPixel(mem, 1, 1), green);
  gdi::SelectObject(mem, old);
  gdi::DeleteObject(bmp);
  gdi::DeleteDC(mem);
  DestroyWindow(hwnd);
}

TEST_F(PaintingTest, CaptionMenuBandAndClientEdgeGolden) {
  const HMENU bar = CreateMenu();
  const HWND hwnd = make("WhiteWindow", WS_OVERLAPPED | WS_VISIBLE, {0, 0, 120, 80}, 0, WS_EX_CLIENTEDGE, bar);
  UpdateWindow(hwnd);
  // The window has a caption, an empty menu bar and a client edge, so one image checks all three
  // frame parts.
  EXPECT_TRUE(test_support::matchesGolden(surfaceOf(hwnd), "user/frame_caption_menu_clientedge"));
}

}  // namespace
}  // namespace user::testing
