// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Shared helpers of the cMemDC tests: a leak check around every test and small surfaces to draw on.
#include "menuctl/draw/cMemDC.h"

#include <gtest/gtest.h>

#include <cstring>

namespace draw_test {

using namespace orvane;

// Fails a test that leaves more (or fewer) live GDI objects behind than it found.
class DrawTest : public ::testing::Test {
 protected:
  void SetUp() override { before_ = gdi::liveObjects(); }
  void TearDown() override {
    const gdi::LiveObjects after = gdi::liveObjects();
    for (std::size_t k = 0; k < after.byKind.size(); ++k)
      EXPECT_EQ(after.byKind[k], before_.byKind[k]) << "live objects of kind " << k << " changed";
  }

 private:
  gdi::LiveObjects before_;
};

inline constexpr LONG kMagenta = 0xFF00FF;
inline constexpr LONG kBlue = 0xFF0000;
inline constexpr LONG kBlack = 0;
inline constexpr LONG kWhite = 0xFFFFFF;

inline std::shared_ptr<StdFont> makeFont(const char* name, double size, short weight = 400) {
  auto font = StdFont::create();
  font->setName(name);
  font->setSize(size);
  font->setWeight(weight);
  return font;
}

}  // namespace draw_test
