// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ole/PropertyBag.h"
#include "platform/ole/PropertyValueText.h"

#include <gtest/gtest.h>

namespace {

using ole::PropertyBag;
using ole::PropertyValue;

// Builds a size-by-size icon whose pixels depend on both coordinates and whose mask is not
// symmetric. A round trip that drops, swaps or transposes pixels therefore no longer compares
// equal.
ole::PictureData checkerIcon(int size) {
  ole::PictureData icon;
  icon.type = ole::PictureType::Icon;
  icon.bitsPerPixel = 24;
  icon.color = image::Image(size, size);
  icon.mask = image::Image(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // The ternary's else branch is the whole shift-and-or expression. Pixel (2,2) has an even
      // coordinate sum and gets (2*10)<<8 | 2 = 0x1402, while pixel (1,2) has an odd sum and gets
      // 0xFF00FF.
      icon.color.at(x, y) = ((x + y) % 2) ? 0xFF00FFu : std::uint32_t(x * 10) << 8 | std::uint32_t(y);
      // The mask is set only where x < y, so (0,1) gets 0xFFFFFF and (1,0) gets 0, and a
      // transposed mask would differ.
      icon.mask.at(x, y) = (x < y) ? 0xFFFFFFu : 0u;
    }
  return icon;
}

// Both reads and writes match names case-insensitively. A write under another spelling replaces
// the existing entry where it stands and keeps the spelling first stored.
TEST(PropertyBag, NamesAreMatchedWithoutRegardToCase) {
  PropertyBag bag;
  bag.writeProperty("bitmapsize", std::int32_t(24));
  bag.writeProperty("bmp:1", ole::ByteArray{1, 2, 3});
  // The 16 is the reader's default and is ignored here because a value is stored under the name.
  EXPECT_EQ(bag.readProperty("BitmapSize", std::int32_t(16)), PropertyValue(std::int32_t(24)));
  EXPECT_EQ(bag.readProperty("BMP:1"), PropertyValue(ole::ByteArray{1, 2, 3}));
  bag.writeProperty("BITMAPSIZE", std::int32_t(32));
  ASSERT_EQ(bag.entries().size(), 2u);
  EXPECT_EQ(bag.entries()[0].name, "bitmapsize");  // replaced in place, first spelling kept
  EXPECT_EQ(bag.readProperty("bitmapSize"), PropertyValue(std::int32_t(32)));
}

// A write whose value equals the default passed with it stores nothing. A write with no default
// stores even zero.
TEST(PropertyBag, ValuesEqualToTheirDefaultAreNotStored) {
  PropertyBag bag;
  bag.writeProperty("SelectDisabled", true, PropertyValue(true));
  bag.writeProperty("BmpCount", std::int32_t(0));  // no default: always stored
  EXPECT_FALSE(bag.contains("SelectDisabled"));
  EXPECT_EQ(bag.readProperty("SelectDisabled", false), PropertyValue(false));  // the reader's default
  EXPECT_TRUE(bag.contains("BmpCount"));
  // 24 differs from the default 16 and is stored. The next write of 16 equals the default, so it
  // deletes the stored 24.
  bag.writeProperty("BitmapSize", std::int32_t(24), PropertyValue(std::int32_t(16)));
  bag.writeProperty("BitmapSize", std::int32_t(16), PropertyValue(std::int32_t(16)));
  EXPECT_FALSE(bag.contains("BitmapSize"));  // writing the default removes an older value
}

// Writes one property of every value kind, with edge values, and expects the text from contents()
// to parse back into an equal bag. The edge values are the smallest int32, 0.1 (not exact in
// binary), a string with CR LF, quotes, tab, backslash, non-ASCII text and a control byte, an
// empty picture and an empty value.
TEST(PropertyBag, EveryKindSurvivesContentsRoundTrip) {
  ole::FontDescription font;
  font.name = "宋体";
  font.size = 10.5;
  font.setBold(true);
  font.underline = true;
  font.charset = 134;
  ole::PictureData bitmap;
  bitmap.type = ole::PictureType::Bitmap;
  bitmap.bitsPerPixel = 1;
  // 13 pixels at one bit each is 13 bits, not a whole number of bytes per row. The one set pixel
  // is in the last column of the last row, where row padding would show.
  bitmap.color = image::Image(13, 3, 0);
  bitmap.color.at(12, 2) = 0xFFFFFF;

  PropertyBag bag;
  bag.writeProperty("B", false);
  // Written as -2147483647 - 1 because 2147483648 does not fit in a 32-bit int, so a literal
  // -2147483648 would negate a wider type.
  bag.writeProperty("L", std::int32_t(-2147483647 - 1));
  bag.writeProperty("D", 0.1);
  bag.writeProperty("S", std::string("line\r\n\"quoted\"\t\\ 中文 \x01"));
  bag.writeProperty("Font", font);
  bag.writeProperty("Bmp", bitmap);
  bag.writeProperty("Icon", checkerIcon(24));
  bag.writeProperty("Empty", ole::PictureData{});
  bag.writeProperty("Bytes", ole::ByteArray{0, 255, 10, 13});
  bag.writeProperty("Nothing", PropertyValue{});

  std::string error;
  auto back = PropertyBag::fromContents(bag.contents(), &error);
  // On failure fromContents leaves the reason in error, which is printed with the failed
  // assertion.
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(*back, bag);
}

// A whole bag's contents() can be stored under one name in another bag as a byte array and parsed
// back into an equal bag. The outer read also uses another case of the name.
TEST(PropertyBag, NestedBagTravelsAsByteArray) {
  PropertyBag inner;
  inner.writeProperty("c", checkerIcon(4));
  inner.writeProperty("m", std::string("mask"));
  PropertyBag outer;
  outer.writeProperty("Bmp:1", inner.contents());

  // std::get throws if the value read back is not a ByteArray, so this line also checks the stored
  // kind.
  auto stored = std::get<ole::ByteArray>(outer.readProperty("bmp:1"));
  auto nested = PropertyBag::fromContents(stored);
  ASSERT_TRUE(nested);
  EXPECT_EQ(*nested, inner);
}

// Each refused write returns false and stores nothing, so the bag stays empty.
TEST(PropertyBag, MetafilePicturesAndBadNamesAreRefused) {
  PropertyBag bag;
  ole::PictureData metafile;
  metafile.type = ole::PictureType::EnhancedMetafile;
  EXPECT_FALSE(bag.writeProperty("Pic", metafile));
  EXPECT_FALSE(bag.writeProperty("has space", true));
  EXPECT_FALSE(bag.writeProperty("", true));
  EXPECT_TRUE(bag.empty());
}

TEST(PropertyBag, MalformedContentsNameTheLine) {
  struct Case {
    const char* text;
    const char* reason;
  };
  // 99999999999 is above 2147483647, the largest int32, so it cannot be read as a long.
  const Case cases[] = {
      {"A = 1\nB 2\n", "line 2: expected '='"},
      {"A = \"open\n", "line 1: unterminated string"},
      {"A = 99999999999\n", "line 1: number out of range"},
      {"A = Picture(Bitmap, 2, 2, 24, \"AAAA\")\n", "line 1: picture data does not match its size"},
      {"A = Picture(Bitmap, 100000, 100000, 24, \"\")\n", "line 1: picture size out of range"},
      {"A = Font(\"x\", 9, Heavy)\n", "line 1: unknown font attribute 'Heavy'"},
      {"A = Bytes(\"%%%%\")\n", "line 1: byte array is not valid Base64"},
      {"A = 1\na = 2\n", "line 2: property a is given twice"},
      {"A = True False\n", "line 1: unexpected text after the value of A"},
  };
  // Every malformed text must fail to parse, and its error must begin with the expected reason,
  // which names the line counted from 1.
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(PropertyBag::fromText(c.text, &error)) << c.text;
    // rfind with start position 0 can only match at the very beginning, so this checks a prefix
    // and allows more detail after it.
    EXPECT_EQ(error.rfind(c.reason, 0), 0u) << c.text << " gave: " << error;
  }
}

