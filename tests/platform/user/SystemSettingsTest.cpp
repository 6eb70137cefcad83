// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/gdi/ScreenDevice.h"
#include "platform/user/SystemColors.h"
#include "platform/user/SystemMetrics.h"
#include "platform/user/SystemParameters.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace user {
namespace {

// Checks the system colour table, the system metrics and the SystemParametersInfo settings,
// including how a change to one value spreads to the values derived from it. The screen size feeds
// the full-screen and virtual-screen metrics and the screen device, and the menu bar height feeds
// SM_CYMENU. Tests may change these global tables freely, because TearDown resets colours, metrics
// and parameters to their defaults.
class SystemSettingsTest : public ::testing::Test {
 protected:
  void TearDown() override {
    ResetSysColors();
    ResetSystemMetrics();
    ResetSystemParameters();
  }
};

TEST_F(SystemSettingsTest, ColorTableCoversEveryIndexUpToMenuBar) {
  EXPECT_EQ(GetSysColor(COLOR_WINDOW), RGB(255, 255, 255));
  EXPECT_EQ(GetSysColor(COLOR_BTNFACE), RGB(212, 208, 200));
  EXPECT_EQ(GetSysColor(COLOR_HIGHLIGHT), RGB(10, 36, 106));
  // COLOR_MENUBAR is the last index and shares COLOR_MENU's value; -1 and COLOR_MENUBAR + 1 both
  // read 0.
  EXPECT_EQ(GetSysColor(COLOR_MENUBAR), GetSysColor(COLOR_MENU));
  EXPECT_EQ(GetSysColor(COLOR_3DFACE), GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(GetSysColor(-1), 0u);
  EXPECT_EQ(GetSysColor(COLOR_MENUBAR + 1), 0u);
}

TEST_F(SystemSettingsTest, SetSysColorsChangesAllOrNothing) {
  const INT good[] = {COLOR_MENU, COLOR_HIGHLIGHT};
  // The second value has a nonzero top byte, which is dropped when the colour is stored.
  const COLORREF values[] = {RGB(1, 2, 3), 0xFF040506};
  ASSERT_TRUE(SetSysColors(2, good, values));
  EXPECT_EQ(GetSysColor(COLOR_MENU), RGB(1, 2, 3));
  EXPECT_EQ(GetSysColor(COLOR_HIGHLIGHT), 0x00040506u) << "the top byte is not a colour";

  const INT bad[] = {COLOR_WINDOW, 31};
  // Index 31 is refused and takes the whole call with it, so COLOR_WINDOW, listed first, stays
  // white.
  EXPECT_FALSE(SetSysColors(2, bad, values));
  EXPECT_EQ(GetSysColor(COLOR_WINDOW), RGB(255, 255, 255));
}

TEST_F(SystemSettingsTest, ScreenSizeMovesTheMetricsThatFollowFromIt) {
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1024);
  EXPECT_EQ(GetSystemMetrics(SM_CXEDGE), 2);
  EXPECT_EQ(GetSystemMetrics(SM_CXDLGFRAME), 3);
  EXPECT_EQ(GetSystemMetrics(SM_CYMENU), 19);
  // Changing the screen size also moves the virtual screen and the screen device.
  SetScreenSize(800, 600);
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 600);
  EXPECT_EQ(GetSystemMetrics(SM_CXVIRTUALSCREEN), 800);
  EXPECT_EQ(gdi::ScreenDevice::size(), (SIZE{800, 600})) << "the screen device has the metrics' size";
  EXPECT_TRUE(SetSystemMetric(SM_CXSCREEN, 640));
  // Setting SM_CXSCREEN alone carries over to SM_CXFULLSCREEN and to the device width.
  EXPECT_EQ(GetSystemMetrics(SM_CXFULLSCREEN), 640);
  EXPECT_EQ(gdi::ScreenDevice::size(), (SIZE{640, 600}));
  EXPECT_TRUE(SetSystemMetric(SM_CXDLGFRAME, 4));
  // SM_CXDLGFRAME and SM_CXFIXEDFRAME read the same stored value.
  EXPECT_EQ(GetSystemMetrics(SM_CXFIXEDFRAME), 4);
  // An index outside the table is refused on write and reads 0.
  EXPECT_FALSE(SetSystemMetric(500, 1));
  EXPECT_EQ(GetSystemMetrics(500), 0);
}

