// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/platform/gdi/GdiFixture.h"

namespace gdi_test {
namespace {

using ObjectsTest = GdiTest;

TEST_F(ObjectsTest, CreatedObjectsReportTheirTypeAndCountAsLiveUntilDeleted) {
  // This local snapshot lets the test compare counts while its objects are still alive, not only
  // at TearDown.
  const LiveObjects before = liveObjects();
  const HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
  const HPEN pen = CreatePen(PS_DASH, 1, 0);
  const HRGN region = CreateRectRgn(0, 0, 4, 4);
  const HBITMAP bitmap = CreateBitmap(2, 2, 1, 32, nullptr);
  EXPECT_EQ(GetObjectType(brush), OBJ_BRUSH);
  EXPECT_EQ(GetObjectType(pen), OBJ_PEN);
  EXPECT_EQ(GetObjectType(region), OBJ_REGION);
  EXPECT_EQ(GetObjectType(bitmap), OBJ_BITMAP);
  // Each of the four creations adds exactly one live object, and only one of them is a brush.
  EXPECT_EQ(liveObjects().total(), before.total() + 4);
  EXPECT_EQ(liveObjects()[ObjectKind::Brush], before[ObjectKind::Brush] + 1);
  for (const HGDIOBJ h : {HGDIOBJ(brush), HGDIOBJ(pen), HGDIOBJ(region), HGDIOBJ(bitmap)}) EXPECT_TRUE(DeleteObject(h));
  // After every object is deleted the counts must equal the snapshot again, kind by kind.
  EXPECT_EQ(liveObjects(), before);
}

// Even if the second brush takes the freed slot, its handle must differ, and the first handle must
// stay dead: no type, and a second delete fails.
TEST_F(ObjectsTest, DeletedHandleIsRefusedEvenWhenItsSlotIsReused) {
  const HBRUSH first = CreateSolidBrush(0);
  ASSERT_TRUE(DeleteObject(first));
  const HBRUSH second = CreateSolidBrush(0);
  EXPECT_NE(first, second);
  EXPECT_EQ(GetObjectType(first), 0u);
  EXPECT_FALSE(DeleteObject(first));
  EXPECT_TRUE(DeleteObject(second));
}

TEST_F(ObjectsTest, StockObjectsAreNeitherCountedNorDeleted) {
  const LiveObjects before = liveObjects();
  const HGDIOBJ white = GetStockObject(WHITE_BRUSH);
  EXPECT_EQ(GetObjectType(white), OBJ_BRUSH);
  EXPECT_EQ(GetObjectType(GetStockObject(NULL_PEN)), OBJ_PEN);
  EXPECT_EQ(GetObjectType(GetStockObject(SYSTEM_FONT)), OBJ_FONT);
  EXPECT_EQ(GetObjectType(GetStockObject(DEFAULT_PALETTE)), OBJ_PAL);
  // Deleting a stock object reports success but leaves it alive and uncounted.
  EXPECT_TRUE(DeleteObject(white));
  EXPECT_EQ(GetObjectType(white), OBJ_BRUSH);
  EXPECT_EQ(liveObjects(), before);
  // Stock index 9 is expected to give no object.
  EXPECT_EQ(GetStockObject(9), 0u);
}

TEST_F(ObjectsTest, SelectedBitmapCannotBeDeletedButSelectedBrushGoesWhenDeselected) {
  const HDC dc = CreateCompatibleDC(0);
  const HBITMAP bitmap = CreateBitmap(2, 2, 1, 32, nullptr);
  const HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
  // A bitmap still selected into a DC is refused outright.
  EXPECT_FALSE(DeleteObject(bitmap));

  const HBRUSH brush = CreateSolidBrush(RGB(0, 0, 255));
  const HGDIOBJ oldBrush = SelectObject(dc, brush);
  EXPECT_TRUE(DeleteObject(brush));
  EXPECT_EQ(GetObjectType(brush), OBJ_BRUSH) << "still selected, so still alive";
  EXPECT_TRUE(PatBlt(dc, 0, 0, 2, 2, PATCOPY));
  EXPECT_EQ(GetPixel(dc, 1, 1), RGB(0, 0, 255));
  SelectObject(dc, oldBrush);
  EXPECT_EQ(GetObjectType(brush), 0u);

  SelectObject(dc, oldBitmap);
  // Once the bitmap is deselected, the delete succeeds.
  EXPECT_TRUE(DeleteObject(bitmap));
  DeleteDC(dc);
}

TEST_F(ObjectsTest, GetObjectDescribesBitmapsBrushesAndPens) {
  const HBITMAP mono = CreateBitmap(17, 3, 1, 1, nullptr);
  BITMAP bm;
  ASSERT_EQ(GetObject(mono, sizeof bm, &bm), int(sizeof bm));
  EXPECT_EQ(bm.bmWidth, 17);
  EXPECT_EQ(bm.bmHeight, 3);
  EXPECT_EQ(bm.bmBitsPixel, 1);
  // 17 one-bit pixels need 3 bytes, rounded up to a whole WORD: 4 bytes a row.
  EXPECT_EQ(bm.bmWidthBytes, 4) << "rows are WORD-aligned";
  DeleteObject(mono);

  const HBRUSH hatch = CreateHatchBrush(HS_CROSS, RGB(9, 8, 7));
  LOGBRUSH lb;
  ASSERT_EQ(GetObject(hatch, sizeof lb, &lb), int(sizeof lb));
  EXPECT_EQ(lb.lbStyle, BS_HATCHED);
  EXPECT_EQ(lb.lbColor, RGB(9, 8, 7));
  // lbHatch is pointer-sized, so the hatch style is compared as uintptr_t.
  EXPECT_EQ(lb.lbHatch, std::uintptr_t(HS_CROSS));
  DeleteObject(hatch);

  const HPEN pen = CreatePen(PS_DOT, 3, RGB(1, 1, 1));
  LOGPEN lp;
  ASSERT_EQ(GetObject(pen, sizeof lp, &lp), int(sizeof lp));
  EXPECT_EQ(lp.lopnStyle, UINT(PS_DOT));
  EXPECT_EQ(lp.lopnWidth.x, 3);
  DeleteObject(pen);
}

TEST_F(ObjectsTest, RegionsCombine) {
  const HRGN a = CreateRectRgn(0, 0, 10, 10);
  const HRGN b = CreateRectRgn(5, 5, 15, 15);
  // out starts empty and is overwritten by each CombineRgn; a is [0,10) square and b is [5,15).
  const HRGN out = CreateRectRgn(0, 0, 0, 0);
  struct Case {
    int mode;
    int type;
    RECT box;
    POINT inside;
    POINT outside;
  };
  // RGN_OR is L-shaped, so (12,2) is inside the box but lies in neither square. RGN_DIFF keeps a's
  // full box but loses the overlap around (7,7), and RGN_XOR loses the overlap too.
  const Case cases[] = {
      {RGN_AND, SIMPLEREGION, {5, 5, 10, 10}, {7, 7}, {2, 2}},
      {RGN_OR, COMPLEXREGION, {0, 0, 15, 15}, {12, 12}, {12, 2}},
      {RGN_DIFF, COMPLEXREGION, {0, 0, 10, 10}, {2, 2}, {7, 7}},
      {RGN_XOR, COMPLEXREGION, {0, 0, 15, 15}, {12, 12}, {7, 7}},
  };
  for (const Case& c : cases) {
    // CombineRgn returns the kind of region it produced; only the plain intersection is a single
    // rectangle.
    EXPECT_EQ(CombineRgn(out, a, b, c.mode), c.type) << c.mode;
    RECT box;
    GetRgnBox(out, &box);
    EXPECT_EQ(box, c.box) << c.mode;
    EXPECT_TRUE(PtInRegion(out, c.inside.x, c.inside.y)) << c.mode;
    EXPECT_FALSE(PtInRegion(out, c.outside.x, c.outside.y)) << c.mode;
  }
  for (const HRGN r : {a, b, out}) DeleteObject(r);
}

}  // namespace
}  // namespace gdi_test
