// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/user/Menu.h"

#include <gtest/gtest.h>

#include <cstring>

namespace user {
namespace {

class MenuItemInfoTest : public ::testing::Test {
 protected:
  // Item 0 has ID 10 and text with leading and trailing spaces and a tab, item 1 is a separator,
  // and item 2 is "Help" with ID 11 and two type flags.
  void SetUp() override {
    menu = CreatePopupMenu();
    AppendMenu(menu, MF_STRING, 10, "  Open\tCtrl+O ");
    AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenu(menu, MF_STRING | MF_RIGHTJUSTIFY | MF_MENUBREAK, 11, "Help");
  }
  void TearDown() override { DestroyMenu(menu); }
  HMENU menu = 0;
};

TEST_F(MenuItemInfoTest, LayoutSizes) {
  EXPECT_EQ(MENUITEMINFO_V2_SIZE, sizeof(MENUITEMINFO));
  EXPECT_LT(MENUITEMINFO_V1_SIZE, MENUITEMINFO_V2_SIZE);
  MENUITEMINFO mii;
  // 44 matches neither MENUITEMINFO_V1_SIZE nor MENUITEMINFO_V2_SIZE, so the call fails.
  mii.cbSize = 44;
  mii.fMask = MIIM_ID;
  EXPECT_FALSE(GetMenuItemInfo(menu, 0, TRUE, &mii)) << "neither layout of this platform";
}

// Conversion to owner-drawn items and back, as the menu control does it with the newer layout.
TEST_F(MenuItemInfoTest, NewLayoutReadConvertAndRestore) {
  char buffer[1024];
  MENUITEMINFO mii;
  mii.fMask = MIIM_ID | MIIM_DATA | MIIM_STRING | MIIM_FTYPE;
  mii.dwTypeData = buffer;
  mii.cch = sizeof buffer;
  // TRUE means 2 is a position, the "Help" item.
  ASSERT_TRUE(GetMenuItemInfo(menu, 2, TRUE, &mii));
  EXPECT_EQ(mii.wID, 11u);
  EXPECT_EQ(mii.fType, MFT_RIGHTJUSTIFY | MFT_MENUBREAK);
  EXPECT_STREQ(buffer, "Help");
  // cch reports the copied length without the terminator: 4 for "Help".
  EXPECT_EQ(mii.cch, 4u);

  MENUITEMINFO write;
  write.fMask = MIIM_DATA | MIIM_BITMAP | MIIM_FTYPE;
  // Only the separator and right-justify bits are kept before owner-draw is added, so
  // MFT_MENUBREAK is dropped, as the next check shows.
  write.fType = (mii.fType & (MFT_SEPARATOR | MFT_RIGHTJUSTIFY)) | MFT_OWNERDRAW;
  write.dwItemData = 3;
  write.hbmpItem = 0;
  ASSERT_TRUE(SetMenuItemInfo(menu, 2, TRUE, &write));
  EXPECT_EQ(GetMenuState(menu, 11, MF_BYCOMMAND), MFT_OWNERDRAW | MFT_RIGHTJUSTIFY);

  MENUITEMINFO restore;
  restore.fMask = MIIM_DATA | MIIM_STRING | MIIM_FTYPE;
  restore.fType = MFT_RIGHTJUSTIFY | MFT_MENUBREAK;
  restore.dwTypeData = const_cast<char*>("Help");
  restore.dwItemData = 0;
  // FALSE means 11 is a command ID. Both type flags and the text are put back, and the item data
  // is cleared.
  ASSERT_TRUE(SetMenuItemInfo(menu, 11, FALSE, &restore));
  EXPECT_EQ(GetMenuState(menu, 2, MF_BYPOSITION), MFT_RIGHTJUSTIFY | MFT_MENUBREAK);
  char text[16];
  GetMenuString(menu, 11, text, sizeof text, MF_BYCOMMAND);
  EXPECT_STREQ(text, "Help");
}

// The older layout: combined type-and-text field, and no item-bitmap field at all.
TEST_F(MenuItemInfoTest, OldLayoutNeverTouchesTheBitmapField) {
  char buffer[1024];
  MENUITEMINFO mii;
  mii.cbSize = MENUITEMINFO_V1_SIZE;
  mii.fMask = MIIM_ID | MIIM_TYPE | MIIM_DATA | MIIM_BITMAP;
  mii.dwTypeData = buffer;
  mii.cch = sizeof buffer;
  mii.hbmpItem = 0xBEEF;
  // MIIM_TYPE together with MIIM_BITMAP makes the call fail.
  EXPECT_FALSE(GetMenuItemInfo(menu, 0, TRUE, &mii)) << "MIIM_TYPE does not mix with its successors";
  mii.fMask = MIIM_ID | MIIM_TYPE | MIIM_DATA;
  ASSERT_TRUE(GetMenuItemInfo(menu, 0, TRUE, &mii));
  EXPECT_STREQ(buffer, "  Open\tCtrl+O ");
  EXPECT_EQ(mii.fType, MFT_STRING);
  // With the older size, hbmpItem is left untouched even on success.
  EXPECT_EQ(mii.hbmpItem, 0xBEEFu);

  mii.fMask = MIIM_TYPE | MIIM_DATA;
  mii.fType = MFT_OWNERDRAW;
  mii.dwItemData = 1;
  // MIIM_TYPE replaces the whole type with owner-draw, and the read-back keeps hbmpItem unchanged.
  ASSERT_TRUE(SetMenuItemInfo(menu, 0, TRUE, &mii));
  MENUITEMINFO check;
  check.cbSize = MENUITEMINFO_V1_SIZE;
  check.fMask = MIIM_TYPE | MIIM_DATA;
  check.hbmpItem = 0xBEEF;
  ASSERT_TRUE(GetMenuItemInfo(menu, 0, TRUE, &check));
  EXPECT_EQ(check.fType, MFT_OWNERDRAW);
  EXPECT_EQ(check.dwItemData, 1u);
  EXPECT_EQ(check.hbmpItem, 0xBEEFu);

  mii.fType = MFT_STRING;
  mii.dwTypeData = const_cast<char*>("Open\tCtrl+O");
  mii.dwItemData = 0;
  // Restored by command ID 10, with text that no longer has the outer spaces.
  ASSERT_TRUE(SetMenuItemInfo(menu, 10, FALSE, &mii));
  char text[32];
  GetMenuString(menu, 10, text, sizeof text, MF_BYCOMMAND);
  EXPECT_STREQ(text, "Open\tCtrl+O");
}

TEST_F(MenuItemInfoTest, TextIsCutToTheBufferAndLengthIsReported) {
  MENUITEMINFO mii;
  mii.fMask = MIIM_STRING;
  ASSERT_TRUE(GetMenuItemInfo(menu, 10, FALSE, &mii));
  // "  Open\tCtrl+O " is 2 spaces, 4 letters, a tab, 6 characters and a space, which makes 14.
  EXPECT_EQ(mii.cch, 14u) << "no buffer: the length";
  char small[5];
  mii.dwTypeData = small;
  mii.cch = sizeof small;
  ASSERT_TRUE(GetMenuItemInfo(menu, 10, FALSE, &mii));
  // A 5-byte buffer holds 4 characters and the terminator, and cch reports the 4 copied.
  EXPECT_STREQ(small, "  Op");
  EXPECT_EQ(mii.cch, 4u);
}

// An item is inserted at position 1, before the separator, with every field set. Each field must
// read back as written, and the menu then has 4 items.
TEST_F(MenuItemInfoTest, InsertMenuItemWithEveryField) {
  const HMENU sub = CreatePopupMenu();
  MENUITEMINFO mii;
  mii.fMask = MIIM_STATE | MIIM_ID | MIIM_SUBMENU | MIIM_CHECKMARKS | MIIM_DATA | MIIM_STRING | MIIM_BITMAP | MIIM_FTYPE;
  mii.fType = MFT_RADIOCHECK;
  mii.fState = MFS_CHECKED | MFS_DEFAULT;
  mii.wID = 77;
  mii.hSubMenu = sub;
  mii.hbmpChecked = 5;
  mii.hbmpUnchecked = 6;
  mii.dwItemData = 0xABCD;
  mii.dwTypeData = const_cast<char*>("宋体 item");
  mii.hbmpItem = 9;
  ASSERT_TRUE(InsertMenuItem(menu, 1, TRUE, &mii));
  MENUITEMINFO out;
  char text[32];
  out.fMask = mii.fMask;
  out.dwTypeData = text;
  out.cch = sizeof text;
  ASSERT_TRUE(GetMenuItemInfo(menu, 1, TRUE, &out));
  EXPECT_EQ(out.fType, MFT_RADIOCHECK);
  EXPECT_EQ(out.fState, MFS_CHECKED | MFS_DEFAULT);
  EXPECT_EQ(out.wID, 77u);
  EXPECT_EQ(out.hSubMenu, sub);
  EXPECT_EQ(out.hbmpChecked, 5u);
  EXPECT_EQ(out.hbmpUnchecked, 6u);
  EXPECT_EQ(out.dwItemData, 0xABCDu);
  EXPECT_STREQ(text, "宋体 item");
  EXPECT_EQ(out.hbmpItem, 9u);
  EXPECT_EQ(GetMenuItemCount(menu), 4);
}

}  // namespace
}  // namespace user
