// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/platform/gdi/GdiFixture.h"

#include <string>

namespace gdi_test {
namespace {

using ClipTest = GdiTest;

// The painted pixels of a surface as rows of '#' and '.'.
std::string painted(HDC dc, int w, int h) {
  std::string out;
  for (int y = 0; y < h; ++y) {
    // Only pure white counts as painted; any other colour, including the surface's initial colour,
    // shows as '.'.
    for (int x = 0; x < w; ++x) out += GetPixel(dc, x, y) == RGB(255, 255, 255) ? '#' : '.';
    out += '\n';
  }
  return out;
}

void fillAll(HDC dc) {
  // The rectangle reaches far past every surface here, so the clip alone decides what gets
  // painted.
  RECT all{-100, -100, 100, 100};
  FillRect(dc, &all, HBRUSH(GetStockObject(WHITE_BRUSH)));
}

// Intersecting leaves columns 1 to 4 of rows 0 to 2, and excluding (2, 1)..(4, 2) cuts a hole in
// it. The result is a ring, so it is reported as COMPLEXREGION.
TEST_F(ClipTest, IntersectAndExcludeNarrowTheClip) {
  MemorySurface s(5, 4);
  IntersectClipRect(s.dc(), 1, 0, 5, 3);
  EXPECT_EQ(ExcludeClipRect(s.dc(), 2, 1, 4, 2), COMPLEXREGION);
  fillAll(s.dc());
  SelectClipRgn(s.dc(), 0);
  EXPECT_EQ(painted(s.dc(), 5, 4),
            ".####\n"
            ".#..#\n"
            ".####\n"
            ".....\n");
}

// With the viewport origin at (2, 0), the clip rectangle lands on device column 2. The region is
// taken in device units and lands on column 0, leaving column 1 untouched.
TEST_F(ClipTest, ClipRectanglesAreLogicalAndRegionsAreDevice) {
  MemorySurface s(6, 3);
  SetViewportOrgEx(s.dc(), 2, 0, nullptr);
  IntersectClipRect(s.dc(), 0, 0, 1, 3);  // logical 0..1 is device 2..3
  fillAll(s.dc());
  SelectClipRgn(s.dc(), 0);
  const HRGN region = CreateRectRgn(0, 0, 1, 3);  // device 0..1, whatever the viewport
  SelectClipRgn(s.dc(), region);
  DeleteObject(region);
  fillAll(s.dc());
  SelectClipRgn(s.dc(), 0);
  RECT box;
  // With no clip region, the box is the whole surface in logical units. Device 0..6 less the
  // viewport shift of 2 gives -2..4.
  EXPECT_EQ(GetClipBox(s.dc(), &box), SIMPLEREGION);
  EXPECT_EQ(box, (RECT{-2, 0, 4, 3}));
  SetViewportOrgEx(s.dc(), 0, 0, nullptr);
  // The origin is reset first so the logical coordinates read back are device coordinates.
  EXPECT_EQ(painted(s.dc(), 6, 1), "#.#...\n");
}

TEST_F(ClipTest, SurfaceDcDrawsAtItsOriginWithinTheVisibleArea) {
  const HBITMAP surface = CreateBitmap(8, 6, 1, 32, nullptr);
  // The DC sees only the rectangle (2, 1)..(6, 5) of the bitmap, with logical (0, 0) at bitmap
  // pixel (2, 1), so its drawable area is 4 x 4.
  const HDC dc = CreateSurfaceDC(surface, RECT{2, 1, 6, 5}, POINT{2, 1});
  ASSERT_NE(dc, 0u);
  fillAll(dc);
  EXPECT_EQ(GetPixel(dc, 0, 0), RGB(255, 255, 255));
  // Logical (-1, 0) is bitmap pixel (1, 1), which lies left of the visible rectangle.
  EXPECT_EQ(GetPixel(dc, -1, 0), CLR_INVALID) << "outside the visible area";

  // A clip region can narrow the visible area, never widen it.
  const HRGN wide = CreateRectRgn(-10, -10, 2, 10);
  SelectClipRgn(dc, wide);
  DeleteObject(wide);
  RECT box;
  GetClipBox(dc, &box);
  // The region -10..2 is intersected with the visible area 0..4 x 0..4, which leaves 0..2 x 0..4.
  EXPECT_EQ(box, (RECT{0, 0, 2, 4}));
  SelectClipRgn(dc, 0);
  GetClipBox(dc, &box);
  EXPECT_EQ(box, (RECT{0, 0, 4, 4}));
  EXPECT_TRUE(DeleteDC(dc));

  const auto img = bitmapImage(surface);
  ASSERT_TRUE(img);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 8; ++x) {
      const bool inside = x >= 2 && x < 6 && y >= 1 && y < 5;
      // Every pixel outside the visible rectangle must still read 0, proving fillAll's oversized
      // rectangle was confined to it.
      EXPECT_EQ(img->at(x, y), inside ? 0xFFFFFFu : 0u) << x << "," << y;
    }
  EXPECT_EQ(GetObjectType(surface), OBJ_BITMAP) << "DeleteDC leaves the surface";
  DeleteObject(surface);
}

TEST_F(ClipTest, SurfaceDcRefusesANonColourSurface) {
  const HBITMAP mono = CreateBitmap(4, 4, 1, 1, nullptr);
  // A 1-bit bitmap is refused, and the call returns a null DC.
  EXPECT_EQ(CreateSurfaceDC(mono, RECT{0, 0, 4, 4}, POINT{}), 0u);
  DeleteObject(mono);
}

}  // namespace
}  // namespace gdi_test
