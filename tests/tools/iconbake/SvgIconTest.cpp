// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/iconbake/SvgIcon.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace {

using iconbake::renderSvgIcon;

// Wraps a drawing body in an SVG of 4 × 4 units, so rendering it at 4 pixels gives one pixel per
// unit and at 24 pixels six pixels per unit.
std::string svg(const std::string& body) {
  return R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4" viewBox="0 0 4 4">)" + body + "</svg>";
}

// renderSvgIcon leaves this mask value on every pixel it does not keep; kDrawn is the mask value
// it writes on a pixel it keeps.
constexpr std::uint32_t kTransparent = 0xFFFFFF;  // a set mask bit
constexpr std::uint32_t kDrawn = 0;

// One table row: the drawing, the face it is blended over, and the colour and mask expected at the
// top-left pixel.
struct PixelCase {
  const char* what;
  std::string body;
  std::uint32_t face;
  std::uint32_t color;  // at pixel (0, 0)
  std::uint32_t mask;
};

TEST(SvgIconTest, KeepsAPixelWhereTheDrawingCoversHalfOfItAndBlendsItOverTheFace) {
  // Worked case for 60 % over black: 0.6 × 0xD6 = 128.4, which gives 0x80, and 0.6 × 0x45 = 41.4,
  // which gives 0x29. At 40 % the alpha is about 102, below the keep threshold, so the colour
  // stays 0.
  const PixelCase cases[] = {
      {"opaque", svg(R"(<rect width="4" height="4" fill="#2F7FD0"/>)"), 0xF0F0F0, 0x2F7FD0, kDrawn},
      // 60 % red over the face: 0.6 * 0xD6 + 0.4 * 0xF0 and so on, rounded
      {"60 % over grey", svg(R"(<rect width="4" height="4" fill="#D64541" fill-opacity="0.6"/>)"), 0xF0F0F0,
       0xE08987, kDrawn},
      {"60 % over black", svg(R"(<rect width="4" height="4" fill="#D64541" fill-opacity="0.6"/>)"), 0x000000,
       0x802927, kDrawn},
      {"40 % is dropped", svg(R"(<rect width="4" height="4" fill="#D64541" fill-opacity="0.4"/>)"), 0xF0F0F0, 0,
       kTransparent},
      {"nothing drawn", svg(""), 0xF0F0F0, 0, kTransparent},
  };
  // All cases share one folder, and each case writes its own icon.svg into it before rendering.
  test_support::TempDir dir;
  for (const auto& c : cases) {
    // Tags each failure inside the loop with the case name, so a failure shows which row it came
    // from.
    SCOPED_TRACE(c.what);
    const auto result = renderSvgIcon(dir.write("icon.svg", c.body), 4, c.face);
    ASSERT_TRUE(result) << result.error;
    EXPECT_EQ(result.images.mask.at(0, 0), c.mask);
    // Channels may differ by one where the renderer rounds its coverage.
    for (int shift : {16, 8, 0}) {
      // Takes one byte of 0x00RRGGBB at a time, so the tolerance of one applies to each channel
      // separately.
      const int got = int(result.images.color.at(0, 0) >> shift & 0xFF), want = int(c.color >> shift & 0xFF);
      EXPECT_NEAR(got, want, 1) << "channel at bit " << shift;
    }
  }
}

TEST(SvgIconTest, IsDrawnAtTheSizeAskedAndKeepsItsShape) {
  test_support::TempDir dir;
  // The left half of a 4-unit drawing, made 24 pixels wide: columns 0 to 11 drawn, 12 to 23 not.
  const auto result = renderSvgIcon(dir.write("half.svg", svg(R"(<rect width="2" height="4" fill="#263445"/>)")), 24);
  ASSERT_TRUE(result) << result.error;
  // Checks the size before the loop below, so at() is never reached on an image of the wrong size.
  ASSERT_EQ(result.images.color.width, 24);
  ASSERT_EQ(result.images.mask.height, 24);
  // Only the top and bottom rows are checked, and each must split at column 12, which is 2 of 4
  // units × 24 pixels.
  for (int y : {0, 23})
    for (int x = 0; x < 24; ++x) {
      EXPECT_EQ(result.images.mask.at(x, y), x < 12 ? kDrawn : kTransparent) << x << "," << y;
      // A fully covered pixel has alpha 255, so the face adds nothing and the fill comes back
      // exactly. An uncovered pixel keeps the 0 the colour image was filled with.
      EXPECT_EQ(result.images.color.at(x, y), x < 12 ? 0x263445u : 0u) << x << "," << y;
    }
}

TEST(SvgIconTest, AFileThatIsMissingOrNoDrawingIsReportedByName) {
  test_support::TempDir dir;
  // No file is written under this name, so the open fails. The error text must still name the
  // file.
  const auto missing = renderSvgIcon(dir / "mnuNothing.svg", 24);
  EXPECT_FALSE(missing);
  EXPECT_NE(missing.error.find("mnuNothing.svg"), std::string::npos) << missing.error;
  // The file opens but is not valid SVG, so this covers the renderer's failure path.
  const auto broken = renderSvgIcon(dir.write("mnuBroken.svg", "<svg this is not"), 24);
  EXPECT_FALSE(broken);
  EXPECT_NE(broken.error.find("mnuBroken.svg"), std::string::npos) << broken.error;
}

}  // namespace
