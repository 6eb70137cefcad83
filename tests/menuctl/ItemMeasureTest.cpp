// SPDX-License-Identifier: GPL-3.0-or-later
// Measuring items and finding an item's bitmap through the host form's menu controls.
#include "VelomenuFixture.h"

#include "platform/forms/Form.h"
#include "platform/forms/FormFile.h"
#include "platform/forms/MenuItem.h"
#include "platform/user/Menu.h"
#include "platform/user/Message.h"

namespace velomenu_test {
namespace {

// The host form: a File menu with a shortcut item, a separator (caption "-") and two array items
// mnuTwin(0) and mnuTwin(1) with the same caption, which the caption lookup test uses.
constexpr const char* kForm = R"FORM(FormFile 1
Begin Form Form1
  Caption = "Host"
  Begin Menu mnuFile
    Caption = "&File"
    Begin Menu mnuOpen
      Caption = "&Open"
      Shortcut = "Ctrl+O"
    End
    Begin Menu mnuSep
      Caption = "-"
    End
    Begin Menu mnuTwin(0)
      Caption = "Twin"
    End
    Begin Menu mnuTwin(1)
      Caption = "Twin"
    End
  End
  Begin UserControl Velomenu1 "Orvane.Velomenu"
  End
End
)FORM";

class ItemMeasure : public VelomenuTest {
 protected:
  // Setting a 24-pixel bitmap size before the tests read ItemHeight is what gives the 31 that they
  // assert. The File popup then gets WM_INITMENUPOPUP, so the control has seen it before any of
  // its items are measured.
  void SetUp() override {
    VelomenuTest::SetUp();
    auto read = forms::readFormText(kForm, "Form1.frm");
    ASSERT_TRUE(read) << read.error;
    form = std::make_unique<forms::Form>(read.design);
    form->load();
    control = &form->get<forms::UserControlHost>("Velomenu1").controlAs<VelomenuControl>()->velomenu();
    control->setBitmapSize(24);
    bar = user::GetMenu(form->hwnd());
    file = user::GetSubMenu(bar, 0);
    user::SendMessage(form->hwnd(), user::WM_INITMENUPOPUP, WPARAM(file), 0);
  }
  void TearDown() override {
    form.reset();
    VelomenuTest::TearDown();
  }
  // Reads the item's ID and item data by position and builds the MEASUREITEMSTRUCT that the menu
  // loop would send. The control must claim the item (return true) for the returned sizes to mean
  // anything.
  user::MEASUREITEMSTRUCT measured(HMENU menu, int position) {
    user::MENUITEMINFOA info;
    info.fMask = user::MIIM_ID | user::MIIM_DATA;
    user::GetMenuItemInfo(menu, UINT(position), TRUE, &info);
    user::MEASUREITEMSTRUCT mis;
    mis.CtlType = user::ODT_MENU;
    mis.itemID = info.wID;
    mis.itemData = info.dwItemData;
    EXPECT_TRUE(control->MeasureItem(&mis));
    return mis;
  }
  // The rectangle starts all zero, so after DT_CALCRECT the width in the system menu font is r -
  // l.
  static LONG textWidth(const std::string& text) {
    cMemDC dc;
    dc.Init();
    dc.setFont(cMemDC::SystemMenuFont());
    LONG l = 0, t = 0, r = 0, b = 0;
    dc.DrawText(text, l, t, r, b, gdi::DT_CALCRECT | gdi::DT_SINGLELINE);
    return r - l;
  }

  std::unique_ptr<forms::Form> form;
  Velomenu* control = nullptr;
  HMENU bar = 0, file = 0;
};

// The bar item gets the text width plus 2. The popup item gets the text plus two item heights plus
// 8, so with H = 31 that is the text width plus 70. A separator is 2 high.
TEST_F(ItemMeasure, BarAndPopupItemsAndSeparators) {
  const LONG H = control->ItemHeight();
  ASSERT_EQ(H, 31) << "24-pixel bitmaps";
  const user::MEASUREITEMSTRUCT barItem = measured(bar, 0);
  EXPECT_EQ(barItem.itemHeight, 31u) << "bar items are as high as popup items";
  EXPECT_EQ(LONG(barItem.itemWidth), textWidth("&File") + 2);
  const user::MEASUREITEMSTRUCT open = measured(file, 0);
  EXPECT_EQ(open.itemHeight, 31u);
  EXPECT_EQ(LONG(open.itemWidth), textWidth("&Open\tCtrl+O") + 2 * H + 8) << "the tab and shortcut on one line";
  EXPECT_GT(textWidth("&Open\tCtrl+O"), textWidth("&Open"));
  EXPECT_EQ(measured(file, 1).itemHeight, 2u) << "a separator";
}

// Only mnuTwin(1) gets a bitmap, yet the lookup stops at mnuTwin(0), the first item captioned
// "Twin", and returns nothing. Captions must match exactly, including the '&' and letter case.
TEST_F(ItemMeasure, TheFirstControlWithTheCaptionDecidesEvenWithoutABitmap) {
  const auto icon = picture(bitmapData(4, 4, [](int, int) { return 0x2040C0u; }));
  control->SetBitmap(form->get<forms::MenuItem>("mnuTwin", 1), icon);
  EXPECT_FALSE(control->FindBitmapByCaption("Twin")) << "mnuTwin(0) comes first and has none";
  control->SetBitmap(form->get<forms::MenuItem>("mnuOpen"), icon, 0x123456);
  const std::optional<BitmapEntry> entry = control->FindBitmapByCaption("&Open");
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->Picture, icon);
  EXPECT_EQ(entry->MaskColor, 0x123456);
  EXPECT_FALSE(control->FindBitmapByCaption("&open")) << "letter case counts";
  EXPECT_FALSE(control->FindBitmapByCaption("Open"));
}

// DrawItem declines in two cases: when hwndItem is not the menu holding the item, and when CtlType
// is not ODT_MENU.
TEST_F(ItemMeasure, PaintingAnItemOfAnotherMenuIsLeftToTheHost) {
  user::DRAWITEMSTRUCT dis;
  dis.CtlType = user::ODT_MENU;
  user::MENUITEMINFOA info;
  info.fMask = user::MIIM_ID | user::MIIM_DATA;
  user::GetMenuItemInfo(file, 0, TRUE, &info);
  dis.itemID = info.wID;
  dis.itemData = info.dwItemData;
  dis.hwndItem = HWND(bar);  // not the menu that holds the item
  EXPECT_FALSE(control->DrawItem(&dis));
  dis.CtlType = 4;
  EXPECT_FALSE(control->DrawItem(&dis));
}

}  // namespace
}  // namespace velomenu_test
