// SPDX-License-Identifier: GPL-3.0-or-later
// Popup-menu windows taken over through the thread's hook while the host's menu loop runs: their
// styles and border, their place beside the item that opened them, the frame image's life, and the
// styles written back on older systems.
#include "PopupLoopFixture.h"

#include "platform/gdi/Dc.h"
#include "platform/user/Painting.h"
#include "platform/user/Version.h"

namespace velomenu_test {
namespace {

// The extended styles a taken-over popup loses. A popup of a menu loop the control does not serve
// keeps both of them.
constexpr DWORD kTakenOffExStyles = user::WS_EX_DLGMODALFRAME | user::WS_EX_WINDOWEDGE;
constexpr DWORD kExTransparent = 0x20;  // a style nothing here uses, to see whether styles are written back

// Styles are read as unsigned bit sets so they can be masked against the style constants.
DWORD styleOf(HWND hwnd) { return DWORD(user::GetWindowLong(hwnd, user::GWL_STYLE)); }
DWORD exStyleOf(HWND hwnd) { return DWORD(user::GetWindowLong(hwnd, user::GWL_EXSTYLE)); }

class PopupTakeOverTest : public PopupLoopTest {};

TEST_F(PopupTakeOverTest, PopupFromTheBarLosesItsBorderAndShadowAndOverlapsItsItemByOneRow) {
  const DemoMenus menus = demoMenus();
  const HWND host = hostWindow(menus.bar);
  const auto control = attached(host);
  RECT fileItem{};
  ASSERT_TRUE(user::GetMenuItemRect(host, menus.bar, 0, &fileItem));
  withBarPopup(host, menus.bar, 0, [&](const std::vector<HWND>& popups) {
    ASSERT_EQ(popups.size(), 1u);
    const HWND popup = popups[0];
    EXPECT_TRUE(control->IsPopupTakenOver(popup));
    EXPECT_FALSE(styleOf(popup) & user::WS_BORDER);
    EXPECT_FALSE(exStyleOf(popup) & kTakenOffExStyles);
    EXPECT_FALSE(user::GetClassLong(popup, user::GCL_STYLE) & user::CS_DROPSHADOW);
    // The window and client rectangles are both in screen coordinates, so their differences are
    // the non-client widths on each side: 1 left, 2 top, 4 right, 2 bottom.
    const RECT window = windowRect(popup), client = clientOnScreen(popup);
    EXPECT_EQ(client.left - window.left, 1);
    EXPECT_EQ(client.top - window.top, 2);
    EXPECT_EQ(window.right - client.right, 4);
    EXPECT_EQ(window.bottom - client.bottom, 2);
    // fileItem was read before the menu opened. The popup's top row covers the item's last row.
    EXPECT_EQ(window.top, fileItem.bottom - 1);
    EXPECT_EQ(window.left, fileItem.left);
    EXPECT_TRUE(control->HasPopupFrame(popup)) << "built by the first paint";
    RECT first{};
    // Item rectangles of a popup menu are in screen coordinates, so the first item starts just
    // inside the 1-pixel left and 2-pixel top borders.
    ASSERT_TRUE(user::GetMenuItemRect(host, menus.file, 0, &first));
    EXPECT_EQ(first.left, window.left + 1);
    EXPECT_EQ(first.top, window.top + 2);
    // Items are laid out for the system's own three-pixel frame: the rest of it lies in the client
    // area, where the frame image shows through; the items' last column is the box's right edge.
    EXPECT_EQ(window.right - first.right, 2 * control->FrameWidth() - 1);
  });
}

TEST_F(PopupTakeOverTest, FrameIsBuiltOnceHoweverOftenPaintedAndDroppedOnHide) {
  const DemoMenus menus = demoMenus();
  const HWND host = hostWindow(menus.bar);
  const auto control = attached(host);
  HWND popup = 0;
  withBarPopup(host, menus.bar, 1, [&](const std::vector<HWND>& popups) {
    ASSERT_EQ(popups.size(), 1u);
    popup = popups[0];
    // The shared pointer is held so the image stays alive and its address can be compared after
    // repainting and printing.
    const std::shared_ptr<cMemDC> built = control->GetPopupFrame(popup);
    ASSERT_TRUE(built);
    // Three forced repaints, each redrawing the frame and erasing and updating at once, so any
    // path that would rebuild the image gets several chances to run.
    for (int i = 0; i < 3; ++i)
      user::RedrawWindow(popup, nullptr, 0,
                         user::RDW_FRAME | user::RDW_INVALIDATE | user::RDW_ERASE | user::RDW_UPDATENOW);
    // A 300 × 300, 32-bit memory target for WM_PRINT. It is released straight after, because only
    // the identity of the frame image is checked.
    const HDC print = gdi::CreateCompatibleDC(0);
    const HBITMAP target = gdi::CreateBitmap(300, 300, 1, 32, nullptr);
    const HGDIOBJ old = gdi::SelectObject(print, target);
    user::SendMessage(popup, user::WM_PRINT, WPARAM(print), user::PRF_NONCLIENT | user::PRF_CLIENT);
    gdi::SelectObject(print, old);
    gdi::DeleteObject(target);
    gdi::DeleteDC(print);
    EXPECT_EQ(control->GetPopupFrame(popup).get(), built.get()) << "one image for every paint, erase and print";
    // Hiding the popup while the menu loop still runs must drop both the frame image and the
    // taken-over entry.
    user::ShowWindow(popup, user::SW_HIDE);
    EXPECT_FALSE(control->HasPopupFrame(popup));
    EXPECT_FALSE(control->IsPopupTakenOver(popup));
  });
  // Once the menu loop has ended, the popup window no longer exists.
  EXPECT_FALSE(user::IsWindow(popup));
}

TEST_F(PopupTakeOverTest, EntriesAreDroppedWhenAPopupIsDestroyedWhileShown) {
  const DemoMenus menus = demoMenus();
  const HWND host = hostWindow(menus.bar);
  const auto control = attached(host);
  withBarPopup(host, menus.bar, 0, [&](const std::vector<HWND>& popups) {
    ASSERT_EQ(popups.size(), 1u);
    ASSERT_TRUE(control->HasPopupFrame(popups[0]));
    // Destroying the popup rather than hiding it must also remove both entries for its handle.
    // After this, the handle is only used as a lookup key.
    user::DestroyWindow(popups[0]);
    EXPECT_FALSE(control->HasPopupFrame(popups[0]));
    EXPECT_FALSE(control->IsPopupTakenOver(popups[0]));
  });
}

TEST_F(PopupTakeOverTest, PrintCopiesTheFrameAndPrintsTheItemsInsideTheBorder) {
  const DemoMenus menus = demoMenus();
  const HWND host = hostWindow(menus.bar);
  const auto control = attached(host);
  withBarPopup(host, menus.bar, 1, [&](const std::vector<HWND>& popups) {
    ASSERT_EQ(popups.size(), 1u);
    const RECT window = windowRect(popups[0]);
    const HDC screenDc = user::GetDC(0);
    const HDC print = gdi::CreateCompatibleDC(screenDc);
    // The bitmap is sized to the window, so pixel 0, 0 of the print is the window's top-left
    // corner. The screen DC only supplies a compatible format and is released before printing.
    const HBITMAP target = gdi::CreateCompatibleBitmap(screenDc, window.width(), window.height());
    user::ReleaseDC(0, screenDc);
    const HGDIOBJ old = gdi::SelectObject(print, target);
    user::SendMessage(popups[0], user::WM_PRINT, WPARAM(print), user::PRF_NONCLIENT | user::PRF_CLIENT);
    // The corner and the top-centre pixel both take the button-shadow colour, which is the edge of
    // the box in the frame image.
    const COLORREF edge = user::GetSysColor(gdi::COLOR_BTNSHADOW);
    EXPECT_EQ(gdi::GetPixel(print, 0, 0), edge) << "the box's corner from the frame image";
    EXPECT_EQ(gdi::GetPixel(print, window.width() / 2, 0), edge);
    // Starts at −1, −1 so that a failed read cannot pass for 0, 0. Any viewport shift used to
    // print the items inside the border must be undone before the message returns.
    POINT origin{-1, -1};
    gdi::GetViewportOrgEx(print, &origin);
    EXPECT_EQ(origin, (POINT{0, 0})) << "the origin is moved back";
    gdi::SelectObject(print, old);
    gdi::DeleteObject(target);
    gdi::DeleteDC(print);
  });
}

TEST_F(PopupTakeOverTest, NonClientSizeAnswersTheThinBorderForBothFormsOfTheRequest) {
  const DemoMenus menus = demoMenus();
  const HWND host = hostWindow(menus.bar);
  const auto control = attached(host);
  withBarPopup(host, menus.bar, 1, [&](const std::vector<HWND>& popups) {
    ASSERT_EQ(popups.size(), 1u);
    user::NCCALCSIZE_PARAMS params;
    // A window 100 × 200 at 10, 20 loses 1 pixel left, 2 top, 4 right and 2 bottom, giving 11, 22,
    // 106, 218. These are the same widths the popup shows on screen.
    params.rgrc[0] = RECT{10, 20, 110, 220};
    // The other two rectangles start as 1 × 1 markers. The second must come back untouched, and
    // the third must equal the new client rectangle.
    params.rgrc[1] = RECT{0, 0, 1, 1};
    params.rgrc[2] = RECT{0, 0, 1, 1};
    EXPECT_EQ(user::SendMessage(popups[0], user::WM_NCCALCSIZE, TRUE, LPARAM(&params)), 0);
    EXPECT_EQ(params.rgrc[0], (RECT{11, 22, 106, 218}));
    EXPECT_EQ(params.rgrc[1], (RECT{0, 0, 1, 1}));
    EXPECT_EQ(params.rgrc[2], (RECT{11, 22, 106, 218}));
    // The FALSE form passes a single RECT, which is changed in place by the same amounts.
    RECT plain{10, 20, 110, 220};
    user::SendMessage(popups[0], user::WM_NCCALCSIZE, FALSE, LPARAM(&plain));
    EXPECT_EQ(plain, (RECT{11, 22, 106, 218})) << "the window rectangle alone becomes the client rectangle";
  });
}

TEST_F(PopupTakeOverTest, AMoveIsRewrittenToJoinTheItemButNotARequestWithoutMove) {
  const DemoMenus menus = demoMenus();
  const HWND host = hostWindow(menus.bar);
  const auto control = attached(host);
  RECT fileItem{};
  ASSERT_TRUE(user::GetMenuItemRect(host, menus.bar, 0, &fileItem));
  withBarPopup(host, menus.bar, 0, [&](const std::vector<HWND>& popups) {
    ASSERT_EQ(popups.size(), 1u);
    // A move to 30, 300 keeps its x, but its y is rewritten to one pixel above the bar item's
    // bottom. The same request with SWP_NOMOVE is left exactly as given.
    user::WINDOWPOS move{popups[0], 0, 30, 300, 0, 0, user::SWP_NOSIZE | user::SWP_NOZORDER};
    user::SendMessage(popups[0], user::WM_WINDOWPOSCHANGING, 0, LPARAM(&move));
    EXPECT_EQ(move.x, 30);
    EXPECT_EQ(move.y, fileItem.bottom - 1);
    user::WINDOWPOS noMove{popups[0], 0, 30, 300, 0, 0, user::SWP_NOMOVE | user::SWP_NOSIZE | user::SWP_NOZORDER};
    user::SendMessage(popups[0], user::WM_WINDOWPOSCHANGING, 0, LPARAM(&noMove));
    EXPECT_EQ(noMove.x, 30);
    EXPECT_EQ(noMove.y, 300);
  });
}

TEST_F(PopupTakeOverTest, CascadeIsLevelWithItsItemAndContextMenuStaysWhereTheSystemPutIt) {
  const DemoMenus menus = demoMenus();
  const HWND host = hostWindow(menus.bar);
  const auto control = attached(host);
  withBarPopup(
      host, menus.bar, 0,
      [&](const std::vector<HWND>& popups) {
        // There are two popups: the File drop-down and, last, the Recent cascade opened by the
        // `first` step.
        ASSERT_EQ(popups.size(), 2u);
        RECT recentItem{};
        // Recent is position 1 of File. Its rectangle is in screen coordinates, so the cascade's
        // window top can be compared with it directly.
        ASSERT_TRUE(user::GetMenuItemRect(host, menus.file, 1, &recentItem));
        EXPECT_TRUE(control->IsPopupTakenOver(popups[1]));
        EXPECT_EQ(windowRect(popups[1]).top, recentItem.top);
      },
      [&] { openSubmenu(menus.file, 1); });
  // A context menu opened at 300, 250 is taken over too, but its window keeps that exact point as
  // its top-left corner.
  const POINT at{300, 250};
  withContextMenu(host, menus.edit, at, [&](const std::vector<HWND>& popups) {
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_TRUE(control->IsPopupTakenOver(popups[0]));
    EXPECT_EQ(windowRect(popups[0]).left, at.x);
    EXPECT_EQ(windowRect(popups[0]).top, at.y);
  });
}

TEST_F(PopupTakeOverTest, PopupOfAMenuLoopThatIsNotTheHostsKeepsTheSystemFrame) {
  const DemoMenus menus = demoMenus();
  const HWND host = hostWindow(menus.bar);
  const auto control = attached(host);
  // A second copy of the menus on a second window at 20, 20 to 300, 200, whose menu loop the
  // attached control does not serve.
  const DemoMenus others = demoMenus();
  const HWND other = hostWindow(others.bar, RECT{20, 20, 300, 200});
  withBarPopup(other, others.bar, 0, [&](const std::vector<HWND>& popups) {
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_FALSE(control->IsPopupTakenOver(popups[0]));
    EXPECT_TRUE(styleOf(popups[0]) & user::WS_BORDER);
    // Both extended styles are still set. The left client offset equals the system frame width
    // rather than the 1 pixel of a taken-over popup.
    EXPECT_EQ(exStyleOf(popups[0]) & kTakenOffExStyles, kTakenOffExStyles);
    EXPECT_EQ(clientOnScreen(popups[0]).left - windowRect(popups[0]).left, control->FrameWidth()) << "the dialog frame";
  });
}

TEST_F(PopupTakeOverTest, PopupSeenWithoutAnActiveControlKeepsTheSystemFrame) {
  const DemoMenus menus = demoMenus();
  const HWND host = hostWindow(menus.bar);
  const auto control = attached(host);
  control->Terminate();  // no longer the thread's active control
  const DemoMenus others = demoMenus();
  // This is another window's popup seen while the thread has no active control. The terminated
  // control must not claim it either.
  const HWND other = hostWindow(others.bar, RECT{20, 20, 300, 200});
  withBarPopup(other, others.bar, 0, [&](const std::vector<HWND>& popups) {
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_FALSE(control->IsPopupTakenOver(popups[0]));
    EXPECT_TRUE(styleOf(popups[0]) & user::WS_BORDER);
  });
}

// writtenBack says whether the stored extended style is put back when the popup is told it is
// being hidden, for the reported version.
struct VersionCase {
  const char* name;
  DWORD major, minor, platform;
  bool writtenBack;
};

// Every 3.x and 4.x version, on either platform, writes the styles back. Versions 5.0 and 5.1 do
// not.
const VersionCase kVersions[] = {
    {"NT 3.51", 3, 51, user::VER_PLATFORM_WIN32_NT, true},
    {"NT 4.0", 4, 0, user::VER_PLATFORM_WIN32_NT, true},
    {"Windows 98", 4, 10, user::VER_PLATFORM_WIN32_WINDOWS, true},
    {"Windows Me", 4, 90, user::VER_PLATFORM_WIN32_WINDOWS, true},
    {"NT 5.0", 5, 0, user::VER_PLATFORM_WIN32_NT, false},
    {"NT 5.1", 5, 1, user::VER_PLATFORM_WIN32_NT, false},
};

class PopupStyleWriteBackTest : public PopupLoopTest, public ::testing::WithParamInterface<VersionCase> {};

TEST_P(PopupStyleWriteBackTest, HiddenPopupGetsItsStoredStylesBackOnlyBeforeNt5) {
  const VersionCase& c = GetParam();
  // The reported version is set before the menus, window and control are made, so everything
  // created after it reads this version.
  user::SetReportedVersion(c.major, c.minor, 0, c.platform);
  const DemoMenus menus = demoMenus();
  const HWND host = hostWindow(menus.bar);
  const auto control = attached(host);
  withBarPopup(host, menus.bar, 1, [&](const std::vector<HWND>& popups) {
    ASSERT_EQ(popups.size(), 1u);
    const HWND popup = popups[0];
    // stored is the extended style while the popup is taken over. kExTransparent is then added
    // behind the control's back, to see whether the stored value is written over it.
    const DWORD stored = exStyleOf(popup);
    user::SetWindowLong(popup, user::GWL_EXSTYLE, LONG(stored | kExTransparent));
    // Sent directly, WM_SHOWWINDOW with FALSE tells the popup it is being hidden without hiding
    // it, so WS_VISIBLE stays set.
    user::SendMessage(popup, user::WM_SHOWWINDOW, FALSE, 0);
    EXPECT_EQ(exStyleOf(popup), c.writtenBack ? stored : (stored | kExTransparent)) << c.name;
    EXPECT_TRUE(styleOf(popup) & user::WS_VISIBLE) << c.name;
    EXPECT_FALSE(control->IsPopupTakenOver(popup)) << c.name << ": let go either way";
  });
}

INSTANTIATE_TEST_SUITE_P(Versions, PopupStyleWriteBackTest, ::testing::ValuesIn(kVersions));

}  // namespace
}  // namespace velomenu_test
