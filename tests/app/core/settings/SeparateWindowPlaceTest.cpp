// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/core/settings/SeparateWindowPlace.h"

#include <gtest/gtest.h>

namespace {

using loopora::PlaceLines;
using loopora::WindowPlace;

// The lines go in width, height, left, top order.
PlaceLines withPlace(const char* width, const char* height, const char* left, const char* top) {
  return {width, height, left, top};
}

// Without a settings file, the designed place 4680, 3015, 5325, 330 is used whatever the lines
// say. Numbers are read from their leading digits, so " 6000.4" gives 6000 and "" gives 0. A size
// that is empty, zero or negative takes the designed size, while left and top stay as read, even
// when they are 0.
TEST(SeparateWindowPlace, StartsWhereTheSettingsSayOrAsDesigned) {
  struct Case {
    const char* what;
    PlaceLines lines;
    bool fileExists;
    WindowPlace expected;
  };
  const Case cases[] = {
      {"stored place", withPlace("6000", "4000", "100", "200"), true, {6000, 4000, 100, 200}},
      {"no settings file", withPlace("6000", "4000", "100", "200"), false, {4680, 3015, 5325, 330}},
      {"lenient numbers", withPlace(" 6000.4", "4000abc", "-300", ""), true, {6000, 4000, -300, 0}},
      {"short file keeps a visible size", withPlace("", "", "", ""), true, {4680, 3015, 0, 0}},
      {"negative size refused", withPlace("-5", "0", "10", "20"), true, {4680, 3015, 10, 20}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(loopora::separateWindowStartPlace(c.lines, c.fileExists), c.expected) << c.what;
  }
}

// Negative values keep their minus sign.
TEST(SeparateWindowPlace, WritesPlainDecimalTextWithoutALeadingBlank) {
  EXPECT_EQ(loopora::placeLines({5000, 3200, -120, 45}), (PlaceLines{"5000", "3200", "-120", "45"}));
}

// Reading back what placeLines wrote gives the same place.
TEST(SeparateWindowPlace, ReadsBackWhatItWrote) {
  const WindowPlace place{5100, 3300, -60, 700};
  EXPECT_EQ(loopora::separateWindowStartPlace(loopora::placeLines(place), true), place);
}

}  // namespace
