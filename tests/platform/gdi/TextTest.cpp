// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/gdi/RealizedFont.h"
#include "tests/platform/gdi/GdiFixture.h"
#include "tests/support/GoldenImage.h"

#include <cstring>
#include <string>

namespace gdi_test {
namespace {

using TextTest = GdiTest;

LOGFONT logFont(const char* face, LONG height, LONG weight = FW_NORMAL) {
  LOGFONT lf;
  lf.lfHeight = height;
  lf.lfWeight = weight;
  // At most LF_FACESIZE-1 bytes are copied, so a long face name is cut short.
  std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
  return lf;
}

// A memory surface with a font selected; everything freed at the end.
class TextSurface : public MemorySurface {
 public:
  // The base surface is built first, so the font goes into its DC. This destructor runs before the
  // base one, so the font is deselected and deleted before the DC goes.
  TextSurface(int w, int h, const LOGFONT& lf) : MemorySurface(w, h) {
    font_ = CreateFontIndirect(&lf);
    old_ = SelectObject(dc(), font_);
  }
  ~TextSurface() {
    SelectObject(dc(), old_);
    DeleteObject(font_);
  }

 private:
  HFONT font_ = 0;
  HGDIOBJ old_ = 0;
};

TEST_F(TextTest, WindowsFaceNamesResolveToInstalledFaces) {
  struct Case {
    const char* face;
    const char* family;
  };
  const Case cases[] = {{"宋体", "WenQuanYi Micro Hei"},
                        {"SimSun", "WenQuanYi Micro Hei"},
                        {"新宋体", "WenQuanYi Micro Hei"},
                        {"Arial", "Liberation Sans"},
                        {"System", "DejaVu Sans"}};
  for (const Case& c : cases) {
    // realizeFont maps the requested face name onto an installed family; the test expects these
    // names to map to the listed families.
    const std::string family = realizeFont(logFont(c.face, -12))->family();
    EXPECT_EQ(family, c.family) << c.face;
  }
}

TEST_F(TextTest, NegativeHeightIsTheCharacterHeight) {
  TextSurface s(4, 4, logFont("宋体", -12));
  TEXTMETRIC tm;
  ASSERT_TRUE(GetTextMetrics(s.dc(), &tm));
  // A negative height asks for the character height, which is the cell height minus the internal
  // leading.
  EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, 12);
  EXPECT_EQ(tm.tmAscent + tm.tmDescent, tm.tmHeight);
  EXPECT_EQ(tm.tmWeight, FW_NORMAL);
  EXPECT_EQ(tm.tmDigitizedAspectY, 96);
  char face[LF_FACESIZE];
  // GetTextFace returns the requested face name, not the resolved family, and its byte length as
  // counted by strlen.
  EXPECT_EQ(GetTextFace(s.dc(), sizeof face, face), int(std::strlen("宋体")));
  EXPECT_STREQ(face, "宋体");
}

TEST_F(TextTest, PositiveHeightIsTheCellHeight) {
  TextSurface s(4, 4, logFont("Arial", 20));
  TEXTMETRIC tm;
  ASSERT_TRUE(GetTextMetrics(s.dc(), &tm));
  // A positive height asks for the cell height, allowed to be off by one pixel.
  EXPECT_NEAR(tm.tmHeight, 20, 1);
}

TEST_F(TextTest, ExtentsMeasureChineseAndLatinWhole) {
  TextSurface s(4, 4, logFont("宋体", -12));
  SIZE latin, chinese, both;
  ASSERT_TRUE(GetTextExtentPoint32(s.dc(), "AB", -1, &latin));
  ASSERT_TRUE(GetTextExtentPoint32(s.dc(), "打开", -1, &chinese));
  ASSERT_TRUE(GetTextExtentPoint32(s.dc(), "打开AB", -1, &both));
  EXPECT_GT(chinese.cx, latin.cx);
  // Extents add up across scripts, and each full-width character is as wide as the 12-pixel font:
  // 2 x 12 = 24.
  EXPECT_EQ(both.cx, latin.cx + chinese.cx);
  EXPECT_EQ(chinese.cx, 24) << "two full-width characters of a 12-pixel font";
}

TEST_F(TextTest, DrawTextMeasuresWithCalcRectAndDrawsNothing) {
  TextSurface s(60, 20, logFont("Arial", -12));
  s.fill(RGB(255, 255, 255));
  // The rectangle starts empty at (5,3); DT_CALCRECT only widens it to the text's extent and
  // returns the height.
  RECT r{5, 3, 5, 3};
  const int h = DrawText(s.dc(), "Open", -1, &r, DT_SINGLELINE | DT_CALCRECT);
  SIZE extent;
  GetTextExtentPoint32(s.dc(), "Open", -1, &extent);
  EXPECT_EQ(r, (RECT{5, 3, 5 + extent.cx, 3 + extent.cy}));
  EXPECT_EQ(h, extent.cy);
  // Every pixel must still be white, because measuring draws nothing.
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 60; ++x) ASSERT_EQ(GetPixel(s.dc(), x, y), RGB(255, 255, 255));
}

