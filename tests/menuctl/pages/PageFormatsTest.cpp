// SPDX-License-Identifier: GPL-3.0-or-later
#include "menuctl/pages/PageFormats.h"

#include <gtest/gtest.h>

namespace {

using namespace orvane;
using namespace orvane::pages;

// ParseMaskColor skips the first character, whatever it is, and reads at most eight hex digits
// after it, stopping at the first character that is not hex. With no digit the result is 0. So
// "FF" gives 0xF, because its first F is skipped, and "#123456789" keeps only 12345678.
TEST(PageFormatsTest, MaskTextsReadBackAsTheirColour) {
  const struct {
    const char* text;
    OleColor color;
  } cases[] = {
      {"#FF00FF - Magenta", 0xFF00FF},
      {"#C0C0C0 - Grey", 0xC0C0C0},
      {"#FF", 0xFF},  // pure red: the value is 0x00BBGGRR
      {"#0", 0},
      {"#", 0},  // no digit at all
      {"", 0},
      {"#zz", 0},
      {"$ff00ff", 0xFF00FF},  // the first character is skipped whatever it is
      {"FF", 0xF},
      {"#123456789", 0x12345678},  // no more digits than a colour value has
      {"#FFFFFFFF", OleColor(0xFFFFFFFFu)},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseMaskColor(c.text), c.color) << c.text;
}

TEST(PageFormatsTest, ColoursAreShownInUpperCaseHexWithoutLeadingZeros) {
  EXPECT_EQ(MaskColorText(0xFF00FF), "#FF00FF");
  EXPECT_EQ(MaskColorText(0xFF), "#FF");
  EXPECT_EQ(MaskColorText(0), "#0");
  EXPECT_EQ(MaskColorText(0x0A0B0C), "#A0B0C");
  EXPECT_EQ(MaskColorText(-1), "#FFFFFFFF");
  // Every colour in the loop comes back unchanged from its own text, so parsing undoes formatting.
  // Because leading zeros are dropped, 0x0A0B0C shows as "#A0B0C".
  for (OleColor c : {0, 1, 0xFF, 0xC0C0C0, 0xFF00FF, 0x123456}) EXPECT_EQ(ParseMaskColor(MaskColorText(c)), c);
}

// The number may follow leading spaces, and text after it such as "px" is ignored. "abc" and ""
// give 0, and a value as large as 1e20 gives nullopt instead of a size. Halves go to the even
// neighbour: 24.5 gives 24, 25.5 gives 26.
TEST(PageFormatsTest, BitmapSizeTextsRoundHalvesToEven) {
  const struct {
    const char* text;
    std::optional<LONG> size;
  } cases[] = {
      {"24", 24}, {"24.5", 24}, {"25.5", 26}, {"23.6", 24},  {"  20px", 20},         {"-3", -3},
      {"abc", 0}, {"", 0},      {".5", 0},    {"1.5e1", 15}, {"1e20", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseBitmapSize(c.text), c.size) << c.text;
}

TEST(PageFormatsTest, ListLinesKeepTheirThreeFieldsWhateverTheCaptionHolds) {
  const std::string line = MenuLine(true, "打开(&O)\tCtrl+O", "mnuOpen");
  // The tab inside the caption is written as a backslash and a t, so the line still splits into
  // exactly three tab-separated fields.
  EXPECT_EQ(line, "*\t打开(&O)\\tCtrl+O\tmnuOpen");
  EXPECT_EQ(LineField(line, 0), "*");
  EXPECT_EQ(LineField(line, 1), "打开(&O)\\tCtrl+O");
  EXPECT_EQ(LineField(line, 2), "mnuOpen");
  EXPECT_EQ(LineField(MenuLine(false, "-", "mnuSep:0"), 0), "");
  EXPECT_EQ(LineField(MenuLine(false, "-", "mnuSep:0"), 2), "mnuSep:0");
  // A field index beyond the line's tabs yields an empty string.
  EXPECT_EQ(LineField("no tabs", 2), "");
  EXPECT_EQ(ChoiceKeyName(MenuChoice("mnuFile:3", "最近 (1)")), "mnuFile:3");
  EXPECT_EQ(ChoiceKeyName("mnuSave"), "mnuSave");
}

}  // namespace
