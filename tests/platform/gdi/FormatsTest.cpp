// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/platform/gdi/GdiFixture.h"

#include <cstring>
#include <string>

namespace gdi_test {
namespace {

using FormatsTest = GdiTest;

TEST_F(FormatsTest, TwentyFourBitDibSectionKeepsBottomUpRowsInItsBits) {
  BITMAPINFO info;
  info.bmiHeader.biWidth = 2;
  info.bmiHeader.biHeight = 2;  // bottom-up
  info.bmiHeader.biBitCount = 24;
  void* bits = nullptr;
  const HBITMAP dib = CreateDIBSection(0, &info, DIB_RGB_COLORS, &bits, 0, 0);
  ASSERT_NE(dib, 0u);
  DIBSECTION ds;
  ASSERT_EQ(GetObject(dib, sizeof ds, &ds), int(sizeof ds));
  // A 2-pixel, 24-bit row is 6 bytes, padded to 8.
  EXPECT_EQ(ds.dsBm.bmWidthBytes, 8);
  EXPECT_EQ(ds.dsBmih.biBitCount, 24);
  // GetObject reports the same bits pointer that CreateDIBSection handed back.
  EXPECT_EQ(ds.dsBm.bmBits, bits);
  const HDC dc = CreateCompatibleDC(0);
  const HGDIOBJ old = SelectObject(dc, dib);
  SetPixel(dc, 0, 0, RGB(1, 2, 3));  // top row: stored last
  const auto* bytes = static_cast<const BYTE*>(bits);
  // The top row of a bottom-up 2-row DIB is the second stored row, at offset 8, with blue stored
  // first.
  EXPECT_EQ(bytes[8], 3);   // blue first
  EXPECT_EQ(bytes[9], 2);
  EXPECT_EQ(bytes[10], 1);
  EXPECT_EQ(GetPixel(dc, 0, 0), RGB(1, 2, 3));
  // Because the DC holds a DIB section, the compatible bitmap is a 24-bit DIB section with its own
  // bits, not a 32-bit screen bitmap.
  const HBITMAP compatible = CreateCompatibleBitmap(dc, 3, 3);
  BITMAP bm;
  GetObject(compatible, sizeof bm, &bm);
  EXPECT_EQ(bm.bmBitsPixel, 24) << "a DC holding a DIB section yields DIB sections";
  EXPECT_NE(bm.bmBits, nullptr);
  DeleteObject(compatible);
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(dib);
}

TEST_F(FormatsTest, SetDibColorTableChangesHowOneBitPixelsRead) {
  struct {
    BITMAPINFOHEADER header;
    RGBQUAD colors[2];
  } info;
  info.header.biWidth = 1;
  info.header.biHeight = -1;
  info.header.biBitCount = 1;
  info.colors[1] = {255, 255, 255, 0};
  void* bits = nullptr;
  const HBITMAP dib = CreateDIBSection(0, reinterpret_cast<const BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits, 0, 0);
  const HDC dc = CreateCompatibleDC(0);
  const HGDIOBJ old = SelectObject(dc, dib);
  // The pixel's bit is 0, so it reads through table entry 0.
  EXPECT_EQ(GetPixel(dc, 0, 0), RGB(0, 0, 0));
  const RGBQUAD table[2] = {{0, 0, 255, 0}, {0, 255, 0, 0}};
  // Only the table changes, not the bits. The same 0 bit now reads as entry 0's red, (0, 0, 255)
  // in blue, green, red order.
  EXPECT_EQ(SetDIBColorTable(dc, 0, 2, table), 2u);
  EXPECT_EQ(GetPixel(dc, 0, 0), RGB(255, 0, 0));
  RGBQUAD back[2];
  EXPECT_EQ(GetDIBColorTable(dc, 0, 2, back), 2u);
  EXPECT_EQ(back[1].rgbGreen, 255);
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(dib);
}

TEST_F(FormatsTest, ShrinkingCombinesPixelsAsTheStretchModeSays) {
  struct Case {
    int mode;
    COLORREF result;  // of black and white pixels squeezed into one
  };
  // Black and white squeezed into one pixel: BLACKONWHITE keeps black, WHITEONBLACK keeps white,
  // and COLORONCOLOR keeps the first pixel, which is black. HALFTONE averages them to 128.
  const Case cases[] = {{BLACKONWHITE, RGB(0, 0, 0)},
                        {WHITEONBLACK, RGB(255, 255, 255)},
                        {COLORONCOLOR, RGB(0, 0, 0)},
                        {HALFTONE, RGB(128, 128, 128)}};
  MemorySurface src(2, 1);
  // Pixel 0 keeps the surface's initial black, so the pair is black then white.
  SetPixel(src.dc(), 1, 0, RGB(255, 255, 255));
  for (const Case& c : cases) {
    MemorySurface dst(1, 1);
    SetStretchBltMode(dst.dc(), c.mode);
    StretchBlt(dst.dc(), 0, 0, 1, 1, src.dc(), 0, 0, 2, 1, SRCCOPY);
    EXPECT_EQ(GetPixel(dst.dc(), 0, 0), c.result) << c.mode;
  }
}

TEST_F(FormatsTest, HatchBrushPaintsLinesAndItsGapsOnlyWhenOpaque) {
  const HBRUSH hatch = CreateHatchBrush(HS_HORIZONTAL, RGB(255, 0, 0));
  const RECT r{0, 0, 8, 8};
  MemorySurface s(8, 8);
  s.fill(RGB(0, 0, 255));
  SetBkColor(s.dc(), RGB(0, 255, 0));
  SetBkMode(s.dc(), TRANSPARENT);
  FillRect(s.dc(), &r, hatch);
  // The horizontal hatch has its line on row 7 of each 8-row cell. Row 3 is a gap, which
  // TRANSPARENT mode leaves showing the blue fill.
  EXPECT_EQ(GetPixel(s.dc(), 3, 7), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(s.dc(), 3, 3), RGB(0, 0, 255));
  SetBkMode(s.dc(), OPAQUE);
  FillRect(s.dc(), &r, hatch);
  // In OPAQUE mode the gaps are painted with the background colour.
  EXPECT_EQ(GetPixel(s.dc(), 3, 3), RGB(0, 255, 0));
  DeleteObject(hatch);
}

TEST_F(FormatsTest, BitmapBitsRoundTripInThePlatformLayout) {
  // Three 1-bit pixels fit in one byte padded to a 2-byte row: 0xC0 is pixels 1, 1, 0 and 0x40 is
  // 0, 1, 0.
  const BYTE rows[4] = {0xC0, 0x00, 0x40, 0x00};  // 3x2 monochrome, WORD-aligned rows
  const HBITMAP mono = CreateBitmap(3, 2, 1, 1, rows);
  BYTE back[4] = {};
  // GetBitmapBits returns the 4 bytes in that same padded layout.
  EXPECT_EQ(GetBitmapBits(mono, sizeof back, back), 4);
  EXPECT_EQ(std::memcmp(rows, back, 4), 0);
  DeleteObject(mono);
}

TEST_F(FormatsTest, UnderlinedAndWrappedText) {
  LOGFONT lf;
  lf.lfHeight = -12;
  lf.lfUnderline = 1;
  std::strcpy(lf.lfFaceName, "Arial");
  const HFONT font = CreateFontIndirect(&lf);
  MemorySurface s(60, 60);
  const HGDIOBJ old = SelectObject(s.dc(), font);
  s.fill(RGB(255, 255, 255));
  SetBkMode(s.dc(), TRANSPARENT);
  TextOut(s.dc(), 0, 0, "__", 2);
  TEXTMETRIC tm;
  GetTextMetrics(s.dc(), &tm);
  // The underline requested in the LOGFONT shows up in the text metrics.
  EXPECT_EQ(tm.tmUnderlined, 1);
  RECT r{0, 0, 40, 0};
  // DT_CALCRECT only measures and returns the height. A 40-pixel width forces the words to wrap,
  // so the height is a whole number of lines greater than one.
  const int height = DrawText(s.dc(), "one two three four", -1, &r, DT_WORDBREAK | DT_CALCRECT);
  EXPECT_GT(height, tm.tmHeight) << "wrapped onto more than one line";
  EXPECT_EQ(height % tm.tmHeight, 0);
  SelectObject(s.dc(), old);
  DeleteObject(font);
}

}  // namespace
}  // namespace gdi_test