TEST_F(TextTest, PrefixesAreStrippedAndMeasuredUnlessNoPrefix) {
  TextSurface s(10, 10, logFont("Arial", -12));
  SIZE plain;
  GetTextExtentPoint32(s.dc(), "Open", -1, &plain);
  RECT withPrefix{0, 0, 0, 0};
  // Without DT_NOPREFIX the '&' is dropped and the result is as wide as "Open".
  DrawText(s.dc(), "&Open", -1, &withPrefix, DT_SINGLELINE | DT_CALCRECT);
  EXPECT_EQ(withPrefix.right, plain.cx);
  RECT noPrefix{0, 0, 0, 0};
  // DT_NOPREFIX keeps the '&', so the width matches measuring "&Open" as plain text.
  DrawText(s.dc(), "&Open", -1, &noPrefix, DT_SINGLELINE | DT_CALCRECT | DT_NOPREFIX);
  SIZE raw;
  GetTextExtentPoint32(s.dc(), "&Open", -1, &raw);
  EXPECT_EQ(noPrefix.right, raw.cx);
}

TEST_F(TextTest, AlignmentAndVerticalCentringPlaceTheText) {
  TextSurface s(80, 30, logFont("Arial", -12));
  struct Case {
    UINT flags;
    const char* name;
  };
  for (const Case c : {Case{DT_LEFT, "left"}, Case{DT_CENTER, "center"}, Case{DT_RIGHT, "right"}}) {
    s.fill(RGB(255, 255, 255));
    SetBkMode(s.dc(), TRANSPARENT);
    RECT r{0, 0, 80, 30};
    DrawText(s.dc(), "III", -1, &r, DT_SINGLELINE | DT_VCENTER | c.flags);
    // The start values are sentinels: a maxX still at -1 means nothing was drawn, which the ASSERT
    // below catches before the position checks.
    int minX = 80, maxX = -1, minY = 30, maxY = -1;
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 80; ++x)
        if (GetPixel(s.dc(), x, y) != RGB(255, 255, 255)) {
          minX = std::min(minX, x);
          maxX = std::max(maxX, x);
          minY = std::min(minY, y);
          maxY = std::max(maxY, y);
        }
    ASSERT_GE(maxX, 0) << c.name;
    // DT_LEFT is tested by equality, since its flag value adds no bits to the other flags.
    if (c.flags == DT_LEFT) {
      EXPECT_LT(minX, 5) << c.name;
    } else if (c.flags == DT_RIGHT) {
      // Right-aligned text must reach within five pixels of the right edge at x 79.
      EXPECT_GT(maxX, 74) << c.name;
    } else {
      EXPECT_NEAR((minX + maxX) / 2.0, 40, 3) << c.name;
    }
    EXPECT_NEAR((minY + maxY) / 2.0, 15, 3) << c.name;
  }
}

TEST_F(TextTest, MonochromeSurfacesGetThresholdedGlyphs) {
  const HDC dc = CreateCompatibleDC(0);
  const HBITMAP mono = CreateBitmap(40, 20, 1, 1, nullptr);
  const HGDIOBJ oldBitmap = SelectObject(dc, mono);
  const LOGFONT lf = logFont("Arial", -14);
  const HFONT font = CreateFontIndirect(&lf);
  const HGDIOBJ oldFont = SelectObject(dc, font);
  // WHITENESS sets every pixel of the monochrome bitmap, so any black pixel comes from the glyphs.
  PatBlt(dc, 0, 0, 40, 20, WHITENESS);
  TextOut(dc, 2, 2, "Wg", 2);
  int black = 0;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 40; ++x) {
      const COLORREF c = GetPixel(dc, x, y);
      // On a 1-bit surface, glyph edges must be thresholded to pure black or white, with no grey.
      ASSERT_TRUE(c == RGB(0, 0, 0) || c == RGB(255, 255, 255));
      black += c == 0;
    }
  EXPECT_GT(black, 10);
  SelectObject(dc, oldFont);
  SelectObject(dc, oldBitmap);
  DeleteObject(font);
  DeleteObject(mono);
  DeleteDC(dc);
}

TEST_F(TextTest, ExtTextOutOpaqueFillsTheRectangleAndClips) {
  TextSurface s(30, 20, logFont("Arial", -12));
  s.fill(RGB(255, 255, 255));
  SetBkColor(s.dc(), RGB(0, 0, 255));
  const RECT r{2, 2, 12, 12};
  // ETO_OPAQUE fills r with the blue background, and ETO_CLIPPED keeps four 'W's from spilling
  // past x 12.
  ExtTextOut(s.dc(), 0, 0, ETO_OPAQUE | ETO_CLIPPED, &r, "WWWW", 4, nullptr);
  // (11,11) is the last pixel inside r, as right and bottom are exclusive.
  EXPECT_EQ(GetPixel(s.dc(), 11, 11), RGB(0, 0, 255));
  for (int y = 0; y < 20; ++y) {
    EXPECT_EQ(GetPixel(s.dc(), 13, y), RGB(255, 255, 255)) << "clipped at the rectangle's right edge";
    EXPECT_EQ(GetPixel(s.dc(), 1, y), RGB(255, 255, 255));
  }
}

TEST_F(TextTest, CaptionWithMnemonicMatchesGolden) {
  TextSurface s(140, 24, logFont("宋体", -12));
  s.fill(RGB(255, 255, 255));
  SetBkMode(s.dc(), TRANSPARENT);
  SetTextColor(s.dc(), RGB(0, 0, 128));
  RECT r{4, 0, 136, 24};
  // The '&' is not drawn and marks 'A' as the mnemonic; the golden image covers the result, with
  // Chinese and Latin text on one line.
  DrawText(s.dc(), "打开听力文件(&A) Open", -1, &r, DT_SINGLELINE | DT_VCENTER);
  const auto img = dcImage(s.dc());
  ASSERT_TRUE(img);
  EXPECT_TRUE(test_support::matchesGolden(*img, "gdi/caption_mnemonic"));
}

}  // namespace
}  // namespace gdi_test
