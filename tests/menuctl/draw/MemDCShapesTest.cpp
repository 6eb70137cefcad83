// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/menuctl/draw/DrawFixture.h"

#include <string>
#include <vector>

namespace draw_test {
namespace {

using MemDCShapes = DrawTest;

// Rows of the surface: '#' where the pixel is `ink`, '.' elsewhere.
std::string rows(const cMemDC& dc, LONG ink) {
  std::string out;
  for (LONG y = 0; y < dc.Height(); ++y) {
    // One text line per row y, with one character per pixel from x = 0 rightwards.
    for (LONG x = 0; x < dc.Width(); ++x) out += dc.GetPixel(x, y) == ink ? '#' : '.';
    out += '\n';
  }
  return out;
}

TEST_F(MemDCShapes, NeverInitialisedSurfaceDrawsNothingAndReadsInvalid) {
  cMemDC dc;
  LONG l = 0, t = 0, r = 10, b = 10;
  // Without Init every drawing call still reports success but paints nothing.
  EXPECT_EQ(dc.Cls(kMagenta), kOk);
  EXPECT_EQ(dc.FillRect(0, 0, 5, 5, kBlue), kOk);
  EXPECT_EQ(dc.DrawLine(0, 0, 5, 5, kBlue), kOk);
  EXPECT_EQ(dc.Rectangle(0, 0, 5, 5, kBlue, 0, kBlack, 0), kOk);
  EXPECT_EQ(dc.DrawText("x", l, t, r, b, gdi::DT_CALCRECT), kOk);
  EXPECT_EQ(r, 10) << "nothing measured without a surface";
  EXPECT_EQ(dc.SetDIBits(0, 0, 1, 1, std::vector<std::uint8_t>(4)), kOk);
  EXPECT_EQ(dc.FillGradient(0, 0, 2, 2, kBlue, kBlack), kOk);
  // Reading a pixel with no surface gives 0xFFFFFFFF, and text measures as zero.
  EXPECT_EQ(dc.GetPixel(0, 0), LONG(0xFFFFFFFF));
  EXPECT_EQ(dc.TextWidth("abc"), 0);
  EXPECT_EQ(dc.TextHeight("abc"), 0);
}

TEST_F(MemDCShapes, ZeroSizedSurfaceStillMeasuresText) {
  cMemDC dc;
  dc.Init(0, 0, 0, 0);
  dc.setFont(makeFont("宋体", 9));
  EXPECT_GT(dc.TextHeight("ABCH"), 0);
  LONG l = 0, t = 0, r = 0, b = 0;
  // With DT_CALCRECT, r and b are moved out from the zero origin to the text's width and height.
  dc.DrawText("打开", l, t, r, b, gdi::DT_SINGLELINE | gdi::DT_CALCRECT);
  EXPECT_EQ(r, dc.TextWidth("打开"));
  EXPECT_EQ(b, dc.TextHeight("打开"));
}

TEST_F(MemDCShapes, FillsWithDefaultsForRightAndBottom) {
  cMemDC dc;
  dc.Init(6, 6, 0, 0);
  dc.Cls(kMagenta);
  EXPECT_EQ(rows(dc, kMagenta), std::string(6, '#').append("\n").append(std::string(6, '#')).append("\n") +
                                    "######\n######\n######\n######\n");
  // Minus one for right and bottom stretches the fill to the surface edge, here columns and rows 4
  // and 5.
  dc.FillRect(4, 4, -1, -1, kBlue);
  EXPECT_EQ(rows(dc, kBlue), "......\n......\n......\n......\n....##\n....##\n");
  dc.Cls(kBlack);
  dc.FrameRect(4, 4, -1, -1, kBlue);  // passed unchanged: an empty rectangle draws nothing
  EXPECT_EQ(rows(dc, kBlue), "......\n......\n......\n......\n......\n......\n");
}

TEST_F(MemDCShapes, FillRectWithACallersBrushLeavesItToTheCaller) {
  cMemDC dc;
  dc.Init(2, 2, 0, 0);
  const HBRUSH brush = gdi::CreateSolidBrush(0x00FF00);
  // kNoColor makes the fill use the caller's brush, which must survive the call and must not be
  // left selected.
  dc.FillRect(0, 0, 2, 2, kNoColor, brush);
  EXPECT_EQ(dc.GetPixel(1, 1), 0x00FF00);
  EXPECT_EQ(gdi::GetObjectType(brush), gdi::OBJ_BRUSH);
  EXPECT_NE(gdi::GetCurrentObject(dc.hDC(), gdi::OBJ_BRUSH), brush) << "neither selected";
  gdi::DeleteObject(brush);
}

TEST_F(MemDCShapes, RectangleKeepsItsNewBrushAndPenUntilTheNextOne) {
  cMemDC dc;
  dc.Init(6, 5, 0, 0);
  // Right and bottom are exclusive: the white outline runs over x 0 to 4 and y 0 to 3, and the
  // blue fill covers only the inside.
  dc.Rectangle(0, 0, 5, 4, kBlue, 0, kWhite, 0);
  const HBRUSH brush = dc.Brush();
  const HPEN pen = dc.Pen();
  EXPECT_EQ(gdi::GetCurrentObject(dc.hDC(), gdi::OBJ_BRUSH), brush);
  EXPECT_EQ(gdi::GetCurrentObject(dc.hDC(), gdi::OBJ_PEN), pen);
  EXPECT_EQ(rows(dc, kWhite), "#####.\n#...#.\n#...#.\n#####.\n......\n");
  EXPECT_EQ(rows(dc, kBlue), "......\n.###..\n.###..\n......\n......\n");
  // New colours replace the surface's brush and pen, and the previous ones are deleted, as the
  // zero object types show.
  dc.Rectangle(0, 0, 2, 2, kBlack, 0, kBlack, 0);
  EXPECT_EQ(gdi::GetObjectType(brush), 0u);
  EXPECT_EQ(gdi::GetObjectType(pen), 0u);
  // Colour -1 and handle 0 leave the current ones in place.
  const HBRUSH kept = dc.Brush();
  // Defaults pass no colours or handles, so the brush from the previous call stays selected.
  dc.Rectangle(3, 3, 5, 5);
  EXPECT_EQ(dc.Brush(), kept);
}

TEST_F(MemDCShapes, DrawLineFromTheCurrentPositionWithTheInitialPen) {
  cMemDC dc;
  dc.Init(4, 4, 0, 0);
  dc.Cls(kWhite);
  const HGDIOBJ initial = gdi::GetCurrentObject(dc.hDC(), gdi::OBJ_PEN);
  // The blue line runs from (0, 0) to (2, 0) but leaves out its end point, so only (0, 0) and (1,
  // 0) turn blue.
  dc.DrawLine(0, 0, 2, 0, kBlue);
  EXPECT_NE(gdi::GetCurrentObject(dc.hDC(), gdi::OBJ_PEN), initial);
  // A start x of minus one continues from the current position (2, 0), and kNoColor with pen 0
  // puts the surface's initial pen back, which draws black.
  dc.DrawLine(-1, 0, 2, 3, kNoColor, 0);
  EXPECT_EQ(gdi::GetCurrentObject(dc.hDC(), gdi::OBJ_PEN), initial);
  EXPECT_EQ(rows(dc, kBlue), "##..\n....\n....\n....\n");
  EXPECT_EQ(rows(dc, kBlack), "..#.\n..#.\n..#.\n....\n") << "continued from (2, 0), end point left out";
}

TEST_F(MemDCShapes, DrawEllipseOutlinesWithoutFilling) {
  cMemDC dc;
  dc.Init(10, 6, 0, 0);
  dc.Cls(kWhite);
  // Only the outline is drawn; the inside keeps the white from Cls.
  dc.DrawEllipse(0, 0, 10, 6, kBlue, 0);
  EXPECT_EQ(rows(dc, kBlue),
            "..######..\n"
            ".#......#.\n"
            "#........#\n"
            "#........#\n"
            ".#......#.\n"
            "..######..\n");
}

TEST_F(MemDCShapes, NormalizeRectSwapsInPlace) {
  LONG l = 10, t = 20, r = 5, b = 2;
  // Both pairs are swapped so that left is at most right and top at most bottom.
  cMemDC::NormalizeRect(l, t, r, b);
  EXPECT_EQ((std::vector<LONG>{l, t, r, b}), (std::vector<LONG>{5, 2, 10, 20}));
}

TEST_F(MemDCShapes, GradientRunsFromFirstToSecondColour) {
  struct Case {
    bool vertical;
    POINT far;
  };
  for (const Case c : {Case{false, {7, 0}}, Case{true, {0, 7}}}) {
    cMemDC dc;
    dc.Init(8, 8, 0, 0);
    dc.FillGradient(0, 0, 8, 8, 0x0000FF, 0xFF0000, c.vertical);
    EXPECT_EQ(dc.GetPixel(0, 0), 0x0000FF) << "red where the first vertex is";
    EXPECT_EQ(dc.GetPixel(c.far.x, c.far.y), 0xDF0000 | 0x1F) << "(0xFF00 * 1 + 0 * 7) / 8 = 0x1FE0";
    // Swapping the coordinates picks a pixel on the first row or column, which still has the first
    // colour.
    EXPECT_EQ(dc.GetPixel(c.far.y, c.far.x), 0x0000FF);
  }
}

TEST_F(MemDCShapes, DrawTextWithCalcRectMeasuresAndDrawsNothing) {
  cMemDC dc;
  dc.Init(80, 20, 0, 0);
  dc.setFont(makeFont("宋体", 9));
  dc.Cls(kWhite);
  LONG l = 2, t = 3, r = 2, b = 3;
  // The ampersand only marks the O, so the measured width matches the text without it.
  dc.DrawText("打开(&O)", l, t, r, b, gdi::DT_SINGLELINE | gdi::DT_CALCRECT);
  EXPECT_EQ(r - l, dc.TextWidth("打开(O)"));
  EXPECT_EQ(b - t, dc.TextHeight("打开(O)"));
  // No pixel may have left white, so measuring drew nothing.
  EXPECT_EQ(rows(dc, kWhite).find('.'), std::string::npos);
}

TEST_F(MemDCShapes, DoubleByteTextIsDrawnWhole) {
  cMemDC dc;
  dc.Init(60, 16, 0, 0);
  dc.setFont(makeFont("宋体", 9));
  dc.Cls(kWhite);
  dc.ExtTextOut("听力", 0, 0, 60, 16, 0, 0, 0);
  int inkLeft = 0, inkRight = 0;
  for (LONG y = 0; y < 16; ++y)
    for (LONG x = 0; x < 60; ++x)
      if (dc.GetPixel(x, y) != kWhite) (x < 12 ? inkLeft : inkRight)++;
  EXPECT_GT(inkLeft, 10);
  EXPECT_GT(inkRight, 10);
}

TEST_F(MemDCShapes, SetClipRectNormalisesAndMinusOneRemovesIt) {
  cMemDC dc;
  dc.Init(30, 30, 0, 0);
  // The reversed corners are normalised to (10, 10)-(20, 20), and Cls paints only inside that
  // clip.
  dc.SetClipRect(20, 20, 10, 10);
  dc.Cls(kBlue);
  // While the clip is set, a pixel outside it reads as 0xFFFFFFFF.
  EXPECT_EQ(dc.GetPixel(9, 9), LONG(0xFFFFFFFF)) << "outside the clip";
  dc.SetClipRect(-1, 0, 0, 0);
  // With the clip removed, the unpainted surface reads black, and (20, 20) is black because the
  // clip's right and bottom are exclusive.
  EXPECT_EQ(dc.GetPixel(9, 9), kBlack);
  EXPECT_EQ(dc.GetPixel(10, 10), kBlue);
  EXPECT_EQ(dc.GetPixel(19, 19), kBlue);
  EXPECT_EQ(dc.GetPixel(20, 20), kBlack);
}

TEST_F(MemDCShapes, SetDIBitsDrawsBottomUpRowsAndRefusesMissingBits) {
  cMemDC dc;
  dc.Init(2, 2, 0, 0);
  // Four bytes a pixel in blue, green, red, spare order, bottom row first, so the second row of
  // the vector is y = 0.
  const std::vector<std::uint8_t> bits = {0, 0, 255, 0, 255, 0, 0, 0,     // bottom row: red, green
                                          255, 0, 0, 255, 255, 255, 0, 0};  // top row: blue, white
  EXPECT_EQ(dc.SetDIBits(0, 0, 2, 2, bits, gdi::SRCCOPY), kOk);
  EXPECT_EQ(dc.GetPixel(0, 0), kBlue);
  EXPECT_EQ(dc.GetPixel(1, 0), kWhite);
  EXPECT_EQ(dc.GetPixel(0, 1), 0x0000FF);
  EXPECT_EQ(dc.SetDIBits(0, 0, 2, 2, {}, gdi::SRCCOPY), kErrSubscriptOutOfRange);

  dc.Cls(kBlack);
  const std::vector<std::uint8_t> shortBits(9, 255);
  // Nine bytes are fewer than the sixteen that two rows need, so nothing is drawn, yet the call
  // still reports success.
  EXPECT_EQ(dc.SetDIBits(0, 0, 2, 2, shortBits, gdi::SRCCOPY), kOk);
  EXPECT_EQ(dc.GetPixel(0, 0), kBlack) << "too few bytes for two rows: nothing is read or drawn";
}

TEST_F(MemDCShapes, PixelsTranslateSystemColours) {
  cMemDC dc;
  dc.Init(2, 2, 0, 0);
  // The high bit marks a system colour, which is stored as its translated value.
  dc.SetPixel(1, 1, LONG(0x80000010));
  EXPECT_EQ(dc.GetPixel(1, 1), dc.TranslateColor(LONG(0x80000010)));
}

TEST_F(MemDCShapes, CreateBrushAndPenBelongToTheCaller) {
  cMemDC dc;
  // Brush and pen are made without a surface and belong to the caller, who deletes them below.
  const HBRUSH hatch = dc.CreateBrush(kBlue, gdi::BS_HATCHED, gdi::HS_CROSS);
  const HPEN pen = dc.CreatePen(LONG(0x80000010), gdi::PS_DOT, 1);
  gdi::LOGBRUSH lb;
  gdi::GetObject(hatch, sizeof lb, &lb);
  EXPECT_EQ(lb.lbStyle, gdi::BS_HATCHED);
  EXPECT_EQ(LONG(lb.lbColor), kBlue);
  gdi::LOGPEN lp;
  gdi::GetObject(pen, sizeof lp, &lp);
  EXPECT_EQ(LONG(lp.lopnColor), dc.TranslateColor(LONG(0x80000010)));
  gdi::DeleteObject(hatch);
  gdi::DeleteObject(pen);
}

}  // namespace
}  // namespace draw_test
