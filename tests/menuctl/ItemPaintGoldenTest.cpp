// SPDX-License-Identifier: GPL-3.0-or-later
// Whole menus as the control paints them, opened through the platform's real menu loop by input on
// the headless screen: the bar in its three looks, popups with every kind of item, the mirrored
// layout of right-justified items and the plain scheme.
#include "VelomenuFixture.h"

#include "platform/display/user/headless/HeadlessScreen.h"
#include "platform/forms/Form.h"
#include "platform/forms/FormFile.h"
#include "platform/forms/MenuItem.h"
#include "platform/forms/PlatformWindow.h"
#include "platform/user/Menu.h"
#include "platform/user/MenuTracking.h"
#include "platform/user/Window.h"
#include "platform/user/WindowPos.h"
#include "tests/support/GoldenImage.h"

namespace velomenu_test {
namespace {

constexpr const char* kMenuForm = R"FORM(FormFile 1
Begin Form Form1
  Caption = "Host"
  StartUpPosition = 0
  Left = 300
  Top = 300
  Width = 6000
  Height = 4500
  Begin Menu mnuFile
    Caption = "&File"
    Begin Menu mnuOpen
      Caption = "&Open..."
      Shortcut = "Ctrl+O"
    End
    Begin Menu mnuPause
      Caption = "&Pause before repeat"
      Checked = True
    End
    Begin Menu mnuLoop
      Caption = "&Loop"
      Checked = True
    End
    Begin Menu mnuSep
      Caption = "-"
    End
    Begin Menu mnuRecent
      Caption = "&Recent"
      Begin Menu mnuRecentA
        Caption = "lesson1.mp3"
      End
    End
    Begin Menu mnuPrint
      Caption = "&Print"
      Shortcut = "Ctrl+P"
      Enabled = False
    End
    Begin Menu mnuExit
      Caption = "E&xit"
    End
  End
  Begin Menu mnuView
    Caption = "&View"
    Begin Menu mnuVideo
      Caption = "&Video"
    End
  End
  Begin Menu mnuHelp
    Caption = "&Help"
    Begin Menu mnuAbout
      Caption = "&About"
      Shortcut = "F1"
    End
    Begin Menu mnuTopmost
      Caption = "Always on &top"
      Checked = True
    End
    Begin Menu mnuHelpSep
      Caption = "-"
    End
    Begin Menu mnuSites
      Caption = "&Web sites"
      Begin Menu mnuSite
        Caption = "Home page"
      End
    End
  End
  Begin UserControl Velomenu1 "Orvane.Velomenu"
  End
End
)FORM";

// A 24-pixel icon: a blue ring with a yellow middle, transparent in its corners.
const ole::PictureData kDiscIcon = iconData(
    24, 24,
    [](int x, int y) {
      const int d = (x - 12) * (x - 12) + (y - 12) * (y - 12);
      return d < 25 ? 0x20D0F0u : 0xA04010u;
    },
    [](int x, int y) { return (x - 12) * (x - 12) + (y - 12) * (y - 12) > 110; });
// A 24-pixel bitmap: green bars on magenta, which is drawn transparent.
const ole::PictureData kBarsBitmap =
    bitmapData(24, 24, [](int x, int y) { return (x / 4) % 2 == 0 && y > 3 && y < 21 ? 0x30A030u : 0xFF00FFu; });

image::Image crop(const image::Image& from, RECT r) {
  image::Image out(r.right - r.left, r.bottom - r.top);
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x) out.at(x, y) = from.at(r.left + x, r.top + y);
  return out;
}

// Images one below the other, as one picture for one golden file.
image::Image stacked(const std::vector<image::Image>& parts) {
  int width = 0, height = 0;
  for (const auto& p : parts) {
    width = std::max(width, p.width);
    height += p.height;
  }
  image::Image out(width, height);
  int top = 0;
  for (const auto& p : parts) {
    for (int y = 0; y < p.height; ++y)
      for (int x = 0; x < p.width; ++x) out.at(x, top + y) = p.at(x, y);
    top += p.height;
  }
  return out;
}

