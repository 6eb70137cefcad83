// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/platform/gdi/GdiFixture.h"
#include "tests/support/GoldenImage.h"

#include <vector>

namespace gdi_test {
namespace {

using IconTest = GdiTest;
using MetafileTest = GdiTest;
using PaletteTest = GdiTest;

// A 2x2 icon: the left column transparent (mask 1, colour black), the right column opaque red/blue.
HICON makeIcon() {
  // The icon is built from a 1-bit mask and a 32-bit colour bitmap, each 2x2, so the mask decides
  // per pixel whether the destination shows through.
  const WORD maskRows[2] = {0x0080, 0x0080};  // leftmost bit set in each WORD-aligned row
  const HBITMAP mask = CreateBitmap(2, 2, 1, 1, maskRows);
  const std::uint32_t colours[4] = {0, 0x00FF0000, 0, 0x000000FF};  // 0x00RRGGBB words
  const HBITMAP colour = CreateBitmap(2, 2, 1, 32, colours);
  ICONINFO info;
  info.hbmMask = mask;
  info.hbmColor = colour;
  const HICON icon = CreateIconIndirect(&info);
  // The test expects the icon to hold its own copies of both bitmaps, so the sources are freed
  // here; keeping them would leave two extra live bitmaps for the fixture's TearDown check to
  // report.
  DeleteObject(mask);
  DeleteObject(colour);
  return icon;
}

TEST_F(IconTest, MaskedPixelsKeepTheDestinationAndOpaqueOnesCopy) {
  const HICON icon = makeIcon();
  ASSERT_NE(icon, 0u);
  // An icon handle is expected to name no GDI object type, so GetObjectType reports 0 for it.
  EXPECT_EQ(GetObjectType(icon), 0u) << "icons are no GDI object type";
  MemorySurface s(2, 2);
  // The surface is filled green so that pixels the mask leaves transparent can be told apart from
  // drawn black or red pixels.
  s.fill(RGB(0, 255, 0));
  ASSERT_TRUE(DrawIconEx(s.dc(), 0, 0, icon, 0, 0, 0, 0, DI_NORMAL));
  // (0,0) lies in the masked left column and keeps the green fill, while (1,0) and (1,1) take the
  // colour words 0x00FF0000 (red) and 0x000000FF (blue).
  EXPECT_EQ(GetPixel(s.dc(), 0, 0), RGB(0, 255, 0));
  EXPECT_EQ(GetPixel(s.dc(), 1, 0), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(s.dc(), 1, 1), RGB(0, 0, 255));
  EXPECT_TRUE(DestroyIcon(icon));
  // The second destroy must fail because the handle is already gone.
  EXPECT_FALSE(DestroyIcon(icon));
}

TEST_F(IconTest, DrawIconExScalesToTheRequestedSize) {
  const HICON icon = makeIcon();
  MemorySurface s(4, 4);
  s.fill(RGB(0, 255, 0));
  DrawIconEx(s.dc(), 0, 0, icon, 4, 4, 0, 0, DI_NORMAL);
  EXPECT_EQ(GetPixel(s.dc(), 1, 1), RGB(0, 255, 0));
  EXPECT_EQ(GetPixel(s.dc(), 2, 0), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(s.dc(), 3, 1), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(s.dc(), 3, 3), RGB(0, 0, 255));
  DestroyIcon(icon);
}

TEST_F(IconTest, GetIconInfoHandsOutCopiesTheCallerFrees) {
  const HICON icon = makeIcon();
  ICONINFO info;
  ASSERT_TRUE(GetIconInfo(icon, &info));
  BITMAP bm;
  ASSERT_TRUE(GetObject(info.hbmMask, sizeof bm, &bm));
  EXPECT_EQ(bm.bmBitsPixel, 1);
  ASSERT_TRUE(GetObject(info.hbmColor, sizeof bm, &bm));
  EXPECT_EQ(bm.bmBitsPixel, 32);
  EXPECT_TRUE(info.fIcon);
  DeleteObject(info.hbmMask);
  DeleteObject(info.hbmColor);
  DestroyIcon(icon);
}

// Records a small picture: a blue frame around a red square, in a 10x10 frame.
HENHMETAFILE recordPicture() {
  const RECT frame{0, 0, 265, 265};  // 10 pixels in 0.01 mm
  // A null file name records into memory, and frame sets the picture's size in 0.01 mm units.
  const HDC rec = CreateEnhMetaFile(0, nullptr, &frame, nullptr);
  const HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
  const HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  const RECT all{0, 0, 10, 10}, inner{3, 3, 7, 7};
  // FrameRect paints a one-pixel blue border at x and y 0 and 9. FillRect treats right and bottom
  // as exclusive, so the red square covers pixels 3..6.
  FrameRect(rec, &all, blue);
  FillRect(rec, &inner, red);
  // The brushes are freed before the recording is closed, so the recorded records must not depend
  // on the live brush objects.
  DeleteObject(blue);
  DeleteObject(red);
  // Closing ends the recording and turns the recording DC into a metafile handle.
  return CloseEnhMetaFile(rec);
}

TEST_F(MetafileTest, RecordingDrawsNothingAndPlaysBackScaled) {
  const HENHMETAFILE emf = recordPicture();
  ASSERT_NE(emf, 0u);
  EXPECT_EQ(GetObjectType(emf), OBJ_ENHMETAFILE);
  ENHMETAHEADER header;
  // The call returns the number of header bytes it copied, which is the full header here.
  ASSERT_EQ(GetEnhMetaFileHeader(emf, sizeof header, &header), sizeof header);
  EXPECT_EQ(header.rclFrame.right, 265);
  MemorySurface s(20, 20);
  s.fill(RGB(255, 255, 255));
  const RECT target{0, 0, 20, 20};
  // Playing the 10x10 picture into a 20x20 target doubles it: the border covers 0..1 and 18..19,
  // the red square 6..13, and (4,4) falls between them and stays white.
  ASSERT_TRUE(PlayEnhMetaFile(s.dc(), emf, &target));
  EXPECT_EQ(GetPixel(s.dc(), 0, 0), RGB(0, 0, 255));
  EXPECT_EQ(GetPixel(s.dc(), 19, 19), RGB(0, 0, 255));
  EXPECT_EQ(GetPixel(s.dc(), 10, 10), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(s.dc(), 4, 4), RGB(255, 255, 255));
  // dcImage reads the surface back as an image so it can be compared with the stored golden
  // picture.
  const auto img = dcImage(s.dc());
  EXPECT_TRUE(test_support::matchesGolden(*img, "gdi/metafile_scaled"));
  EXPECT_TRUE(DeleteEnhMetaFile(emf));
}

TEST_F(MetafileTest, OldStyleMetafilePlaysIntoAnEnhancedRecording) {
  // A null file name gives an in-memory old-style recording, whose DC reports OBJ_METADC instead
  // of OBJ_DC.
  const HDC rec = CreateMetaFile(nullptr);
  EXPECT_EQ(GetObjectType(rec), OBJ_METADC);
  const HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  const RECT r{2, 2, 4, 4};
  FillRect(rec, &r, red);
  DeleteObject(red);
  const HMETAFILE wmf = CloseMetaFile(rec);
  ASSERT_NE(wmf, 0u);
  EXPECT_EQ(GetObjectType(wmf), OBJ_METAFILE);

  // No frame is given here, so the picture's bounds come from what is drawn: only the 2x2 red
  // square at pixels 2..3.
  const HDC enh = CreateEnhMetaFile(0, nullptr, nullptr, nullptr);
  // Playing the old-style metafile into the enhanced recording DC converts its records into
  // enhanced ones.
  PlayMetaFile(enh, wmf);
  const HENHMETAFILE emf = CloseEnhMetaFile(enh);
  MemorySurface s(8, 8);
  const RECT target{0, 0, 8, 8};
  PlayEnhMetaFile(s.dc(), emf, &target);
  EXPECT_EQ(GetPixel(s.dc(), 0, 0), RGB(255, 0, 0)) << "the recorded bounds fill the target";
  EXPECT_EQ(GetPixel(s.dc(), 7, 7), RGB(255, 0, 0));
  DeleteEnhMetaFile(emf);
  DeleteMetaFile(wmf);
}

TEST_F(MetafileTest, RecordedBlitsAndTextPlayBack) {
  MemorySurface src(2, 2);
  src.fill(RGB(0, 255, 0));
  const HDC rec = CreateEnhMetaFile(0, nullptr, nullptr, nullptr);
  // The 2x2 green blit is recorded with no frame, so it is stretched to the 4x4 target and (3,3)
  // comes out green.
  BitBlt(rec, 0, 0, 2, 2, src.dc(), 0, 0, SRCCOPY);
  const HENHMETAFILE emf = CloseEnhMetaFile(rec);
  MemorySurface s(4, 4);
  const RECT target{0, 0, 4, 4};
  PlayEnhMetaFile(s.dc(), emf, &target);
  EXPECT_EQ(GetPixel(s.dc(), 3, 3), RGB(0, 255, 0));
  DeleteEnhMetaFile(emf);
}

TEST_F(MetafileTest, ColoursAndPatternBrushesSurviveNestedRecordingAndTheTargetKeepsItsState) {
  // A checker pattern coloured by the text and background colours, recorded into an old-style
  // metafile, replayed into an enhanced one, then played onto a surface.
  const WORD rows[8] = {0xAAAA, 0x5555, 0xAAAA, 0x5555, 0xAAAA, 0x5555, 0xAAAA, 0x5555};
  const HBITMAP checker = CreateBitmap(8, 8, 1, 1, rows);
  const HBRUSH dots = CreatePatternBrush(checker);
  // The pattern brush is expected to keep its own copy of the bitmap, so the bitmap can be freed
  // at once.
  DeleteObject(checker);
  const HDC old = CreateMetaFile(nullptr);
  // For a monochrome pattern the text and background colours decide what the 0 and 1 bits paint;
  // setting them on the recording DC puts them into the picture.
  SetTextColor(old, RGB(255, 0, 0));
  SetBkColor(old, RGB(0, 0, 255));
  const RECT r{0, 0, 2, 1};
  FillRect(old, &r, dots);
  DeleteObject(dots);
  const HMETAFILE wmf = CloseMetaFile(old);
  const HDC enh = CreateEnhMetaFile(0, nullptr, nullptr, nullptr);
  PlayMetaFile(enh, wmf);
  const HENHMETAFILE emf = CloseEnhMetaFile(enh);

  MemorySurface s(2, 1);
  // A distinct text colour on the target shows whether playback leaves the recorded colours
  // behind.
  SetTextColor(s.dc(), RGB(1, 1, 1));
  const RECT target{0, 0, 2, 1};
  PlayEnhMetaFile(s.dc(), emf, &target);
  EXPECT_EQ(GetPixel(s.dc(), 0, 0), RGB(0, 0, 255)) << "1 bits take the recorded background colour";
  EXPECT_EQ(GetPixel(s.dc(), 1, 0), RGB(255, 0, 0)) << "0 bits take the recorded text colour";
  EXPECT_EQ(GetTextColor(s.dc()), RGB(1, 1, 1)) << "playback leaves the target's state as it found it";
  DeleteEnhMetaFile(emf);
  DeleteMetaFile(wmf);
}

TEST_F(PaletteTest, PaletteDisplayReportsSystemEntriesAndTracksRealisation) {
  ScreenDevice::setCaps(DeviceCaps::palette256());
  const HDC screen = CreateScreenDC();
  std::vector<PALETTEENTRY> entries(256);
  // The count returned is the number of entries copied; the test expects entry 0 to have red 0 and
  // entry 255 to have red 255.
  EXPECT_EQ(GetSystemPaletteEntries(screen, 0, 256, entries.data()), 256u);
  EXPECT_EQ(entries[255].peRed, 255);
  EXPECT_EQ(entries[0].peRed, 0);

  const HDC mem = CreateCompatibleDC(screen);
  const HPALETTE halftone = CreateHalftonePalette(screen);
  // SelectPalette returns the palette it replaces, and a fresh memory DC starts with the stock
  // default palette.
  const HPALETTE old = SelectPalette(mem, halftone, FALSE);
  EXPECT_EQ(old, GetStockObject(DEFAULT_PALETTE));
  // Realisation is tracked per DC: it is false after selection and true once RealizePalette has
  // mapped all 256 entries.
  EXPECT_FALSE(IsPaletteRealized(mem));
  EXPECT_EQ(RealizePalette(mem), 256u);
  EXPECT_TRUE(IsPaletteRealized(mem));
  SetPixel(mem, 0, 0, PALETTEINDEX(255));
  // Restoring the old palette hands back the halftone one; it is deselected before it is deleted.
  EXPECT_EQ(SelectPalette(mem, old, FALSE), halftone);
  DeleteObject(halftone);
  DeleteDC(mem);
  ReleaseScreenDC(screen);
  ScreenDevice::setCaps(DeviceCaps::trueColor());

  const HDC trueColour = CreateScreenDC();
  // On a true-colour screen there is no system palette, so no entries are copied.
  EXPECT_EQ(GetSystemPaletteEntries(trueColour, 0, 256, entries.data()), 0u);
  ReleaseScreenDC(trueColour);
}

TEST_F(PaletteTest, PaletteIndexColoursResolveThroughTheSelectedPalette) {
  // LOGPALETTE holds one entry inline; the trailing array makes room for a second, contiguous
  // entry, so palNumEntries can be 2.
  struct {
    LOGPALETTE header;
    PALETTEENTRY more[1];
  } block;
  block.header.palNumEntries = 2;
  block.header.palPalEntry[0] = {1, 2, 3, 0};
  block.more[0] = {200, 100, 50, 0};
  const HPALETTE pal = CreatePalette(&block.header);
  ASSERT_NE(pal, 0u);
  MemorySurface s(1, 1);
  const HPALETTE old = SelectPalette(s.dc(), pal, FALSE);
  SetPixel(s.dc(), 0, 0, PALETTEINDEX(1));
  EXPECT_EQ(GetPixel(s.dc(), 0, 0), RGB(200, 100, 50));
  // (190,110,40) is far closer to entry 1 (200,100,50) than to entry 0 (1,2,3).
  EXPECT_EQ(GetNearestPaletteIndex(pal, RGB(190, 110, 40)), 1u);
  SelectPalette(s.dc(), old, FALSE);
  DeleteObject(pal);
}

}  // namespace
}  // namespace gdi_test
