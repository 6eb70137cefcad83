// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/platform/gdi/GdiFixture.h"

#include <string>

namespace gdi_test {
namespace {

using ShapesTest = GdiTest;

// Rows of the surface: '#' for `ink`, '.' for anything else.
std::string rows(HDC dc, int w, int h, COLORREF ink) {
  std::string out;
  for (int y = 0; y < h; ++y) {
    // Colours are compared exactly, so any pixel that differs from ink by one step shows as '.'.
    for (int x = 0; x < w; ++x) out += GetPixel(dc, x, y) == ink ? '#' : '.';
    out += '\n';
  }
  return out;
}

// Selects a pen for one scope. The destructor restores the previous pen before deleting this one,
// so the pen is no longer selected when it is freed and the fixture sees no leftover pen.
class PenScope {
 public:
  PenScope(HDC dc, int style, int width, COLORREF color) : dc_(dc), pen_(CreatePen(style, width, color)) {
    old_ = SelectObject(dc_, pen_);
  }
  ~PenScope() {
    SelectObject(dc_, old_);
    DeleteObject(pen_);
  }

 private:
  HDC dc_;
  HPEN pen_;
  HGDIOBJ old_;
};

TEST_F(ShapesTest, LineToLeavesTheEndPointUnpaintedAndMovesThere) {
  MemorySurface s(5, 3);
  s.fill(RGB(255, 255, 255));
  MoveToEx(s.dc(), 0, 1, nullptr);
  // The line from (0,1) to (4,1) paints x 0..3 with the default black pen and leaves the end point
  // blank.
  LineTo(s.dc(), 4, 1);
  POINT at;
  GetCurrentPositionEx(s.dc(), &at);
  EXPECT_EQ(at, (POINT{4, 1}));
  EXPECT_EQ(rows(s.dc(), 5, 3, RGB(0, 0, 0)), ".....\n####.\n.....\n");
}

TEST_F(ShapesTest, DiagonalLineStepsOnePixelPerRow) {
  MemorySurface s(4, 4);
  s.fill(RGB(255, 255, 255));
  MoveToEx(s.dc(), 0, 0, nullptr);
  // The end point (4,4) is excluded and lies off the 4x4 surface anyway, so exactly the four
  // diagonal pixels are painted.
  LineTo(s.dc(), 4, 4);
  EXPECT_EQ(rows(s.dc(), 4, 4, 0), "#...\n.#..\n..#.\n...#\n");
}

TEST_F(ShapesTest, DashStylesAndNullPen) {
  struct Case {
    int style;
    const char* row;
  };
  // At width 1, PS_DOT is expected to draw three pixels on and three off across the 12-pixel row.
  const Case cases[] = {{PS_SOLID, "############"}, {PS_DOT, "###...###..."}, {PS_NULL, "............"}};
  for (const Case& c : cases) {
    MemorySurface s(12, 1);
    s.fill(RGB(255, 255, 255));
    // A transparent background keeps the white fill in the dash gaps; the next test shows the
    // opaque case.
    SetBkMode(s.dc(), TRANSPARENT);
    PenScope pen(s.dc(), c.style, 1, RGB(0, 0, 0));
    MoveToEx(s.dc(), 0, 0, nullptr);
    LineTo(s.dc(), 12, 0);
    EXPECT_EQ(rows(s.dc(), 12, 1, 0), std::string(c.row) + "\n") << c.style;
  }
}

TEST_F(ShapesTest, OpaqueBackgroundFillsTheGapsOfDashes) {
  MemorySurface s(6, 1);
  SetBkColor(s.dc(), RGB(255, 0, 0));
  PenScope pen(s.dc(), PS_DOT, 1, RGB(0, 0, 255));
  MoveToEx(s.dc(), 0, 0, nullptr);
  LineTo(s.dc(), 6, 0);
  // Pixel 0 lies in a blue dash; pixel 3 lies in the first gap and takes the red background
  // colour.
  EXPECT_EQ(GetPixel(s.dc(), 0, 0), RGB(0, 0, 255));
  EXPECT_EQ(GetPixel(s.dc(), 3, 0), RGB(255, 0, 0));
}

TEST_F(ShapesTest, XorMixModeInvertsTwice) {
  MemorySurface s(4, 1);
  s.fill(RGB(10, 20, 30));
  PenScope pen(s.dc(), PS_SOLID, 1, RGB(255, 255, 255));
  SetROP2(s.dc(), R2_XORPEN);
  MoveToEx(s.dc(), 0, 0, nullptr);
  LineTo(s.dc(), 4, 0);
  // XOR with white inverts each channel: 255-10, 255-20 and 255-30 give (245,235,225). A second
  // pass restores the fill.
  EXPECT_EQ(GetPixel(s.dc(), 1, 0), RGB(245, 235, 225));
  MoveToEx(s.dc(), 0, 0, nullptr);
  LineTo(s.dc(), 4, 0);
  EXPECT_EQ(GetPixel(s.dc(), 1, 0), RGB(10, 20, 30));
}

TEST_F(ShapesTest, RectangleOutlinesWithThePenAndFillsWithTheBrush) {
  MemorySurface s(6, 5);
  s.fill(RGB(255, 255, 255));
  const HBRUSH brush = CreateSolidBrush(RGB(0, 255, 0));
  const HGDIOBJ old = SelectObject(s.dc(), brush);
  // Right and bottom are exclusive, so the outline covers x 0..4 and y 0..3 and the green brush
  // fills only the 3x2 inside.
  Rectangle(s.dc(), 0, 0, 5, 4);
  EXPECT_EQ(rows(s.dc(), 6, 5, 0), "#####.\n#...#.\n#...#.\n#####.\n......\n");
  EXPECT_EQ(rows(s.dc(), 6, 5, RGB(0, 255, 0)), "......\n.###..\n.###..\n......\n......\n");
  SelectObject(s.dc(), old);
  DeleteObject(brush);
}

TEST_F(ShapesTest, RectangleWithoutPenFillsOnePixelLess) {
  MemorySurface s(4, 4);
  s.fill(RGB(255, 255, 255));
  const HGDIOBJ oldPen = SelectObject(s.dc(), GetStockObject(NULL_PEN));
  const HGDIOBJ oldBrush = SelectObject(s.dc(), GetStockObject(BLACK_BRUSH));
  Rectangle(s.dc(), 0, 0, 4, 4);
  // With the null pen, the 0..4 box fills only x and y 0..2, one pixel less on the right and
  // bottom.
  EXPECT_EQ(rows(s.dc(), 4, 4, 0), "###.\n###.\n###.\n....\n");
  SelectObject(s.dc(), oldPen);
  SelectObject(s.dc(), oldBrush);
}

TEST_F(ShapesTest, ArcWithEqualRadialsDrawsTheWholeOutlineAndFillsNothing) {
  MemorySurface s(10, 6);
  s.fill(RGB(255, 255, 255));
  // Both radial points are the same, so the arc is the whole ellipse; Arc never uses the brush.
  Arc(s.dc(), 0, 0, 10, 6, 0, 0, 0, 0);
  EXPECT_EQ(rows(s.dc(), 10, 6, 0),
            "..######..\n"
            ".#......#.\n"
            "#........#\n"
            "#........#\n"
            ".#......#.\n"
            "..######..\n");
}

TEST_F(ShapesTest, ArcRunsCounterClockwiseFromStartToEnd) {
  MemorySurface s(9, 9);
  s.fill(RGB(255, 255, 255));
  // From the right-hand radial to the top one: the upper-right quarter only.
  Arc(s.dc(), 0, 0, 9, 9, 9, 4, 4, 0);
  // Both radial end points, right (8,4) and top (4,0), are painted; the left and bottom points are
  // not.
  EXPECT_EQ(GetPixel(s.dc(), 8, 4), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(s.dc(), 4, 0), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(s.dc(), 0, 4), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(s.dc(), 4, 8), RGB(255, 255, 255));
}

}  // namespace
}  // namespace gdi_test
