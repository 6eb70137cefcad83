// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/components/textfile/TextEncoding.h"

#include "platform/components/textfile/PlainTextFile.h"

#include <gtest/gtest.h>

namespace {

using text_encoding::decode;
using text_encoding::decodePlainTextFile;

TEST(TextEncodingTest, Utf8Validity) {
  EXPECT_TRUE(text_encoding::isValidUtf8("plain ascii"));
  EXPECT_TRUE(text_encoding::isValidUtf8("你好 \xF0\x9F\x98\x80"));
  EXPECT_FALSE(text_encoding::isValidUtf8("\xC4\xE3\xBA\xC3"));      // 你好 in GBK
  EXPECT_FALSE(text_encoding::isValidUtf8("\xC0\xAF"));              // overlong
  EXPECT_FALSE(text_encoding::isValidUtf8("\xED\xA0\x80"));          // surrogate
  EXPECT_FALSE(text_encoding::isValidUtf8("\xE4\xBD"));              // cut off
}

using text_encoding::PlainTextEncoding;

struct PlainFileCase {
  const char* name;
  std::string bytes;
  std::string text;
  PlainTextEncoding encoding;
  size_t replacedBytes;
};

class PlainTextFileTest : public testing::TestWithParam<PlainFileCase> {};

TEST_P(PlainTextFileTest, DecodesAndCountsWhatItReplaced) {
  const auto decoded = text_encoding::decodePlainText(GetParam().bytes);
  EXPECT_EQ(decoded.text, GetParam().text);
  EXPECT_EQ(text_encoding::encodingName(decoded.encoding), text_encoding::encodingName(GetParam().encoding));
  EXPECT_EQ(decoded.replacedBytes, GetParam().replacedBytes);
  EXPECT_EQ(decodePlainTextFile(GetParam().bytes), GetParam().text);
}

// "听写练习" is E590AC E58699 E7BB83 E4B9A0 in UTF-8 and CCFD D0B4 C1B7 CFB0 in GBK.
INSTANTIATE_TEST_SUITE_P(
    Files, PlainTextFileTest,
    testing::Values(
        PlainFileCase{"Utf8", "听写 dictation\r\n", "听写 dictation\r\n", PlainTextEncoding::Utf8, 0},
        PlainFileCase{"Ascii", "dictation", "dictation", PlainTextEncoding::Utf8, 0},
        PlainFileCase{"Utf8WithByteOrderMark", "\xEF\xBB\xBF" "abc", "abc", PlainTextEncoding::Utf8Bom, 0},
        PlainFileCase{"Gbk", "\xCC\xFD\xD0\xB4 dictation\r\n", "听写 dictation\r\n", PlainTextEncoding::Gbk, 0},
        PlainFileCase{"GbkSentence", "\xCC\xFD\xD0\xB4\xC1\xB7\xCF\xB0", "听写练习", PlainTextEncoding::Gbk, 0},
        // One stray byte no longer turns the whole file into GBK: only that byte is replaced.
        PlainFileCase{"Utf8WithOneStrayByte", "听写\xFF练习", "听写\uFFFD练习", PlainTextEncoding::Utf8, 1},
        PlainFileCase{"Utf8WithALatin1Letter", "听写练习 caf\xE9 ok", "听写练习 caf\uFFFD ok", PlainTextEncoding::Utf8, 1},
        PlainFileCase{"Utf8CutOffInACharacter", "听写练习\xE4\xB9", "听写练习\uFFFD\uFFFD", PlainTextEncoding::Utf8, 2},
        PlainFileCase{"Utf8WithBomAndStrayByte", "\xEF\xBB\xBF" "a\x80" "b", "a\uFFFDb", PlainTextEncoding::Utf8Bom, 1},
        // GBK whose bytes also happen to be valid UTF-8 reads as UTF-8, as in every desktop editor.
        PlainFileCase{"GbkThatIsAlsoValidUtf8", "\xE4\xBD\xA0\xE5\xA5\xBD", "你好", PlainTextEncoding::Utf8, 0},
        PlainFileCase{"Gb18030FourByte", "\x81\x30\x81\x30", "\xC2\x80", PlainTextEncoding::Gb18030, 0},
        PlainFileCase{"GbkWithStrayByte", "\xCC\xFD\xD0\xB4\xFF", "听写\uFFFD", PlainTextEncoding::Gb18030, 1},
        PlainFileCase{"Utf16LittleEndian", "\xFF\xFE\x2C\x54\x99\x51", "听写", PlainTextEncoding::Utf16LeBom, 0},
        PlainFileCase{"Utf16BigEndian", "\xFE\xFF\x54\x2C\x51\x99", "听写", PlainTextEncoding::Utf16BeBom, 0},
        // The byte-order mark decides: one bad unit is replaced, the rest stays UTF-16.
        PlainFileCase{"Utf16LoneHighSurrogate", std::string("\xFF\xFE\x2C\x54\x3D\xD8\x99\x51", 8), "听\uFFFD写",
                      PlainTextEncoding::Utf16LeBom, 2},
        PlainFileCase{"Utf16LoneLowSurrogateAtTheEnd", std::string("\xFE\xFF\x54\x2C\xDE\x00", 6), "听\uFFFD",
                      PlainTextEncoding::Utf16BeBom, 2},
        PlainFileCase{"Utf16SurrogatePair", std::string("\xFF\xFE\x3D\xD8\x00\xDE", 6), "\xF0\x9F\x98\x80",
                      PlainTextEncoding::Utf16LeBom, 0},
        PlainFileCase{"Utf16OddByteCount", std::string("\xFF\xFE\x2C\x54\x99\x51\x41", 7), "听写\uFFFD",
                      PlainTextEncoding::Utf16LeBom, 1},
        PlainFileCase{"OnlyAByteOrderMark", "\xEF\xBB\xBF", "", PlainTextEncoding::Utf8Bom, 0},
        PlainFileCase{"Empty", "", "", PlainTextEncoding::Utf8, 0}),
    [](const auto& info) { return info.param.name; });

TEST(TextEncodingTest, CodePagesOfCharsets) {
  EXPECT_EQ(text_encoding::codePageOfCharset(134), 936);
  EXPECT_EQ(text_encoding::codePageOfCharset(0), 1252);
  EXPECT_EQ(text_encoding::codePageOfCharset(1), std::nullopt);
  EXPECT_EQ(decode("\xA4\xA4", 950), "中");
  EXPECT_EQ(decode("\x80", 1252), "€");
}

TEST(TextEncodingTest, EncodeToChineseCodePage) {
  EXPECT_EQ(text_encoding::encode("宋体", 936), "\xCB\xCE\xCC\xE5");
  EXPECT_EQ(text_encoding::encode("\xF0\x9F\x98\x80", 1252), std::nullopt);
}

// Large files convert in steps: characters that straddle a step's end, and a stray byte far in,
// come out as in a short text.
TEST(TextEncodingTest, TextsLongerThanOneConversionStepConvertWhole) {
  std::string gbk, utf8;
  for (int i = 0; i < 40000; ++i) {
    gbk += "a\xCC\xFD\xD0\xB4";  // five bytes, so the characters fall across every step's end
    utf8 += "a听写";
  }
  const auto decoded = text_encoding::decodePlainText(gbk);
  EXPECT_EQ(decoded.encoding, PlainTextEncoding::Gbk);
  EXPECT_TRUE(decoded.text == utf8);
  EXPECT_TRUE(text_encoding::encodePlainText(utf8, PlainTextEncoding::Gbk) == gbk);

  std::string damaged = gbk, damagedUtf8 = utf8;
  damaged.insert(20000 * 5, "\xFF");
  damagedUtf8.insert(20000 * 7, "\uFFFD");
  const auto repaired = text_encoding::decodePlainText(damaged);
  EXPECT_EQ(repaired.encoding, PlainTextEncoding::Gb18030);
  EXPECT_EQ(repaired.replacedBytes, 1u);
  EXPECT_TRUE(repaired.text == damagedUtf8);
}

TEST(TextEncodingTest, CodePointsReplaceInvalidBytes) {
  EXPECT_EQ(text_encoding::toCodePoints("a\xFF你"), std::u32string(U"a\uFFFD你"));
}

}  // namespace

namespace {

TEST(TextEncodingTest, SystemCodePageOfAUtf8OrPlainLocaleKeepsTheText) {
  // The test program runs in the "C" locale, whose set is ASCII: UTF-8 is written then.
  EXPECT_EQ(text_encoding::toSystemCodePage("听写 text"), "听写 text");
}

}  // namespace
