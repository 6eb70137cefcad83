// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/gdi/Gdi.h"
#include "platform/ole/OleColor.h"
#include "platform/user/SystemColors.h"

#include <gtest/gtest.h>

namespace {

using namespace ole;

TEST(OleTranslateColor, TranslatesPlainSystemAndPaletteColours) {
  // The system colours are reset first, so the expected values are the defaults and no change from
  // another test carries over.
  user::ResetSysColors();
  struct Case {
    OLE_COLOR in;
    bool withPalette;
    HRESULT hr;
    COLORREF out;
  };
  // The high byte picks the kind. 0x80 is a system colour index (0x10, 0x1E valid, 0x1F too
  // large). 0x02 is palette-relative: kept with a palette, turned into plain RGB without one. 0x01
  // is a palette index: it needs a palette and an index below its 2 entries.
  const Case cases[] = {
      {0x00FF00FF, false, S_OK, 0x00FF00FF},
      {0x80000010, false, S_OK, user::GetSysColor(user::COLOR_BTNSHADOW)},
      {0x8000001E, false, S_OK, user::GetSysColor(user::COLOR_MENUBAR)},
      {0x8000001F, false, E_INVALIDARG, 0},
      {0x02123456, false, S_OK, 0x00123456},
      {0x02123456, true, S_OK, 0x02123456},
      {0x01000001, true, S_OK, 0x01000001},
      {0x01000005, true, E_INVALIDARG, 0},
      {0x01000001, false, E_INVALIDARG, 0},
      {0xFFFFFFFF, false, E_INVALIDARG, 0},
  };
  struct {
    gdi::LOGPALETTE header;
    gdi::PALETTEENTRY more[1];
  } block;
  // Only the entry count matters here: indices 0 and 1 are valid and 5 is not.
  block.header.palNumEntries = 2;
  const HPALETTE palette = gdi::CreatePalette(&block.header);
  for (const Case& c : cases) {
    COLORREF out = 0;
    EXPECT_EQ(OleTranslateColor(c.in, c.withPalette ? palette : 0, &out), c.hr) << std::hex << c.in;
    // out is checked only on success.
    if (c.hr == S_OK) {
      EXPECT_EQ(out, c.out) << std::hex << c.in;
    }
  }
  gdi::DeleteObject(palette);
}

TEST(OleTranslateColor, FollowsChangedSystemColours) {
  const int index = user::COLOR_BTNSHADOW;
  const COLORREF pink = RGB(255, 192, 203);
  ASSERT_TRUE(user::SetSysColors(1, &index, &pink));
  COLORREF out = 0;
  // The translation reads the current system colour, so it returns the pink just set, not the
  // default.
  EXPECT_EQ(OleTranslateColor(0x80000010, 0, &out), S_OK);
  EXPECT_EQ(out, pink);
  // The reset keeps the pink out of later tests.
  user::ResetSysColors();
}

}  // namespace
