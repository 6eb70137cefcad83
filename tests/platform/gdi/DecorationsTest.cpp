// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/platform/gdi/GdiFixture.h"

namespace gdi_test {
namespace {

using DecorationsTest = GdiTest;

TEST_F(DecorationsTest, GradientRunsFromTheFirstVertexColourToTheSecond) {
  struct Case {
    ULONG mode;
    POINT last;  // the pixel farthest from vertex 0 along the gradient
  };
  // Horizontal mode varies along x, so the far pixel is (3, 0); vertical mode varies along y, so
  // it is (0, 3).
  for (const Case c : {Case{GRADIENT_FILL_RECT_H, {3, 0}}, Case{GRADIENT_FILL_RECT_V, {0, 3}}}) {
    MemorySurface s(4, 4);
    // Vertex channels are 16-bit, and 0xFF00 reads back as 0xFF.
    const TRIVERTEX v[] = {{0, 0, 0xFF00, 0, 0, 0}, {4, 4, 0, 0, 0xFF00, 0}};
    const GRADIENT_RECT g{0, 1};
    ASSERT_TRUE(GradientFill(s.dc(), v, 2, &g, 1, c.mode));
    EXPECT_EQ(GetPixel(s.dc(), 0, 0), RGB(255, 0, 0));
    // (0xFF00 * 1 + 0 * 3) / 4 = 0x3FC0 -> 0x3F red, 0xBF40 -> 0xBF blue.
    EXPECT_EQ(GetPixel(s.dc(), c.last.x, c.last.y), RGB(0x3F, 0, 0xBF));
    // Swapping the coordinates lands on a pixel at the same position along the gradient as vertex
    // 0, but at the far edge across it, so it must still be pure red.
    const POINT across{c.last.y, c.last.x};
    EXPECT_EQ(GetPixel(s.dc(), across.x, across.y), RGB(255, 0, 0)) << "constant across the gradient";
  }
}

TEST_F(DecorationsTest, GradientRejectsTriangleModeAndBadIndices) {
  MemorySurface s(2, 2);
  const TRIVERTEX v[] = {{0, 0, 0, 0, 0, 0}, {2, 2, 0, 0, 0, 0}};
  // Index 2 is out of range for two vertices, so the call fails.
  const GRADIENT_RECT bad{0, 2};
  EXPECT_FALSE(GradientFill(s.dc(), v, 2, &bad, 1, GRADIENT_FILL_RECT_H));
  const GRADIENT_RECT good{0, 1};
  // Mode 2 is neither rectangle mode and is rejected, as is a null DC.
  EXPECT_FALSE(GradientFill(s.dc(), v, 2, &good, 1, 2));
  EXPECT_FALSE(GradientFill(0, v, 2, &good, 1, GRADIENT_FILL_RECT_H));
}

TEST_F(DecorationsTest, RaisedEdgeUsesLightTopLeftAndDarkBottomRight) {
  MemorySurface s(5, 5);
  RECT r{0, 0, 5, 5};
  // The raised edge is an outer and an inner band, each one pixel wide. BF_ADJUST shrinks r by 2
  // on every side, so 0..5 becomes 2..3, and BF_MIDDLE fills that 1x1 centre with the face colour.
  ASSERT_TRUE(DrawEdge(s.dc(), &r, EDGE_RAISED, BF_RECT | BF_ADJUST | BF_MIDDLE));
  EXPECT_EQ(r, (RECT{2, 2, 3, 3}));
  EXPECT_EQ(GetPixel(s.dc(), 0, 0), systemColor(COLOR_3DLIGHT));
  EXPECT_EQ(GetPixel(s.dc(), 4, 4), systemColor(COLOR_3DDKSHADOW));
  EXPECT_EQ(GetPixel(s.dc(), 4, 0), systemColor(COLOR_3DDKSHADOW)) << "the far corners belong to the dark side";
  EXPECT_EQ(GetPixel(s.dc(), 1, 1), systemColor(COLOR_BTNHIGHLIGHT));
  EXPECT_EQ(GetPixel(s.dc(), 3, 3), systemColor(COLOR_BTNSHADOW));
  EXPECT_EQ(GetPixel(s.dc(), 2, 2), systemColor(COLOR_BTNFACE));
}

TEST_F(DecorationsTest, SunkenOuterEdgeOnOneSide) {
  MemorySurface s(4, 4);
  s.fill(RGB(1, 2, 3));
  RECT r{0, 0, 4, 4};
  // Only the top side is drawn, so the left column and the interior keep the fill colour.
  DrawEdge(s.dc(), &r, BDR_SUNKENOUTER, BF_TOP);
  // A sunken outer edge puts the shadow colour on its top side.
  EXPECT_EQ(GetPixel(s.dc(), 1, 0), systemColor(COLOR_BTNSHADOW));
  EXPECT_EQ(GetPixel(s.dc(), 0, 1), RGB(1, 2, 3));
  EXPECT_EQ(GetPixel(s.dc(), 3, 3), RGB(1, 2, 3));
}

TEST_F(DecorationsTest, MenuGlyphsAreBlackOnWhite) {
  for (const UINT glyph : {DFCS_MENUARROW, DFCS_MENUCHECK, DFCS_MENUBULLET}) {
    MemorySurface s(16, 16);
    s.fill(RGB(9, 9, 9));
    RECT r{0, 0, 16, 16};
    ASSERT_TRUE(DrawFrameControl(s.dc(), &r, DFC_MENU, glyph));
    int black = 0, white = 0;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) {
        const COLORREF c = GetPixel(s.dc(), x, y);
        black += c == 0;
        white += c == RGB(255, 255, 255);
      }
    // The whole rectangle is repainted in pure black and white, so none of the (9, 9, 9) fill
    // survives.
    EXPECT_EQ(black + white, 256) << glyph;
    EXPECT_GT(black, 4) << glyph;
    EXPECT_GT(white, 128) << glyph;
  }
}

TEST_F(DecorationsTest, PushButtonIsARaisedFaceAndPushedIsSunken) {
  MemorySurface s(8, 8);
  RECT r{0, 0, 8, 8};
  // An unpushed button shows the raised outer light colour at its top-left corner and the face
  // colour in its middle.
  DrawFrameControl(s.dc(), &r, DFC_BUTTON, DFCS_BUTTONPUSH);
  EXPECT_EQ(GetPixel(s.dc(), 0, 0), systemColor(COLOR_3DLIGHT));
  EXPECT_EQ(GetPixel(s.dc(), 4, 4), systemColor(COLOR_BTNFACE));
  DrawFrameControl(s.dc(), &r, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_PUSHED);
  // Pushed, the top-left corner takes the shadow colour instead.
  EXPECT_EQ(GetPixel(s.dc(), 0, 0), systemColor(COLOR_BTNSHADOW));
}

TEST_F(DecorationsTest, SystemColourSourceReplacesTheDefaults) {
  // The source replaces the lookup for every index; here only the button face differs from the
  // classic colours.
  setSystemColorSource([](int index) { return index == COLOR_BTNFACE ? RGB(1, 2, 3) : classicSystemColor(index); });
  MemorySurface s(2, 2);
  const RECT r{0, 0, 2, 2};
  FillRect(s.dc(), &r, HBRUSH(COLOR_BTNFACE + 1));
  EXPECT_EQ(GetPixel(s.dc(), 0, 0), RGB(1, 2, 3));
  // The brush is taken while the source is in force, and the FillRect after it shows it paints
  // with whatever colour is current.
  const HBRUSH face = systemColorBrush(COLOR_BTNFACE);
  FillRect(s.dc(), &r, systemColorBrush(COLOR_WINDOW));
  FillRect(s.dc(), &r, face);
  EXPECT_EQ(GetPixel(s.dc(), 1, 1), RGB(1, 2, 3)) << "the brush follows the current colour";
  // The delete reports success, but the brush stays a live object.
  EXPECT_TRUE(DeleteObject(face));
  EXPECT_EQ(GetObjectType(face), OBJ_BRUSH) << "system colour brushes are stock objects";
  // A null source brings back the classic colours, and the brush taken earlier follows them.
  setSystemColorSource(nullptr);
  FillRect(s.dc(), &r, face);
  EXPECT_EQ(GetPixel(s.dc(), 1, 1), classicSystemColor(COLOR_BTNFACE));
}

}  // namespace
}  // namespace gdi_test