// toLong accepts a whole double, a number string with a leading space, and true, which it reads as
// -1. It gives nothing for non-numeric text or for 1e12, which is beyond 32 bits.
TEST(PropertyValue, LenientConversionsForReaders) {
  EXPECT_EQ(ole::toLong(PropertyValue(3.0)), 3);
  EXPECT_EQ(ole::toLong(PropertyValue(std::string(" 24"))), 24);
  EXPECT_EQ(ole::toLong(PropertyValue(true)), -1);
  EXPECT_FALSE(ole::toLong(PropertyValue(std::string("abc"))));
  EXPECT_FALSE(ole::toLong(PropertyValue(1e12)));
  EXPECT_EQ(ole::toBool(PropertyValue(std::string("False"))), false);
  EXPECT_EQ(ole::toText(PropertyValue(std::int32_t(-5))), "-5");
}

}  // namespace

namespace {

// Names are found through an index: removing one keeps every other where it was found, and a name
// read from text twice, in any case, is refused.
TEST(PropertyBagIndex, RemovingAValueKeepsTheOthersFound) {
  ole::PropertyBag bag;
  for (const char* name : {"a", "b", "c", "d"}) ASSERT_TRUE(bag.writeProperty(name, std::string(name)));
  // The write equals its default, so the entry stored as "b" is removed even though it is
  // addressed as "B".
  ASSERT_TRUE(bag.writeProperty("B", std::int32_t(0), std::int32_t(0)));  // equal to its default: removed
  EXPECT_FALSE(bag.contains("b"));
  EXPECT_EQ(bag.readProperty("C"), ole::PropertyValue(std::string("c")));
  EXPECT_EQ(bag.readProperty("d"), ole::PropertyValue(std::string("d")));
  ASSERT_TRUE(bag.writeProperty("B", std::string("again")));
  ASSERT_TRUE(bag.writeProperty("D", std::string("changed")));
  std::vector<std::string> names;
  for (const auto& entry : bag.entries()) names.push_back(entry.name);
  // "a", "c" and "d" keep their places after "b" is removed. The write to "D" reused the existing
  // "d" entry, while "B" was new and is appended with the spelling it was written with.
  EXPECT_EQ(names, (std::vector<std::string>{"a", "c", "d", "B"}));
  EXPECT_EQ(bag.readProperty("d"), ole::PropertyValue(std::string("changed")));
}

// The second line's name matches the first case-insensitively. The error quotes the spelling on
// the line where the repeat occurs.
TEST(PropertyBagIndex, ANameGivenTwiceInTextIsRefused) {
  std::string error;
  EXPECT_FALSE(ole::PropertyBag::fromText("Key:1 = 1\nkey:1 = 2\n", &error));
  EXPECT_EQ(error, "line 2: property key:1 is given twice");
}

}  // namespace
