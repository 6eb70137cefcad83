// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Golden-image checks: compare a rendered image with tests/golden/NAME.png.
//
// On a mismatch the actual image and a diff image (differing pixels red over a faded copy) are written
// to golden-out/ in the build tree and the check fails with the number of differing pixels.
// Goldens change only on request: run the test with UPDATE_GOLDEN=1 to write the actual image as the
// new golden, then review the PNG before committing it.
#include "platform/image/Image.h"
#include "platform/image/PngFile.h"

#include <gtest/gtest.h>

#include <string>

namespace test_support {

::testing::AssertionResult matchesGolden(const image::Image& actual, const std::string& name,
                                         image::Alpha alpha = image::Alpha::Opaque);

}  // namespace test_support
