// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/menuctl/draw/DrawFixture.h"
#include "tests/support/GoldenImage.h"

#include <array>
#include <string>

namespace draw_test {
namespace {

using MemDCImage = DrawTest;

// Colours are laid out as 0x00BBGGRR, so red sits in the low byte and blue in the high one, as the
// channels lambda further down also assumes.
constexpr LONG kGrey = 0x808080;
constexpr LONG kRed = 0x0000FF;
constexpr LONG kGreen = 0x00FF00;

// An 8x8 image: magenta background with a black 4x4 glyph at (2, 2) and one red pixel at (6, 6).
void drawGlyph(cMemDC& dc) {
  dc.Init(8, 8, 0, 0);
  dc.Cls(kMagenta);
  // Right and bottom are exclusive, so the glyph covers x and y 2 to 5, which inGlyph mirrors; the
  // red pixel at (6, 6) lies just outside it.
  dc.FillRect(2, 2, 6, 6, kBlack);
  dc.SetPixel(6, 6, kRed);
}

bool inGlyph(LONG x, LONG y) { return x >= 2 && x < 6 && y >= 2 && y < 6; }

TEST_F(MemDCImage, TransBltLeavesTheDestinationWhereTheSourceHasTheKey) {
  cMemDC source, dest;
  drawGlyph(source);
  dest.Init(8, 8, 0, 0);
  dest.Cls(kBlue);
  // The whole 8x8 source lands at the destination origin with magenta as the key: magenta source
  // pixels leave the blue destination showing, all others are copied.
  source.TransBlt(dest.hDC(), 0, 0, 8, 8, 0, 0, kMagenta);
  for (LONG y = 0; y < 8; ++y)
    for (LONG x = 0; x < 8; ++x) {
      // For example (0, 0) is magenta in the source and so stays blue, (3, 3) is glyph and turns
      // black, and (6, 6) takes the red pixel.
      const LONG expected = inGlyph(x, y) ? kBlack : (x == 6 && y == 6) ? kRed : kBlue;
      EXPECT_EQ(dest.GetPixel(x, y), expected) << x << "," << y;
    }
  const auto img = gdi::dcImage(dest.hDC());
  EXPECT_TRUE(test_support::matchesGolden(*img, "draw/transparent_copy"));
}

TEST_F(MemDCImage, TransBltWithAnAbsentKeyIsAnOpaqueCopy) {
  cMemDC source, dest;
  drawGlyph(source);
  dest.Init(8, 8, 0, 0);
  dest.Cls(kBlue);
  // Green occurs nowhere in the source, so no pixel is keyed out and even the magenta background
  // is copied across.
  source.TransBlt(dest.hDC(), 0, 0, 8, 8, 0, 0, kGreen);
  for (LONG y = 0; y < 8; ++y)
    for (LONG x = 0; x < 8; ++x) EXPECT_EQ(dest.GetPixel(x, y), source.GetPixel(x, y)) << x << "," << y;
}

TEST_F(MemDCImage, TransBltOfAMonochromeSourceUsesItsOwnColours) {
  const HDC monoDc = gdi::CreateCompatibleDC(0);
  const HBITMAP mono = gdi::CreateBitmap(2, 1, 1, 1, nullptr);
  const HGDIOBJ old = gdi::SelectObject(monoDc, mono);
  // White lands as a 1 bit, so pixel 1 is set and pixel 0 stays a 0 bit.
  gdi::SetPixel(monoDc, 1, 0, 0xFFFFFF);
  gdi::SetTextColor(monoDc, kRed);       // 0 bits
  gdi::SetBkColor(monoDc, kMagenta);     // 1 bits: the key
  cMemDC dest;
  dest.Init(2, 1, 0, 0);
  dest.Cls(kBlue);
  cMemDC wrapper;
  // The fourth Init argument hands the wrapper the caller's DC with its 1-bit bitmap instead of a
  // surface of its own.
  wrapper.Init(2, 1, 0, monoDc);
  // Pixel 0 is a 0 bit and comes out red; pixel 1 is a 1 bit, comes out magenta, matches the key,
  // and so leaves the blue destination in place.
  wrapper.TransBlt(dest.hDC(), 0, 0, 2, 1, 0, 0, kMagenta);
  EXPECT_EQ(dest.GetPixel(0, 0), kRed);
  EXPECT_EQ(dest.GetPixel(1, 0), kBlue);
  // The wrapper is destroyed first; the caller then restores the old bitmap and deletes bitmap and
  // DC itself, so the fixture finds the object counts unchanged.
  wrapper.Destroy();
  gdi::SelectObject(monoDc, old);
  gdi::DeleteObject(mono);
  gdi::DeleteDC(monoDc);
}

// The embossed look: glyph pixels in the shadow colour, pixels one right and one down of glyph pixels
// that are not glyph pixels themselves in the highlight colour, everything else the destination.
void expectEmbossed(const cMemDC& dest, LONG highlight, LONG shadow, LONG background) {
  for (LONG y = 0; y < 8; ++y)
    for (LONG x = 0; x < 8; ++x) {
      // Trace: (6, 6) is outside the glyph but (5, 5) is inside, so it expects highlight; (6, 2)
      // has (5, 1) outside the glyph, so it expects background.
      LONG expected = background;
      if (inGlyph(x, y)) expected = shadow;
      else if (inGlyph(x - 1, y - 1)) expected = highlight;
      EXPECT_EQ(dest.GetPixel(x, y), expected) << x << "," << y;
    }
}

TEST_F(MemDCImage, DisabledBltEmbossesTheDarkPixels) {
  cMemDC source, dest;
  drawGlyph(source);
  // The red pixel is turned into the key so only the black glyph is left to emboss.
  source.SetPixel(6, 6, kMagenta);
  dest.Init(8, 8, 0, 0);
  dest.Cls(kBlue);
  // Magenta is the key, white the highlight and grey the shadow.
  source.DisabledBlt(dest.hDC(), 0, 0, 8, 8, 0, 0, kMagenta, kWhite, kGrey);
  expectEmbossed(dest, kWhite, kGrey, kBlue);
  const auto img = gdi::dcImage(dest.hDC());
  EXPECT_TRUE(test_support::matchesGolden(*img, "draw/embossed_copy"));
}

TEST_F(MemDCImage, DisabledBltPicksAnInternalKeyUnlikeItsColours) {
  struct Case {
    LONG highlight;
    LONG shadow;
  };
  // Black as highlight makes red the key; black and red make it blue. Both must still paint.
  for (const Case c : {Case{kBlack, kGrey}, Case{kBlack, kRed}, Case{kWhite, kBlack}}) {
    cMemDC source, dest;
    drawGlyph(source);
    source.SetPixel(6, 6, kMagenta);
    dest.Init(8, 8, 0, 0);
    // Green is the background here so that none of the cases' highlight or shadow colours can pass
    // for untouched destination.
    dest.Cls(kGreen);
    source.DisabledBlt(dest.hDC(), 0, 0, 8, 8, 0, 0, kMagenta, c.highlight, c.shadow);
    expectEmbossed(dest, c.highlight, c.shadow, kGreen);
  }
}

TEST_F(MemDCImage, DisabledBltWithWhiteKeyTreatsWhitePixelsAsLight) {
  cMemDC source, dest;
  source.Init(8, 8, 0, 0);
  source.Cls(kWhite);
  source.FillRect(2, 2, 6, 6, kBlack);
  dest.Init(8, 8, 0, 0);
  dest.Cls(kBlue);
  // White is both the key and the highlight; the white source background must still count as
  // transparent, so blue shows everywhere but the glyph and its highlight edge.
  source.DisabledBlt(dest.hDC(), 0, 0, 8, 8, 0, 0, kWhite, kWhite, kGrey);
  expectEmbossed(dest, kWhite, kGrey, kBlue);
}

TEST_F(MemDCImage, CopiesApplyTheirDefaults) {
  cMemDC source, dest;
  dest.Init(6, 6, 0, 0);
  dest.Cls(kBlack);
  // The source gets dest as its parent DC, which the copies below use when given no DC of their
  // own.
  source.Init(4, 4, dest.hDC(), 0);
  source.Cls(kRed);
  // The 4x4 red surface lands at (1, 1) to (4, 4), so (5, 5) and (0, 0) stay black.
  source.BitBlt(0, 1, 1, 0, 0, 0, 0, gdi::SRCCOPY);  // to the parent, the whole surface
  EXPECT_EQ(dest.GetPixel(1, 1), kRed);
  EXPECT_EQ(dest.GetPixel(4, 4), kRed);
  EXPECT_EQ(dest.GetPixel(5, 5), kBlack);
  EXPECT_EQ(dest.GetPixel(0, 0), kBlack);

  dest.FillRect(0, 0, 2, 2, kBlue);
  // The parent's blue (0, 0) is pulled back into the source; parent (3, 3) still holds red from
  // the first copy, so source (3, 3) reads red.
  source.LoadBlt(0, 0, 0, 0, 0, 0, 0, gdi::SRCCOPY);  // from the parent
  EXPECT_EQ(source.GetPixel(0, 0), kBlue);
  EXPECT_EQ(source.GetPixel(3, 3), kRed);

  dest.Cls(kBlack);
  // The 4x4 source is stretched to 6x6 on the parent: source (0, 0), blue by now, maps to (0, 0),
  // and source (3, 3), red, maps to (5, 5).
  source.StretchBlt(0, 0, 0, 6, 6, 0, 0, 0, 0, gdi::SRCCOPY);
  EXPECT_EQ(dest.GetPixel(5, 5), kRed);
  EXPECT_EQ(dest.GetPixel(0, 0), kBlue);
}

TEST_F(MemDCImage, PaintBitmapCopiesAndLeavesTheBitmapToTheCaller) {
  const HBITMAP bitmap = gdi::CreateBitmap(2, 2, 1, 32, nullptr);
  cMemDC dc;
  dc.Init(4, 4, 0, 0);
  dc.Cls(kBlue);
  // A new 32-bit bitmap created without bits reads as black, so the 2x2 block at (1, 1) turns
  // black and the rest stays blue.
  dc.PaintBitmap(bitmap, 1, 1, 2, 2, 0, 0, gdi::SRCCOPY, kNoColor);
  EXPECT_EQ(dc.GetPixel(1, 1), kBlack);
  EXPECT_EQ(dc.GetPixel(0, 0), kBlue);
  EXPECT_EQ(gdi::GetObjectType(bitmap), gdi::OBJ_BITMAP);
  gdi::DeleteObject(bitmap);
}

TEST_F(MemDCImage, PaintPictureCreatesTheSurfaceAtThePictureSize) {
  cMemDC source;
  source.Init(24, 16, 0, 0);
  source.Cls(kRed);
  std::shared_ptr<StdPicture> picture;
  // Image turns the 24x16 surface into a bitmap picture that the second surface then paints.
  ASSERT_EQ(source.Image(picture), kOk);
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->Type(), ole::PICTYPE_BITMAP);
  cMemDC dc;
  // The target was never initialised, so painting creates its surface at the picture's own size.
  dc.PaintPicture(picture);
  EXPECT_TRUE(dc.IsCreated());
  EXPECT_EQ(dc.Width(), 24);
  EXPECT_EQ(dc.Height(), 16);
  EXPECT_EQ(dc.GetPixel(23, 15), kRed);
}

TEST_F(MemDCImage, PaintPictureScalesIconsAndKeepsMaskedPixels) {
  cMemDC art;
  art.Init(2, 2, 0, 0);
  art.Cls(kMagenta);
  art.SetPixel(1, 1, kRed);
  std::shared_ptr<StdPicture> icon;
  // Magenta marks the transparent pixels of the icon, leaving only the red pixel at (1, 1) opaque.
  ASSERT_EQ(art.ExtractIcon(kMagenta, icon), kOk);
  ASSERT_TRUE(icon);
  EXPECT_EQ(icon->Type(), ole::PICTYPE_ICON);
  cMemDC dc;
  dc.Init(4, 4, 0, 0);
  dc.Cls(kBlue);
  // The 2x2 icon is scaled to 4x4, so each icon pixel covers a 2x2 block: (0, 0) and (1, 1) come
  // from the transparent pixel, (2, 2) and (3, 3) from the red one.
  dc.PaintPicture(icon, 0, 0, 4, 4, 0, 0, gdi::SRCCOPY, kNoColor);
  EXPECT_EQ(dc.GetPixel(0, 0), kBlue) << "magenta pixels of the icon are transparent";
  EXPECT_EQ(dc.GetPixel(1, 1), kBlue);
  EXPECT_EQ(dc.GetPixel(2, 2), kRed);
  EXPECT_EQ(dc.GetPixel(3, 3), kRed);
}

TEST_F(MemDCImage, OldStyleMetafileIsPlayedThroughATemporaryEnhancedOne) {
  const HDC recording = gdi::CreateMetaFile(nullptr);
  const HBRUSH red = gdi::CreateSolidBrush(kRed);
  const RECT r{0, 0, 10, 10};
  gdi::FillRect(recording, &r, red);
  gdi::DeleteObject(red);
  ole::PICTDESC desc;
  desc.picType = ole::PICTYPE_METAFILE;
  desc.hmeta = gdi::CloseMetaFile(recording);
  // Extents are in HIMETRIC, hundredths of a millimetre, converted from the 10-pixel recording.
  desc.xExt = ole::pixelsToHimetric(10);
  desc.yExt = ole::pixelsToHimetric(10);
  std::shared_ptr<StdPicture> picture;
  ASSERT_EQ(ole::OleCreatePictureIndirect(&desc, true, &picture), ole::S_OK);
  cMemDC dc;
  dc.Init(20, 20, 0, 0);
  // The snapshot is taken after Init, so only objects made by PaintPicture and not released would
  // change the count.
  const gdi::LiveObjects before = gdi::liveObjects();
  // The 10x10 recording is played into a 20x20 box, so its red fill reaches (19, 19).
  dc.PaintPicture(picture, 0, 0, 20, 20);
  EXPECT_EQ(gdi::liveObjects(), before) << "the temporary enhanced metafile is gone";
  EXPECT_EQ(dc.GetPixel(19, 19), kRed);
}

TEST_F(MemDCImage, PaintDisabledPictureEmbossesAMetafile) {
  // The frame is eight pixels square in HIMETRIC, so the recorded 2 to 6 glyph maps onto the same
  // 8x8 pattern the bitmap tests check.
  const RECT frame{0, 0, ole::pixelsToHimetric(8), ole::pixelsToHimetric(8)};
  const HDC recording = gdi::CreateEnhMetaFile(0, nullptr, &frame, nullptr);
  const HBRUSH black = HBRUSH(gdi::GetStockObject(gdi::BLACK_BRUSH));
  const RECT glyph{2, 2, 6, 6};
  gdi::FillRect(recording, &glyph, black);
  ole::PICTDESC desc;
  desc.picType = ole::PICTYPE_ENHMETAFILE;
  desc.hemf = gdi::CloseEnhMetaFile(recording);
  std::shared_ptr<StdPicture> picture;
  ASSERT_EQ(ole::OleCreatePictureIndirect(&desc, true, &picture), ole::S_OK);
  cMemDC dc;
  dc.Init(8, 8, 0, 0);
  dc.Cls(kBlue);
  // The metafile is embossed with the same key, highlight and shadow as
  // DisabledBltEmbossesTheDarkPixels and must give the same image.
  dc.PaintDisabledPicture(picture, 0, 0, 0, 0, 0, 0, kMagenta, kWhite, kGrey);
  expectEmbossed(dc, kWhite, kGrey, kBlue);
  const auto img = gdi::dcImage(dc.hDC());
  EXPECT_TRUE(test_support::matchesGolden(*img, "draw/disabled_metafile"));
}

TEST_F(MemDCImage, PictureConversions) {
  std::shared_ptr<StdPicture> none;
  // A zero icon handle is not an error; it just yields no picture.
  EXPECT_EQ(cMemDC::IconToPicture(0, none), kOk);
  EXPECT_EQ(none, nullptr);
  cMemDC notCreated;
  std::shared_ptr<StdPicture> image;
  EXPECT_EQ(notCreated.Image(image), kOk);
  EXPECT_EQ(image, nullptr);
  EXPECT_EQ(notCreated.ExtractIcon(kMagenta, image), kOk);
  EXPECT_EQ(image, nullptr);
  const HBITMAP bitmap = gdi::CreateBitmap(96, 1, 1, 32, nullptr);
  std::shared_ptr<StdPicture> owned;
  // The zero second argument leaves the bitmap to the picture, which the check after reset
  // confirms by finding it deleted.
  ASSERT_EQ(cMemDC::BitmapToPicture(bitmap, 0, owned), kOk);
  EXPECT_EQ(owned->Width(), 2540) << "96 pixels are 2540 HIMETRIC";
  owned.reset();
  EXPECT_EQ(gdi::GetObjectType(bitmap), 0u) << "the picture owned the bitmap";
}

TEST_F(MemDCImage, MenuItemSceneMatchesGolden) {
  cMemDC dc;
  dc.Init(220, 24, 0, 0);
  dc.setFont(makeFont("宋体", 9));
  // False gives a horizontal gradient, from the first colour at the left to the second at the
  // right.
  dc.FillGradient(0, 0, 220, 24, 0xF0E0D0, 0xC08060, false);
  dc.FrameRect(1, 1, 219, 23, 0x6A240A);  // the highlight's outline; the gradient stays inside it
  dc.DrawLine(28, 3, 28, 21, 0x808080);
  dc.setBackStyle(gdi::TRANSPARENT);
  dc.setForeColor(kBlack);
  // DrawText takes the rectangle by reference, so the coordinates live in variables rather than
  // literals.
  LONG l = 34, t = 0, r = 216, b = 24;
  dc.DrawText("打开听力文件...(&A)", l, t, r, b, gdi::DT_SINGLELINE | gdi::DT_VCENTER);
  LONG l2 = 34, t2 = 0, r2 = 210, b2 = 24;
  dc.DrawText("Ctrl+O", l2, t2, r2, b2, gdi::DT_SINGLELINE | gdi::DT_VCENTER | gdi::DT_RIGHT);
  cMemDC icon;
  drawGlyph(icon);
  // The 8x8 glyph is keyed onto the scene at (10, 8), over the gradient.
  icon.TransBlt(dc.hDC(), 10, 8, 8, 8, 0, 0, kMagenta);
  // The gradient shows inside the outline, from the first colour on the left to the second on the right.
  const auto channels = [](LONG c) { return std::array<int, 3>{int(c & 0xFF), int((c >> 8) & 0xFF), int(c >> 16)}; };
  // Samples sit at x = 2 and x = 217, just inside the one-pixel outline at x = 1 and x = 218.
  const auto left = channels(dc.GetPixel(2, 12)), right = channels(dc.GetPixel(217, 12));
  const auto first = channels(0xF0E0D0), second = channels(0xC08060);
  // Every channel of the first colour is above the second (D0 > 60, E0 > 80, F0 > C0), so each
  // must fall from left to right.
  for (int i = 0; i < 3; ++i) {
    EXPECT_LE(left[i], first[i]);
    EXPECT_GT(left[i], right[i]) << "channel " << i;
    EXPECT_GE(right[i], second[i]);
  }
  EXPECT_EQ(dc.GetPixel(1, 12), LONG(0x6A240A)) << "the outline";
  const auto img = gdi::dcImage(dc.hDC());
  EXPECT_TRUE(test_support::matchesGolden(*img, "draw/menu_item"));
}

}  // namespace
}  // namespace draw_test
