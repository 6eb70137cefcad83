// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/image/PngFile.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace {

using image::Alpha;
using image::Image;

Image checkerboard() {
  Image img(5, 3);
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) img.at(x, y) = ((x + y) % 2) ? 0x00FF8000u : 0x000040C0u;
  return img;
}

TEST(PngFile, OpaqueRoundTripKeepsColoursAndMakesEveryPixelOpaque) {
  test_support::TempDir dir;
  const Image original = checkerboard();
  // writePng returns an error value that is false on success, and readPng returns an empty result
  // on failure.
  ASSERT_FALSE(image::writePng(dir / "a.png", original, Alpha::Opaque));
  const auto back = image::readPng(dir / "a.png");
  ASSERT_TRUE(back);
  ASSERT_EQ(back->width, 5);
  ASSERT_EQ(back->height, 3);
  // Alpha::Opaque writes no alpha, so every pixel reads back with alpha 0xFF and its colour bits
  // unchanged.
  for (std::size_t i = 0; i < original.pixels.size(); ++i) EXPECT_EQ(back->pixels[i], original.pixels[i] | 0xFF000000u);
}

TEST(PngFile, AlphaIsKeptWhenAsked) {
  test_support::TempDir dir;
  Image original(2, 1);
  original.at(0, 0) = 0x80102030u;
  original.at(1, 0) = 0x00000000u;
  ASSERT_FALSE(image::writePng(dir / "a.png", original, Alpha::Keep));
  const auto back = image::readPng(dir / "a.png");
  ASSERT_TRUE(back);
  // Alpha::Keep stores half-transparent alpha as 0x80 and leaves fully transparent black at 0.
  EXPECT_EQ(back->at(0, 0) >> 24, 0x80u);
  EXPECT_EQ(back->at(1, 0), 0u);
}

TEST(PngFile, RejectsWhatIsNotAPng) {
  // Empty input, a GIF signature and a bare PNG signature with no chunks after it must all fail to
  // decode.
  const std::vector<std::uint8_t> cases[] = {{}, {'G', 'I', 'F', '8', '9', 'a'}, {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}};
  for (const auto& bytes : cases) EXPECT_FALSE(image::decodePng(bytes));
}

TEST(PngFile, RejectsImagesLargerThanTheLimit) {
  test_support::TempDir dir;
  ASSERT_FALSE(image::writePng(dir / "a.png", checkerboard()));
  const std::string bytes = test_support::TempDir::read(dir / "a.png");
  const std::vector<std::uint8_t> data(bytes.begin(), bytes.end());
  // The image has 5 x 3 = 15 pixels, so a limit of 15 passes and 14 fails, which fits a limit on
  // the pixel count.
  EXPECT_TRUE(image::decodePng(data, 15));
  EXPECT_FALSE(image::decodePng(data, 14));
}

TEST(PngFile, WritingAnEmptyImageOrToAMissingFolderReportsAnError) {
  test_support::TempDir dir;
  // An empty image is an error, and missing parent folders are not created.
  EXPECT_TRUE(image::writePng(dir / "a.png", Image{}));
  EXPECT_TRUE(image::writePng(dir / "no" / "such" / "a.png", checkerboard()));
}

TEST(GoldenImage, CheckerboardMatchesItsGolden) {
  EXPECT_TRUE(test_support::matchesGolden(checkerboard(), "image/checkerboard"));
}

TEST(GoldenImage, ReportsTheNumberOfDifferingPixels) {
  Image changed = checkerboard();
  changed.at(0, 0) = 0x00FFFFFFu;
  changed.at(4, 2) = 0x00FFFFFFu;
  // Two pixels differ from the stored checkerboard, so the result fails and its message gives the
  // count.
  const auto result = test_support::matchesGolden(changed, "image/checkerboard");
  ASSERT_FALSE(result);
  EXPECT_NE(std::string(result.message()).find("2 pixels differ"), std::string::npos) << result.message();
}

}  // namespace
