// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/platform/gdi/GdiFixture.h"

namespace gdi_test {
namespace {

using DcTest = GdiTest;

// Returns the bitmap's bits per pixel, or -1 when GetObject fails on the handle.
int bitsPixelOf(HBITMAP bitmap) {
  BITMAP bm;
  return GetObject(bitmap, sizeof bm, &bm) ? bm.bmBitsPixel : -1;
}

TEST_F(DcTest, NewMemoryDcHoldsOneByOneMonochromeBitmapAndDefaultObjects) {
  const HDC dc = CreateCompatibleDC(0);
  EXPECT_EQ(GetObjectType(dc), OBJ_MEMDC);
  const HBITMAP initial = GetCurrentObject(dc, OBJ_BITMAP);
  BITMAP bm;
  ASSERT_TRUE(GetObject(initial, sizeof bm, &bm));
  EXPECT_EQ(bm.bmWidth, 1);
  EXPECT_EQ(bm.bmHeight, 1);
  EXPECT_EQ(bm.bmBitsPixel, 1);
  EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), GetStockObject(WHITE_BRUSH));
  EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), GetStockObject(BLACK_PEN));
  EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), GetStockObject(SYSTEM_FONT));
  EXPECT_EQ(GetTextColor(dc), RGB(0, 0, 0));
  EXPECT_EQ(GetBkColor(dc), RGB(255, 255, 255));
  EXPECT_EQ(GetBkMode(dc), OPAQUE);
  EXPECT_EQ(GetROP2(dc), R2_COPYPEN);
  EXPECT_TRUE(DeleteDC(dc));
  // After a successful delete the handle is gone, so deleting it again fails.
  EXPECT_FALSE(DeleteDC(dc));
}

TEST_F(DcTest, SelectObjectReturnsThePreviousObjectOfTheSameKind) {
  const HDC dc = CreateCompatibleDC(0);
  const HBRUSH a = CreateSolidBrush(1);
  const HBRUSH b = CreateSolidBrush(2);
  const HPEN pen = CreatePen(PS_SOLID, 1, 0);
  // Each kind of object has its own slot: selecting the pen leaves the brush slot alone, and each
  // call returns the previous occupant of its own kind.
  EXPECT_EQ(SelectObject(dc, a), GetStockObject(WHITE_BRUSH));
  EXPECT_EQ(SelectObject(dc, pen), GetStockObject(BLACK_PEN));
  EXPECT_EQ(SelectObject(dc, b), a);
  EXPECT_EQ(SelectObject(dc, GetStockObject(WHITE_BRUSH)), b);
  EXPECT_EQ(SelectObject(dc, GetStockObject(BLACK_PEN)), pen);
  // A null object or a null DC selects nothing and returns 0.
  EXPECT_EQ(SelectObject(dc, 0), 0u);
  EXPECT_EQ(SelectObject(0, a), 0u);
  for (const HGDIOBJ h : {HGDIOBJ(a), HGDIOBJ(b), HGDIOBJ(pen)}) DeleteObject(h);
  DeleteDC(dc);
}

// The format follows the bitmap currently in the DC, not the device it came from. A fresh memory
// DC holds the 1x1 monochrome bitmap, so it yields 1 bit, while the screen yields 32. A zero width
// yields a 1-bit bitmap even from the screen.
TEST_F(DcTest, CompatibleBitmapFollowsTheBitmapSelectedInTheDc) {
  const HDC screen = CreateScreenDC();
  const HDC mem = CreateCompatibleDC(screen);
  const HBITMAP fromMonoDc = CreateCompatibleBitmap(mem, 4, 4);
  const HBITMAP fromScreen = CreateCompatibleBitmap(screen, 4, 4);
  const HBITMAP empty = CreateCompatibleBitmap(screen, 0, 5);
  EXPECT_EQ(bitsPixelOf(fromMonoDc), 1);
  EXPECT_EQ(bitsPixelOf(fromScreen), 32);
  EXPECT_EQ(bitsPixelOf(empty), 1);
  // Once a 32-bit bitmap is selected, the same memory DC produces 32-bit bitmaps.
  const HGDIOBJ old = SelectObject(mem, fromScreen);
  const HBITMAP fromColourDc = CreateCompatibleBitmap(mem, 4, 4);
  EXPECT_EQ(bitsPixelOf(fromColourDc), 32);
  SelectObject(mem, old);
  for (const HGDIOBJ h : {fromMonoDc, fromScreen, empty, fromColourDc}) DeleteObject(h);
  DeleteDC(mem);
  ReleaseScreenDC(screen);
}