TEST_F(SystemSettingsTest, NonClientMetricsCarryTheMenuFontAndBarHeight) {
  NONCLIENTMETRICS ncm;
  ASSERT_TRUE(SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof ncm, &ncm, 0));
  // iMenuHeight is one less than SM_CYMENU: 19 - 1 = 18 by default.
  EXPECT_EQ(ncm.iMenuHeight, GetSystemMetrics(SM_CYMENU) - 1);
  EXPECT_STREQ(ncm.lfMenuFont.lfFaceName, "宋体");
  EXPECT_EQ(ncm.lfMenuFont.lfHeight, -12);

  ncm.iMenuHeight = 24;
  std::strcpy(ncm.lfMenuFont.lfFaceName, "Arial");
  ASSERT_TRUE(SystemParametersInfo(SPI_SETNONCLIENTMETRICS, sizeof ncm, &ncm, 0));
  // Writing an iMenuHeight of 24 sets SM_CYMENU to 24 + 1 = 25.
  EXPECT_EQ(GetSystemMetrics(SM_CYMENU), 25);
  NONCLIENTMETRICS again;
  ASSERT_TRUE(SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof again, &again, 0));
  EXPECT_STREQ(again.lfMenuFont.lfFaceName, "Arial");
}

TEST_F(SystemSettingsTest, StructuresWithAWrongSizeAreRefused) {
  NONCLIENTMETRICS ncm;
  ncm.cbSize = 12;
  // The GET actions check the structure's own cbSize, so 12 here and 4 for HIGHCONTRAST are
  // refused.
  EXPECT_FALSE(SystemParametersInfo(SPI_GETNONCLIENTMETRICS, 0, &ncm, 0));
  HIGHCONTRAST hc;
  hc.cbSize = 4;
  EXPECT_FALSE(SystemParametersInfo(SPI_GETHIGHCONTRAST, 0, &hc, 0));
  // SPI_GETFLATMENU needs a place to write its answer; an unknown action is refused.
  EXPECT_FALSE(SystemParametersInfo(SPI_GETFLATMENU, 0, nullptr, 0));
  EXPECT_FALSE(SystemParametersInfo(0x7777, 0, &ncm, 0));
}

TEST_F(SystemSettingsTest, HighContrastAndFlatMenusAreSettable) {
  HIGHCONTRAST hc;
  ASSERT_TRUE(SystemParametersInfo(SPI_GETHIGHCONTRAST, sizeof hc, &hc, 0));
  EXPECT_EQ(hc.dwFlags & HCF_HIGHCONTRASTON, 0u);
  hc.dwFlags = HCF_HIGHCONTRASTON;
  ASSERT_TRUE(SystemParametersInfo(SPI_SETHIGHCONTRAST, sizeof hc, &hc, 0));
  HIGHCONTRAST read;
  ASSERT_TRUE(SystemParametersInfo(SPI_GETHIGHCONTRAST, sizeof read, &read, 0));
  EXPECT_NE(read.dwFlags & HCF_HIGHCONTRASTON, 0u);

  BOOL flat = TRUE;
  ASSERT_TRUE(SystemParametersInfo(SPI_GETFLATMENU, 0, &flat, 0));
  EXPECT_FALSE(flat);
  // For SPI_SETFLATMENU the new value travels in the pointer argument itself, here 1 for on.
  ASSERT_TRUE(SystemParametersInfo(SPI_SETFLATMENU, 0, reinterpret_cast<void*>(std::uintptr_t{1}), 0));
  ASSERT_TRUE(SystemParametersInfo(SPI_GETFLATMENU, 0, &flat, 0));
  EXPECT_TRUE(flat);
}

TEST_F(SystemSettingsTest, IconTitleFontAndWorkArea) {
  LOGFONT lf;
  ASSERT_TRUE(SystemParametersInfo(SPI_GETICONTITLELOGFONT, sizeof lf, &lf, 0));
  EXPECT_EQ(lf.lfCharSet, GB2312_CHARSET);
  RECT area;
  ASSERT_TRUE(SystemParametersInfo(SPI_GETWORKAREA, 0, &area, 0));
  // The work area defaults to the full 1024 × 768 screen; a rectangle whose right and bottom lie
  // before its left and top is refused.
  EXPECT_EQ(area, (RECT{0, 0, 1024, 768}));
  const RECT inverted{10, 10, 5, 5};
  EXPECT_FALSE(SystemParametersInfo(SPI_SETWORKAREA, 0, const_cast<RECT*>(&inverted), 0));
}

}  // namespace
}  // namespace user