POINT centre(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

class ItemPaintGolden : public VelomenuTest {
 protected:
  void SetUp() override {
    VelomenuTest::SetUp();
    auto read = forms::readFormText(kMenuForm, "Form1.frm");
    ASSERT_TRUE(read) << read.error;
    form = std::make_unique<forms::Form>(read.design);
    form->load();
    control = &form->get<forms::UserControlHost>("Velomenu1").controlAs<VelomenuControl>()->velomenu();
    control->setBitmapSize(24);
    control->SetBitmap(form->get<forms::MenuItem>("mnuOpen"), picture(kDiscIcon));
    control->SetBitmap(form->get<forms::MenuItem>("mnuPause"), picture(kBarsBitmap));
    control->SetBitmap(form->get<forms::MenuItem>("mnuPrint"), picture(kDiscIcon));
    control->SetBitmap(form->get<forms::MenuItem>("mnuAbout"), picture(kDiscIcon));
    control->SetBitmap(form->get<forms::MenuItem>("mnuTopmost"), picture(kBarsBitmap));
    form->show();
    screen.runUntilIdle();
    hwnd = form->hwnd();
    bar = user::GetMenu(hwnd);
  }
  void TearDown() override {
    form.reset();
    VelomenuTest::TearDown();
  }

  RECT barRect() const {
    user::MENUBARINFO info;
    user::GetMenuBarInfo(hwnd, user::OBJID_MENU, 0, &info);
    return info.rcBar;
  }
  RECT itemRect(HMENU menu, int position) const {
    RECT r{};
    EXPECT_TRUE(user::GetMenuItemRect(hwnd, menu, UINT(position), &r));
    return r;
  }
  RECT openPopupRect() const {
    HWND popups[4] = {};
    const int n = user::GetOpenPopupMenus(popups, 4);
    RECT r{};
    if (n > 0) user::GetWindowRect(popups[n - 1], &r);
    return r;
  }
  // Opens bar item `index` with a click, points at item `hover` of its popup (none for -1) and
  // returns the popup as it looks then.
  image::Image popupPointingAt(int index, int hover) {
    image::Image shot;
    const HMENU popup = user::GetSubMenu(bar, index);
    screen.whenIdle([&] {
      if (hover >= 0) screen.moveMouse(centre(itemRect(popup, hover)));
    });
    screen.whenIdle([&] {
      shot = crop(screen.capture(), openPopupRect());
      screen.pressKey(user::VK_ESCAPE);
      screen.pressKey(user::VK_ESCAPE);
    });
    screen.click(centre(itemRect(bar, index)));
    screen.runUntilIdle();
    EXPECT_FALSE(user::IsMenuLoopActive());
    return shot;
  }

  user::headless::HeadlessScreen screen{640, 480};
  std::unique_ptr<forms::Form> form;
  Velomenu* control = nullptr;
  HWND hwnd = 0;
  HMENU bar = 0;
};

TEST_F(ItemPaintGolden, BarItemsNormalHotAndPressed) {
  std::vector<image::Image> looks;
  looks.push_back(crop(screen.capture(), barRect()));
  screen.whenIdle([&] {
    looks.push_back(crop(screen.capture(), barRect()));  // Alt: the first item is hot
    screen.pressKey(user::VK_DOWN);
  });
  screen.whenIdle([&] {
    looks.push_back(crop(screen.capture(), barRect()));  // its menu is open: pressed
    screen.pressKey(user::VK_ESCAPE);
    screen.pressKey(user::VK_ESCAPE);
  });
  screen.pressKey(user::VK_MENU);
  screen.runUntilIdle();
  ASSERT_EQ(looks.size(), 3u);
  EXPECT_NE(looks[0], looks[1]);
  EXPECT_NE(looks[1], looks[2]);
  EXPECT_TRUE(test_support::matchesGolden(stacked(looks), "menuctl/bar_normal_hot_pressed"));
}

TEST_F(ItemPaintGolden, PopupWithEveryKindOfItemAndTheIconItemSelected) {
  EXPECT_TRUE(test_support::matchesGolden(popupPointingAt(0, 0), "menuctl/popup_icon_selected"));
}

TEST_F(ItemPaintGolden, DisabledItemShowsASelectionBarOnlyWithSelectDisabled) {
  const image::Image with = popupPointingAt(0, 5);
  control->setSelectDisabled(false);
  const image::Image without = popupPointingAt(0, 5);
  EXPECT_NE(with, without);
  EXPECT_TRUE(test_support::matchesGolden(stacked({with, without}), "menuctl/popup_disabled_selected"));
}

TEST_F(ItemPaintGolden, RightJustifiedItemsAreLaidOutMirrored) {
  const HMENU help = user::GetSubMenu(bar, 2);
  for (int i = 0; i < user::GetMenuItemCount(help); ++i) {
    user::MENUITEMINFOA info;
    info.fMask = user::MIIM_FTYPE;
    user::GetMenuItemInfo(help, UINT(i), TRUE, &info);
    info.fType |= user::MFT_RIGHTJUSTIFY;
    user::SetMenuItemInfo(help, UINT(i), TRUE, &info);
  }
  EXPECT_TRUE(test_support::matchesGolden(popupPointingAt(2, 1), "menuctl/popup_mirrored"));
}

// Item pictures are made once and reused; a popup opened again after its picture or the colour
// scheme changed shows the change, and going back shows exactly the first look again.
TEST_F(ItemPaintGolden, ReusedItemPicturesFollowThePictureAndTheColours) {
  forms::MenuItem& open = form->get<forms::MenuItem>("mnuOpen");
  const HMENU file = user::GetSubMenu(bar, 0);
  // The File menu's first two items (the icon item faded, the next one raised under the pointer).
  auto items = [&] {
    image::Image shot;
    screen.whenIdle([&] { screen.moveMouse(centre(itemRect(file, 1))); });
    screen.whenIdle([&] {
      const RECT first = itemRect(file, 0), second = itemRect(file, 1);
      shot = crop(screen.capture(), RECT{first.left, first.top, second.right, second.bottom});
      screen.pressKey(user::VK_ESCAPE);
      screen.pressKey(user::VK_ESCAPE);
    });
    screen.click(centre(itemRect(bar, 0)));
    screen.runUntilIdle();
    return shot;
  };
  const image::Image first = items();
  EXPECT_EQ(items(), first) << "painted again from the kept pictures";

  control->SetBitmap(open, picture(kBarsBitmap));
  EXPECT_NE(items(), first) << "the new picture";
  control->SetBitmap(open, picture(kDiscIcon));  // an equal picture, but another object
  EXPECT_EQ(items(), first);

  const int elements[] = {gdi::COLOR_BTNFACE, gdi::COLOR_HIGHLIGHT};
  const win::COLORREF before[] = {user::GetSysColor(elements[0]), user::GetSysColor(elements[1])};
  const win::COLORREF colours[] = {0x2080C0, 0x40A000};
  user::SetSysColors(2, elements, colours);  // tells every top-level window: WM_SYSCOLORCHANGE
  const image::Image recoloured = items();
  EXPECT_NE(recoloured, first);
  control->SetBitmap(open, picture(kDiscIcon));  // made afresh in the new colours
  EXPECT_EQ(items(), recoloured) << "nothing made in the former colours is shown";
  user::SetSysColors(2, elements, before);
  EXPECT_EQ(items(), first);
}

TEST_F(ItemPaintGolden, PlainSchemeOnAScreenOfFewColours) {
  gdi::ScreenDevice::setCaps(gdi::DeviceCaps::palette256());
  control->RefreshMetrics();
  ASSERT_TRUE(control->PlainColors());
  image::Image barPressed;
  screen.whenIdle([&] {
    barPressed = crop(screen.capture(), barRect());
    screen.pressKey(user::VK_ESCAPE);
    screen.pressKey(user::VK_ESCAPE);
  });
  screen.click(centre(itemRect(bar, 0)));
  screen.runUntilIdle();
  const image::Image popup = popupPointingAt(0, 2);
  EXPECT_TRUE(test_support::matchesGolden(stacked({barPressed, popup}), "menuctl/plain_scheme"));
}

}  // namespace
}  // namespace velomenu_test
