// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/menuctl/draw/DrawFixture.h"

#include "menuctl/draw/ErrState.h"
#include "platform/user/SystemColors.h"
#include "platform/user/SystemParameters.h"

namespace draw_test {
namespace {

using MemDCState = DrawTest;

TEST_F(MemDCState, NeverInitialisedSurfaceIsNotCreatedAndAnswersZeros) {
  cMemDC dc;
  EXPECT_FALSE(dc.IsCreated());
  EXPECT_FALSE(dc.IsMemoryDC());
  EXPECT_EQ(dc.hDC(), 0u);
  EXPECT_EQ(dc.Font(), nullptr);
  EXPECT_EQ(dc.FontHeight(), 0);
  EXPECT_EQ(dc.ForeColor(), 0);
  EXPECT_EQ(dc.DotBrush(), 0u);
  // With no context to select into, the brush is not kept: Brush still answers 0 afterwards, yet
  // setBrush reports kOk.
  EXPECT_EQ(dc.setBrush(HBRUSH(gdi::GetStockObject(gdi::BLACK_BRUSH))), kOk);
  EXPECT_EQ(dc.Brush(), 0u);
  // Destroy on a surface that was never created also reports kOk instead of failing.
  EXPECT_EQ(dc.Destroy(), kOk);
}

TEST_F(MemDCState, InitMakesAMemorySurfaceAndInitAgainReplacesItWithoutLeaks) {
  cMemDC dc;
  // Snapshot taken before any surface exists, so the final comparison shows that Destroy gives
  // back every object the surface made.
  const gdi::LiveObjects empty = gdi::liveObjects();
  // Zero for both the parent and the caller context makes Init create its own memory context with
  // a 32 by 24 bitmap; it answers the new context.
  ASSERT_NE(dc.Init(32, 24, 0, 0), 0u);
  EXPECT_TRUE(dc.IsMemoryDC());
  EXPECT_EQ(dc.Width(), 32);
  gdi::BITMAP bm;
  // Reads back the bitmap selected into the context, so size and depth are checked on the real
  // object rather than through the wrapper's own getters.
  ASSERT_TRUE(gdi::GetObject(gdi::GetCurrentObject(dc.hDC(), gdi::OBJ_BITMAP), sizeof bm, &bm));
  EXPECT_EQ(bm.bmWidth, 32);
  EXPECT_EQ(bm.bmHeight, 24);
  EXPECT_EQ(bm.bmBitsPixel, 32);
  // A font, the pen and brush from Rectangle, and the dot brush give the surface one owned object
  // of each kind before the count is taken.
  dc.setFont(makeFont("Arial", 9));
  dc.Rectangle(0, 0, 5, 5, kBlue, 0, kBlack, 0);
  dc.DotBrush();
  const gdi::LiveObjects busy = gdi::liveObjects();

  // Init on a created surface replaces it: the same font, pen, brush and dot brush are made again,
  // so an equal count means none of the first surface's objects survived.
  dc.Init(10, 8, 0, 0);
  dc.setFont(makeFont("Arial", 9));
  dc.Rectangle(0, 0, 5, 5, kBlue, 0, kBlack, 0);
  dc.DotBrush();
  EXPECT_EQ(gdi::liveObjects(), busy) << "the first surface's objects are gone";
  dc.Destroy();
  // After Destroy the count is back to the empty snapshot and IsCreated turns false.
  EXPECT_EQ(gdi::liveObjects(), empty);
  EXPECT_FALSE(dc.IsCreated());
}

TEST_F(MemDCState, InitWithParentTakesItsColoursModeAndFont) {
  cMemDC parent;
  parent.Init(4, 4, 0, 0);
  parent.setForeColor(0x123456);
  parent.setBackColor(0x654321);
  parent.setBackStyle(gdi::TRANSPARENT);
  parent.setFont(makeFont("宋体", 12, 700));
  cMemDC child;
  // A parent context as the third argument makes the child copy the parent's fore and back
  // colours, back style and font at Init.
  child.Init(8, 8, parent.hDC(), 0);
  EXPECT_EQ(child.ForeColor(), 0x123456);
  EXPECT_EQ(child.BackColor(), 0x654321);
  EXPECT_EQ(child.BackStyle(), gdi::TRANSPARENT);
  const auto font = child.Font();
  ASSERT_TRUE(font);
  EXPECT_EQ(font->Name(), "宋体");
  EXPECT_EQ(font->Weight(), 700);
  // The child's font height matches the parent's because the same face, size and weight are
  // selected.
  EXPECT_EQ(child.FontHeight(), parent.FontHeight());
}

TEST_F(MemDCState, WrapperKeepsTheCallersContextAndPutsItsObjectsBack) {
  // The test owns this context and records each object selected into it, to show a wrapper puts
  // every one back.
  const HDC caller = gdi::CreateCompatibleDC(0);
  const HGDIOBJ pen = gdi::GetCurrentObject(caller, gdi::OBJ_PEN);
  const HGDIOBJ brush = gdi::GetCurrentObject(caller, gdi::OBJ_BRUSH);
  const HGDIOBJ font = gdi::GetCurrentObject(caller, gdi::OBJ_FONT);
  const HGDIOBJ palette = gdi::GetCurrentObject(caller, gdi::OBJ_PAL);
  const HGDIOBJ bitmap = gdi::GetCurrentObject(caller, gdi::OBJ_BITMAP);
  {
    cMemDC dc;
    // A caller context as the fourth argument makes Init wrap it instead of creating one, and Init
    // answers that same handle.
    EXPECT_EQ(dc.Init(0, 0, 0, caller), caller);
    EXPECT_FALSE(dc.IsMemoryDC());
    // Selecting a font, pen and brush through the wrapper changes what the caller's context holds
    // until the wrapper lets go.
    dc.setFont(makeFont("Arial", 10));
    dc.Rectangle(0, 0, 1, 1, kBlue, 0, kBlack, 0);
    // Destroy on a wrapper, even twice, keeps the caller's context, so the wrapper stays created.
    dc.Destroy();
    dc.Destroy();
    EXPECT_TRUE(dc.IsCreated()) << "a wrapper keeps the caller's context";
    EXPECT_EQ(dc.hDC(), caller);
  }
  // After the wrapper goes out of scope each object that was selected at the start is selected
  // again.
  EXPECT_EQ(gdi::GetCurrentObject(caller, gdi::OBJ_PEN), pen);
  EXPECT_EQ(gdi::GetCurrentObject(caller, gdi::OBJ_BRUSH), brush);
  EXPECT_EQ(gdi::GetCurrentObject(caller, gdi::OBJ_FONT), font);
  EXPECT_EQ(gdi::GetCurrentObject(caller, gdi::OBJ_PAL), palette);
  EXPECT_EQ(gdi::GetCurrentObject(caller, gdi::OBJ_BITMAP), bitmap);
  // The caller's context still exists, so the wrapper never deleted it; the test deletes it
  // itself.
  EXPECT_EQ(gdi::GetObjectType(caller), gdi::OBJ_MEMDC);
  gdi::DeleteDC(caller);
}

TEST_F(MemDCState, BrushOwnership) {
  cMemDC dc;
  dc.Init(4, 4, 0, 0);
  const HGDIOBJ initial = gdi::GetCurrentObject(dc.hDC(), gdi::OBJ_BRUSH);
  const HBRUSH h1 = dc.CreateBrush(kBlue);
  const HBRUSH h2 = dc.CreateBrush(kBlack);
  dc.setBrush(h1);
  // Passing the brush that is already current deletes nothing, so the handle stays a live brush.
  dc.setBrush(h1);
  EXPECT_EQ(gdi::GetObjectType(h1), gdi::OBJ_BRUSH) << "assigning the current brush deletes nothing";
  dc.setBrush(h2);
  // Replacing h1 with h2 deletes h1, whose type then reads 0.
  EXPECT_EQ(gdi::GetObjectType(h1), 0u) << "the replaced brush is deleted";
  const HBRUSH dot = dc.DotBrush();
  dc.setBrush(dot);
  EXPECT_EQ(gdi::GetObjectType(h2), 0u);
  // Zero puts back the brush that was selected when the surface was made.
  dc.setBrush(0);
  EXPECT_EQ(gdi::GetCurrentObject(dc.hDC(), gdi::OBJ_BRUSH), initial);
  // The dot brush is not deleted when Brush moves off it; DotBrush keeps it and answers the same
  // handle on each call.
  EXPECT_EQ(gdi::GetObjectType(dot), gdi::OBJ_BRUSH) << "the dot brush is never deleted by Brush";
  EXPECT_EQ(dc.DotBrush(), dot);
  EXPECT_EQ(dc.Brush(), 0u);
}

TEST_F(MemDCState, PenOwnership) {
  cMemDC dc;
  dc.Init(4, 4, 0, 0);
  const HGDIOBJ initial = gdi::GetCurrentObject(dc.hDC(), gdi::OBJ_PEN);
  // Pens follow the brush rule: the replaced pen is deleted, and setPen(0) deletes the current one
  // and restores the original pen.
  const HPEN p1 = dc.CreatePen(kBlue);
  const HPEN p2 = dc.CreatePen(kBlack);
  dc.setPen(p1);
  dc.setPen(p2);
  EXPECT_EQ(gdi::GetObjectType(p1), 0u);
  dc.setPen(0);
  EXPECT_EQ(gdi::GetObjectType(p2), 0u);
  EXPECT_EQ(gdi::GetCurrentObject(dc.hDC(), gdi::OBJ_PEN), initial);
}

TEST_F(MemDCState, TranslateColor) {
  // Resets system colours so the expected button-shadow value is the default.
  user::ResetSysColors();
  cMemDC dc;
  struct Case {
    LONG in;
    LONG out;
  };
  // Cases: -1 passes through; 0x80000010 gives the button-shadow system colour; plain 0xFF00FF is
  // unchanged; 0x02123456 loses its top byte and gives 0x123456; 0x80000040 gives 0.
  const Case cases[] = {{-1, -1},
                        {LONG(0x80000010), LONG(user::GetSysColor(user::COLOR_BTNSHADOW))},
                        {0xFF00FF, 0xFF00FF},
                        {0x02123456, 0x123456},
                        {LONG(0x80000040), 0}};
  // Prints the input in hex so a failing case can be told apart.
  for (const Case& c : cases) EXPECT_EQ(dc.TranslateColor(c.in), c.out) << std::hex << c.in;
}

// Each character of the face name spans several bytes, and the whole name must reach the font
// without a character being split.
TEST_F(MemDCState, DoubleByteFaceNameReachesTheFontWhole) {
  cMemDC dc;
  dc.Init(1, 1, 0, 0);
  dc.setFont(makeFont("新宋体", 9));
  char face[LF_FACESIZE];
  gdi::GetTextFace(dc.hDC(), sizeof face, face);
  EXPECT_STREQ(face, "新宋体");
}

TEST_F(MemDCState, LongFaceNameIsCutOnACharacterBoundaryWithinTheField) {
  cMemDC dc;
  dc.Init(1, 1, 0, 0);
  dc.setFont(makeFont("宋体宋体宋体宋体宋体宋体宋体", 9));  // 42 bytes
  char face[LF_FACESIZE];
  gdi::GetTextFace(dc.hDC(), sizeof face, face);
  // With LF_FACESIZE at 32 the field holds 31 bytes plus the terminator; at 3 bytes a character,
  // 10 characters give 30 bytes, and an 11th would need 33.
  EXPECT_STREQ(face, "宋体宋体宋体宋体宋体");  // 30 bytes: the 31st would split a character
}

TEST_F(MemDCState, FontRoundTripsForAnInstalledFace) {
  struct Case {
    const char* name;
    double size;
    short weight;
    bool italic, underline, strike;
    short charset;
  };
  // Weights 400, 700 and 600 make Bold read false, true and true, since Bold is expected for any
  // weight above 550.
  const Case cases[] = {{"宋体", 9, 400, false, false, false, 134},
                        {"Arial", 12, 700, true, true, true, 0},
                        {"宋体", 10.5, 600, false, true, false, 1}};
  for (const Case& c : cases) {
    cMemDC dc;
    dc.Init(1, 1, 0, 0);
    auto font = makeFont(c.name, c.size, c.weight);
    font->setItalic(c.italic);
    font->setUnderline(c.underline);
    font->setStrikethrough(c.strike);
    font->setCharset(c.charset);
    dc.setFont(font);
    const auto back = dc.Font();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Name(), c.name);
    EXPECT_EQ(back->Weight(), c.weight);
    EXPECT_EQ(back->Bold(), c.weight > 550);
    EXPECT_EQ(back->Italic(), c.italic);
    EXPECT_EQ(back->Underline(), c.underline);
    EXPECT_EQ(back->Strikethrough(), c.strike);
    EXPECT_EQ(back->Charset(), c.charset);
    // At 96 pixels per inch one pixel is 72/96 = 0.75 points, so a size rounded to whole pixels,
    // such as 10.5 points to 14 pixels, stays within that tolerance.
    EXPECT_NEAR(back->Size(), c.size, 0.75) << "within one pixel's worth of points";
  }
}

TEST_F(MemDCState, SystemFontsComeFromTheSystemParameters) {
  // Resets the parameters so the expected menu font is the default one.
  user::ResetSystemParameters();
  const auto menu = cMemDC::SystemMenuFont();
  const auto icon = cMemDC::SystemIconFont();
  ASSERT_TRUE(menu);
  ASSERT_TRUE(icon);
  user::NONCLIENTMETRICS metrics;
  user::SystemParametersInfo(user::SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
  EXPECT_EQ(menu->Name(), metrics.lfMenuFont.lfFaceName);
  // Points come from the pixel height at 96 pixels per inch: an lfHeight of -12 gives 12 * 72 / 96
  // = 9 points.
  EXPECT_DOUBLE_EQ(menu->Size(), -metrics.lfMenuFont.lfHeight * 72.0 / 96.0);
  EXPECT_EQ(menu->Weight(), metrics.lfMenuFont.lfWeight);
}

TEST_F(MemDCState, DetachBitmapHandsTheBitmapOverAndAdoptsAnother) {
  cMemDC dc;
  dc.Init(4, 4, 0, 0);
  dc.Cls(kBlue);
  const HBITMAP replacement = gdi::CreateBitmap(2, 2, 1, 32, nullptr);
  // DetachBitmap answers the surface's own bitmap and selects the replacement, so the surface is
  // still a memory surface.
  const HBITMAP mine = dc.DetachBitmap(replacement);
  ASSERT_NE(mine, 0u);
  EXPECT_EQ(gdi::GetCurrentObject(dc.hDC(), gdi::OBJ_BITMAP), replacement);
  EXPECT_TRUE(dc.IsMemoryDC());

  // Detaching with 0 answers the replacement and leaves no bitmap adopted, so IsMemoryDC turns
  // false.
  const HBITMAP back = dc.DetachBitmap(0);
  EXPECT_EQ(back, replacement);
  EXPECT_FALSE(dc.IsMemoryDC());
  const HDC context = dc.hDC();
  dc.Destroy();
  // With no bitmap adopted Destroy leaves the context, so the test deletes the context and both
  // bitmaps itself.
  EXPECT_EQ(gdi::GetObjectType(context), gdi::OBJ_MEMDC) << "without a bitmap Destroy leaves the context";
  gdi::DeleteDC(context);
  gdi::DeleteObject(mine);
  gdi::DeleteObject(back);
}

TEST_F(MemDCState, DetachBitmapOnAWrapperNeverDeletesTheCallersContext) {
  const HDC caller = gdi::CreateCompatibleDC(0);
  {
    cMemDC dc;
    dc.Init(0, 0, 0, caller);
    dc.DetachBitmap(gdi::CreateBitmap(2, 2, 1, 32, nullptr));
  }
  // Even after DetachBitmap a wrapper leaves the caller's context alive when it goes out of scope.
  EXPECT_EQ(gdi::GetObjectType(caller), gdi::OBJ_MEMDC);
  gdi::DeleteDC(caller);
}

TEST_F(MemDCState, ReleasingASurfaceKeepsThePendingErrorState) {
  // A pending error is set before a surface is made and released, to show the release leaves it
  // unchanged.
  Err() = ErrState{5, "Form1", "Invalid procedure call"};
  {
    cMemDC dc;
    dc.Init(2, 2, 0, 0);
  }
  EXPECT_EQ(Err(), (ErrState{5, "Form1", "Invalid procedure call"}));
  // Cleared so the error does not carry into later tests.
  Err().Clear();
}

TEST_F(MemDCState, PaletteDisplayGivesTheSurfaceARealisedCopyOfTheSystemPalette) {
  // Switches the screen to a 256-entry palette mode so Init has to give the surface a palette of
  // its own.
  gdi::ScreenDevice::setCaps(gdi::DeviceCaps::palette256());
  {
    cMemDC dc;
    dc.Init(4, 4, 0, 0);
    const HGDIOBJ palette = gdi::GetCurrentObject(dc.hDC(), gdi::OBJ_PAL);
    EXPECT_NE(palette, gdi::GetStockObject(gdi::DEFAULT_PALETTE));
    // Asking for entries with a null buffer answers the palette's entry count, here 256.
    EXPECT_EQ(gdi::GetPaletteEntries(palette, 0, 0, nullptr), 256u);
    EXPECT_TRUE(gdi::IsPaletteRealized(dc.hDC()));
    // The result is the low 24 bits of the input, 0x000005.
    EXPECT_EQ(dc.TranslateColor(0x01000005), 0x01000005 & 0xFFFFFF) << "palette-relative colours are kept";
  }
  // Puts back true colour so later tests see the usual screen.
  gdi::ScreenDevice::setCaps(gdi::DeviceCaps::trueColor());
}

}  // namespace
}  // namespace draw_test
