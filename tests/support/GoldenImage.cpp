// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/GoldenImage.h"

#include <cstdlib>
#include <filesystem>

namespace test_support {
namespace {

namespace fs = std::filesystem;

// With Alpha::Keep all four bytes must match; otherwise the top (alpha) byte is masked off, so
// 0x80FF0000 and 0xFFFF0000 count as the same pixel.
bool samePixel(std::uint32_t a, std::uint32_t b, image::Alpha alpha) {
  const std::uint32_t mask = alpha == image::Alpha::Keep ? 0xFFFFFFFFu : 0x00FFFFFFu;
  return (a & mask) == (b & mask);
}

// Resets `differing`, then counts the mismatches into it while building the diff. The caller must
// first check that golden has actual's size, because golden.at is read at every coordinate of
// actual.
image::Image diffImage(const image::Image& actual, const image::Image& golden, image::Alpha alpha, long& differing) {
  image::Image diff(actual.width, actual.height);
  differing = 0;
  for (int y = 0; y < actual.height; ++y) {
    for (int x = 0; x < actual.width; ++x) {
      const std::uint32_t a = actual.at(x, y);
      if (!samePixel(a, golden.at(x, y), alpha)) {
        // Opaque red marks a pixel that differs.
        diff.at(x, y) = 0xFFFF0000u;
        ++differing;
      } else {
        // Faded copy of the actual pixel so the difference can be placed by eye.
        const auto fade = [](std::uint32_t c) { return 0xC0 + (c & 0xFF) / 4; };
        // fade maps each channel from 0..255 into 0xC0..0xFF (0 gives 0xC0, 255 gives 0xC0 + 63 =
        // 0xFF), so matching areas show as a pale copy and the red stands out against it.
        diff.at(x, y) = 0xFF000000u | (fade(a >> 16) << 16) | (fade(a >> 8) << 8) | fade(a);
      }
    }
  }
  return diff;
}

}  // namespace

::testing::AssertionResult matchesGolden(const image::Image& actual, const std::string& name, image::Alpha alpha) {
  const fs::path goldenPath = fs::path(GOLDEN_SOURCE_DIR) / (name + ".png");
  const char* update = std::getenv("UPDATE_GOLDEN");
  // Only the exact value "1" turns on update mode, which writes the golden and passes without
  // comparing anything.
  if (update && std::string(update) == "1") {
    fs::create_directories(goldenPath.parent_path());
    if (auto error = image::writePng(goldenPath, actual, alpha)) return ::testing::AssertionFailure() << *error;
    return ::testing::AssertionSuccess() << "golden " << goldenPath << " written";
  }

  const fs::path outDir = fs::path(GOLDEN_OUTPUT_DIR);
  fs::create_directories(outDir / fs::path(name).parent_path());
  const fs::path actualPath = outDir / (name + ".actual.png");
  const auto golden = image::readPng(goldenPath);
  // A golden that is missing or cannot be read fails the check and leaves the actual image for
  // review; the result of that write is ignored, so the failure message is returned either way.
  if (!golden) {
    (void)image::writePng(actualPath, actual, alpha);
    return ::testing::AssertionFailure() << "no golden image " << goldenPath << "; actual image written to "
                                         << actualPath << " (review it, then run with UPDATE_GOLDEN=1)";
  }
  // Sizes must be checked before diffImage, which indexes the golden with the actual image's
  // coordinates.
  if (golden->width != actual.width || golden->height != actual.height) {
    (void)image::writePng(actualPath, actual, alpha);
    return ::testing::AssertionFailure() << "size " << actual.width << "x" << actual.height << " differs from golden "
                                         << golden->width << "x" << golden->height << "; actual written to " << actualPath;
  }
  long differing = 0;
  const image::Image diff = diffImage(actual, *golden, alpha, differing);
  if (differing == 0) return ::testing::AssertionSuccess();
  const fs::path diffPath = outDir / (name + ".diff.png");
  (void)image::writePng(actualPath, actual, alpha);
  (void)image::writePng(diffPath, diff, image::Alpha::Keep);
  return ::testing::AssertionFailure() << differing << " pixels differ from " << goldenPath << "; see " << actualPath
                                       << " and " << diffPath;
}

}  // namespace test_support
