#include "app/SeparateWindowPlace.h"

#include <gtest/gtest.h>

namespace {

using loopora::SettingLines;
using loopora::WindowPlace;

SettingLines withPlace(const char* width, const char* height, const char* left, const char* top) {
  SettingLines lines;
  lines[15] = width;
  lines[16] = height;
  lines[17] = left;
  lines[18] = top;
  return lines;
}

TEST(SeparateWindowPlace, StartsWhereTheSettingsSayOrAsDesigned) {
  struct Case {
    const char* what;
    SettingLines lines;
    bool fileExists;
    WindowPlace expected;
  };
  // Leading spaces and trailing text are ignored, a fraction is cut off (" 6000.4" gives 6000),
  // and an empty line reads as 0. A width of -5 and a height of 0 give the designed 4680 by 3015
  // while left and top stay as stored.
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

TEST(SeparateWindowPlace, StoresPlainDecimalTextInLines15To18Only) {
  SettingLines lines;
  lines[14] = " 2";
  loopora::storeSeparateWindowPlace(lines, {5000, 3200, -120, 45});
  EXPECT_EQ(lines[14], " 2");
  EXPECT_EQ(lines[15], "5000");
  EXPECT_EQ(lines[16], "3200");
  EXPECT_EQ(lines[17], "-120");
  EXPECT_EQ(lines[18], "45");
  EXPECT_EQ(loopora::separateWindowLines(lines), (std::array<std::string, 4>{"5000", "3200", "-120", "45"}));
}

}  // namespace
