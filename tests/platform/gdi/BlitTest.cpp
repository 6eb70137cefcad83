// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/gdi/Rop.h"
#include "tests/platform/gdi/GdiFixture.h"

#include <vector>

namespace gdi_test {
namespace {

using BlitTest = GdiTest;

// The shifted code fills bits 16 to 23 of the raster operation, where the ternary index sits. With
// pattern 0xF0, source 0xCC and destination 0xAA, bit i of the three inputs spells out i itself
// (bit 7 is P=1, S=1, D=1), so each result bit is truth-table entry i. Index 0xCC therefore copies
// the source and yields 0xCC, and index 0x00 yields black.
TEST_F(BlitTest, EveryRasterOperationFollowsItsTruthTable) {
  // With pattern 0xF0, source 0xCC and destination 0xAA in every channel, the result of a ternary
  // operation is its own index byte.
  MemorySurface src(1, 1);
  MemorySurface dst(1, 1);
  SetPixel(src.dc(), 0, 0, RGB(0xCC, 0xCC, 0xCC));
  const HBRUSH pattern = CreateSolidBrush(RGB(0xF0, 0xF0, 0xF0));
  // The pattern of a blit comes from the brush selected in the destination DC, so the brush goes
  // there; the old object is put back before the brush is deleted.
  const HGDIOBJ old = SelectObject(dst.dc(), pattern);
  for (DWORD code = 0; code < 256; ++code) {
    // Each operation overwrites the destination, so it is reset to 0xAA before every code.
    SetPixel(dst.dc(), 0, 0, RGB(0xAA, 0xAA, 0xAA));
    BitBlt(dst.dc(), 0, 0, 1, 1, src.dc(), 0, 0, code << 16);
    EXPECT_EQ(GetPixel(dst.dc(), 0, 0), RGB(BYTE(code), BYTE(code), BYTE(code))) << "rop " << code;
  }
  SelectObject(dst.dc(), old);
  DeleteObject(pattern);
}

// PatBlt reads only pattern and destination, so a brush in the pen colour acts as the pen. Worked
// values: XOR gives 0xF0 ^ 0xAA = 0x5A, MASK gives 0xF0 & 0xAA = 0xA0, MERGE gives 0xFA, and NOT
// ignores the pen and gives ~0xAA = 0x55.
TEST_F(BlitTest, MixModesOfPensFollowTheirTable) {
  // Through PatBlt with the pen colour as a brush: R2 mode m is rop2AsRop3(m).
  struct Case {
    int mode;
    BYTE expected;  // with pen 0xF0 over destination 0xAA
  };
  const Case cases[] = {{R2_BLACK, 0x00},   {R2_COPYPEN, 0xF0}, {R2_NOT, 0x55},       {R2_XORPEN, 0x5A},
                        {R2_MASKPEN, 0xA0}, {R2_MERGEPEN, 0xFA}, {R2_NOTCOPYPEN, 0x0F}, {R2_NOP, 0xAA},
                        {R2_WHITE, 0xFF}};
  MemorySurface dst(1, 1);
  const HBRUSH pen = CreateSolidBrush(RGB(0xF0, 0xF0, 0xF0));
  const HGDIOBJ old = SelectObject(dst.dc(), pen);
  for (const Case& c : cases) {
    SetPixel(dst.dc(), 0, 0, RGB(0xAA, 0xAA, 0xAA));
    // The ternary index sits in bits 16 to 23 of the operation, so the converted mode is shifted
    // there.
    PatBlt(dst.dc(), 0, 0, 1, 1, DWORD(rop2AsRop3(c.mode)) << 16);
    EXPECT_EQ(GetPixel(dst.dc(), 0, 0), RGB(c.expected, c.expected, c.expected)) << c.mode;
  }
  SelectObject(dst.dc(), old);
  DeleteObject(pen);
}

// Only a pixel exactly equal to the source DC's background colour becomes 1 (white); the rest
// become 0. (255, 0, 254) differs from it by one unit of blue and still becomes black, and so does
// white.
TEST_F(BlitTest, ColourToMonochromeMarksTheSourceBackgroundColour) {
  MemorySurface colour(3, 1);
  MemorySurface mono(3, 1, true);
  SetPixel(colour.dc(), 0, 0, RGB(255, 0, 255));
  SetPixel(colour.dc(), 1, 0, RGB(255, 255, 255));
  SetPixel(colour.dc(), 2, 0, RGB(255, 0, 254));
  // The background colour that decides the conversion is the one set on the source DC, not the
  // destination.
  SetBkColor(colour.dc(), RGB(255, 0, 255));
  BitBlt(mono.dc(), 0, 0, 3, 1, colour.dc(), 0, 0, SRCCOPY);
  EXPECT_EQ(GetPixel(mono.dc(), 0, 0), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(mono.dc(), 1, 0), RGB(0, 0, 0)) << "white is not the background colour";
  EXPECT_EQ(GetPixel(mono.dc(), 2, 0), RGB(0, 0, 0));
}

// A 0 bit takes the destination's text colour and a 1 bit its background colour. Pixel 0 is left 0
// and becomes (1, 2, 3); pixel 1 is set white and becomes (4, 5, 6).
TEST_F(BlitTest, MonochromeToColourUsesTheDestinationTextAndBackgroundColours) {
  MemorySurface mono(2, 1, true);
  MemorySurface colour(2, 1);
  SetPixel(mono.dc(), 1, 0, RGB(255, 255, 255));
  SetTextColor(colour.dc(), RGB(1, 2, 3));
  SetBkColor(colour.dc(), RGB(4, 5, 6));
  BitBlt(colour.dc(), 0, 0, 2, 1, mono.dc(), 0, 0, SRCCOPY);
  EXPECT_EQ(GetPixel(colour.dc(), 0, 0), RGB(1, 2, 3));
  EXPECT_EQ(GetPixel(colour.dc(), 1, 0), RGB(4, 5, 6));
}

// Each colour goes to the closer of the two table entries. Red (255, 0, 0) is closer to (200, 0,
// 0) than to cyan, giving 0. (0, 200, 255) is closer to cyan, giving 1. Black is 200 from dark red
// but farther from cyan, giving 0.
TEST_F(BlitTest, OneBitDibTakesTheNearestColourTableEntry) {
  struct {
    BITMAPINFOHEADER header;
    RGBQUAD colors[2];
  } info;
  info.header.biWidth = 3;
  // A negative height makes the DIB top-down, so its first byte holds row 0.
  info.header.biHeight = -1;
  info.header.biBitCount = 1;
  // RGBQUAD fields run blue, green, red, reserved.
  info.colors[0] = RGBQUAD{0, 0, 200, 0};    // dark red
  info.colors[1] = RGBQUAD{255, 255, 0, 0};  // cyan
  void* bits = nullptr;
  const HBITMAP dib = CreateDIBSection(0, reinterpret_cast<const BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits, 0, 0);
  ASSERT_NE(dib, 0u);
  ASSERT_NE(bits, nullptr);
  MemorySurface colour(3, 1);
  SetPixel(colour.dc(), 0, 0, RGB(255, 0, 0));
  SetPixel(colour.dc(), 1, 0, RGB(0, 200, 255));
  SetPixel(colour.dc(), 2, 0, RGB(0, 0, 0));
  const HDC dc = CreateCompatibleDC(0);
  const HGDIOBJ old = SelectObject(dc, dib);
  BitBlt(dc, 0, 0, 3, 1, colour.dc(), 0, 0, SRCCOPY);
  // The leftmost pixel is the most significant bit, so the top three bits 010 read as 0x40.
  EXPECT_EQ(static_cast<const BYTE*>(bits)[0] & 0xE0, 0x40) << "bits 0, 1, 0 from the left";
  // Reading back goes through the table and returns the entry's colour, not the source's (0, 200,
  // 255).
  EXPECT_EQ(GetPixel(dc, 1, 0), RGB(0, 255, 255));
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(dib);
}

// Two source pixels stretched over four double each pixel. The negative destination width starting
// at x = 4 covers 3 down to 0 on row 1, so the second row is the first mirrored.
TEST_F(BlitTest, StretchDoublesAndMirrors) {
  MemorySurface src(2, 1);
  SetPixel(src.dc(), 0, 0, RGB(255, 0, 0));
  SetPixel(src.dc(), 1, 0, RGB(0, 0, 255));
  MemorySurface dst(4, 2);
  StretchBlt(dst.dc(), 0, 0, 4, 1, src.dc(), 0, 0, 2, 1, SRCCOPY);
  StretchBlt(dst.dc(), 4, 1, -4, 1, src.dc(), 0, 0, 2, 1, SRCCOPY);
  const COLORREF r = RGB(255, 0, 0), b = RGB(0, 0, 255);
  const COLORREF row0[] = {r, r, b, b};
  const COLORREF row1[] = {b, b, r, r};
  for (int x = 0; x < 4; ++x) {
    EXPECT_EQ(GetPixel(dst.dc(), x, 0), row0[x]) << x;
    EXPECT_EQ(GetPixel(dst.dc(), x, 1), row1[x]) << x;
  }
}

// The copy shifts right by one within the same surface. Copying left to right in place would
// spread pixel 0 along the row; the expectation that x holds (x - 1) * 10 proves the source was
// read before it was overwritten.
TEST_F(BlitTest, OverlappingCopyWithinOneSurfaceUsesTheOriginalPixels) {
  MemorySurface s(4, 1);
  for (int x = 0; x < 4; ++x) SetPixel(s.dc(), x, 0, RGB(BYTE(x * 10), 0, 0));
  BitBlt(s.dc(), 1, 0, 3, 1, s.dc(), 0, 0, SRCCOPY);
  for (int x = 1; x < 4; ++x) EXPECT_EQ(GetPixel(s.dc(), x, 0), RGB(BYTE((x - 1) * 10), 0, 0));
}

// With the source origin at (-1, -1), destination (x, y) reads source (x - 1, y - 1). Only (1, 1)
// and (2, 2) land on the 2x2 source; (0, 0) and (3, 3) fall off it and keep the blue fill.
TEST_F(BlitTest, SourcePixelsOffTheSourceBitmapLeaveTheDestination) {
  MemorySurface src(2, 2);
  src.fill(RGB(0, 255, 0));
  MemorySurface dst(4, 4);
  dst.fill(RGB(0, 0, 255));
  BitBlt(dst.dc(), 0, 0, 4, 4, src.dc(), -1, -1, SRCCOPY);
  EXPECT_EQ(GetPixel(dst.dc(), 0, 0), RGB(0, 0, 255));
  EXPECT_EQ(GetPixel(dst.dc(), 1, 1), RGB(0, 255, 0));
  EXPECT_EQ(GetPixel(dst.dc(), 2, 2), RGB(0, 255, 0));
  EXPECT_EQ(GetPixel(dst.dc(), 3, 3), RGB(0, 0, 255));
}

TEST_F(BlitTest, StretchDibitsReadsBottomUpTwentyFourBitRows) {
  // 2x2, bottom-up: the first stored row is the bottom one; rows padded to 8 bytes.
  const BYTE bits[] = {0, 0, 255, 0, 255, 0, 0, 0,     // bottom: red, green
                       255, 0, 0, 255, 255, 255, 0, 0};  // top: blue, white
  // Only width, height and bit count are set, so the blit relies on nothing else in the header.
  BITMAPINFO info;
  info.bmiHeader.biWidth = 2;
  info.bmiHeader.biHeight = 2;
  info.bmiHeader.biBitCount = 24;
  MemorySurface dst(2, 2);
  // Each row is 2 x 3 = 6 bytes padded to 8, with bytes in blue, green, red order; the return
  // value is the number of scan lines copied.
  EXPECT_EQ(StretchDIBits(dst.dc(), 0, 0, 2, 2, 0, 0, 2, 2, bits, &info, DIB_RGB_COLORS, SRCCOPY), 2);
  EXPECT_EQ(GetPixel(dst.dc(), 0, 0), RGB(0, 0, 255));
  EXPECT_EQ(GetPixel(dst.dc(), 1, 0), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(dst.dc(), 0, 1), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(dst.dc(), 1, 1), RGB(0, 255, 0));
}

// Two rows of 8 padded bytes need 16 bytes, so 15 is one short and the checked call returns 0. The
// header is passed as a byte span exactly the size of bmiHeader.
TEST_F(BlitTest, CheckedStretchDibitsRefusesShortBits) {
  BITMAPINFO info;
  info.bmiHeader.biWidth = 2;
  info.bmiHeader.biHeight = 2;
  info.bmiHeader.biBitCount = 24;
  const std::vector<std::byte> shortBits(15);
  MemorySurface dst(2, 2);
  EXPECT_EQ(StretchDIBitsChecked(dst.dc(), 0, 0, 2, 2, 0, 0, 2, 2, shortBits,
                                 {reinterpret_cast<const std::byte*>(&info), sizeof info.bmiHeader}, DIB_RGB_COLORS,
                                 SRCCOPY),
            0);
}

TEST_F(BlitTest, FillRectAcceptsSystemColourIndexPlusOne) {
  MemorySurface s(2, 2);
  const RECT r{0, 0, 2, 2};
  // A system colour index plus one, given in place of a brush handle, fills with that system
  // colour.
  FillRect(s.dc(), &r, HBRUSH(COLOR_BTNSHADOW + 1));
  EXPECT_EQ(GetPixel(s.dc(), 1, 1), systemColor(COLOR_BTNSHADOW));
}

TEST_F(BlitTest, MonochromePatternBrushTakesTextAndBackgroundColours) {
  // 1-bit rows are WORD-aligned, so each 8-pixel row takes two bytes and only the first byte of
  // each WORD is used.
  const WORD rows[8] = {0xAAAA, 0x5555, 0xAAAA, 0x5555, 0xAAAA, 0x5555, 0xAAAA, 0x5555};
  const HBITMAP checker = CreateBitmap(8, 8, 1, 1, rows);
  const HBRUSH brush = CreatePatternBrush(checker);
  // The bitmap is deleted at once, and the fills below show the brush still paints the checker
  // without it.
  DeleteObject(checker);
  MemorySurface s(2, 2);
  SetTextColor(s.dc(), RGB(10, 0, 0));
  SetBkColor(s.dc(), RGB(0, 20, 0));
  const RECT r{0, 0, 2, 2};
  FillRect(s.dc(), &r, brush);
  // Bytes 0xAA: the leftmost bit of the first row is 1 (background), the next 0 (text).
  EXPECT_EQ(GetPixel(s.dc(), 0, 0), RGB(0, 20, 0));
  EXPECT_EQ(GetPixel(s.dc(), 1, 0), RGB(10, 0, 0));
  // Row 1 is 0x55, whose leftmost bit is 0, so its first pixel takes the text colour.
  EXPECT_EQ(GetPixel(s.dc(), 0, 1), RGB(10, 0, 0));
  DeleteObject(brush);
}

}  // namespace
}  // namespace gdi_test