TEST_F(DcTest, BitmapSelectsIntoOneDcAtATime) {
  const HDC a = CreateCompatibleDC(0);
  const HDC b = CreateCompatibleDC(0);
  const HBITMAP bitmap = CreateBitmap(2, 2, 1, 32, nullptr);
  const HGDIOBJ old = SelectObject(a, bitmap);
  EXPECT_NE(old, 0u);
  // The bitmap is still selected in a, so b cannot take it and gets 0. After a gives it back, b
  // can select it.
  EXPECT_EQ(SelectObject(b, bitmap), 0u);
  SelectObject(a, old);
  const HGDIOBJ oldB = SelectObject(b, bitmap);
  EXPECT_NE(oldB, 0u);
  SelectObject(b, oldB);
  DeleteObject(bitmap);
  DeleteDC(a);
  DeleteDC(b);
}

TEST_F(DcTest, ScreenDeviceCapsAreSettable) {
  const HDC screen = CreateScreenDC();
  EXPECT_EQ(GetObjectType(screen), OBJ_DC);
  // The default screen is 32-bit at 96 dpi, has no palette and measures 1024 x 768.
  EXPECT_EQ(GetDeviceCaps(screen, BITSPIXEL), 32);
  EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSY), 96);
  EXPECT_EQ(GetDeviceCaps(screen, RASTERCAPS) & RC_PALETTE, 0);
  EXPECT_EQ(GetDeviceCaps(screen, HORZRES), 1024);
  EXPECT_EQ(GetDeviceCaps(screen, VERTRES), 768);
  ReleaseScreenDC(screen);

  // The caps are global to the screen device and are inherited by a memory DC made from a screen
  // DC. They are restored at the end so later tests see true colour again.
  ScreenDevice::setCaps(DeviceCaps::palette256());
  const HDC palette = CreateScreenDC();
  const HDC mem = CreateCompatibleDC(palette);
  EXPECT_NE(GetDeviceCaps(mem, RASTERCAPS) & RC_PALETTE, 0);
  EXPECT_EQ(GetDeviceCaps(mem, SIZEPALETTE), 256);
  DeleteDC(mem);
  ReleaseScreenDC(palette);
  ScreenDevice::setCaps(DeviceCaps::trueColor());
}

TEST_F(DcTest, ViewportOriginShiftsDrawing) {
  MemorySurface s(6, 6);
  POINT previous{-1, -1};
  EXPECT_TRUE(SetViewportOrgEx(s.dc(), 2, 3, &previous));
  EXPECT_EQ(previous, (POINT{0, 0}));
  POINT now;
  GetViewportOrgEx(s.dc(), &now);
  EXPECT_EQ(now, (POINT{2, 3}));
  // Logical (0, 0) maps to device (2, 3), so this pixel shows up there once the origin is reset.
  EXPECT_NE(SetPixel(s.dc(), 0, 0, RGB(255, 0, 0)), CLR_INVALID);
  SetViewportOrgEx(s.dc(), 0, 0, nullptr);
  EXPECT_EQ(GetPixel(s.dc(), 2, 3), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(s.dc(), 0, 0), RGB(0, 0, 0));
}

TEST_F(DcTest, PixelsOutsideTheSurfaceOrWithoutADcAreInvalid) {
  MemorySurface s(3, 3);
  // Valid coordinates run from 0 to width - 1, so x = 3 on a 3-wide surface is outside.
  EXPECT_EQ(GetPixel(s.dc(), 3, 0), CLR_INVALID);
  EXPECT_EQ(GetPixel(s.dc(), -1, 0), CLR_INVALID);
  EXPECT_EQ(SetPixel(s.dc(), 0, 3, 0), CLR_INVALID);
  EXPECT_EQ(GetPixel(0, 0, 0), CLR_INVALID);
  EXPECT_EQ(SetPixel(0, 0, 0, 0), CLR_INVALID);
  // On success SetPixel returns the colour it set.
  EXPECT_EQ(SetPixel(s.dc(), 1, 1, RGB(10, 20, 30)), RGB(10, 20, 30));
  EXPECT_EQ(GetPixel(s.dc(), 1, 1), RGB(10, 20, 30));
}

}  // namespace
}  // namespace gdi_test
