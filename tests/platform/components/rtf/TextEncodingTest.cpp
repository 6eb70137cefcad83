/*
 * Checks text_encoding: UTF-8 validation, decoding of plain text files that are UTF-8, with or
 * without a byte order mark, or GBK and GB18030, the mapping from RTF charset numbers to code
 * pages, encoding into a code page, splitting text into code points, and conversion to the system
 * code page. Every case pairs fixed input bytes with the exact expected result.
 */
#include "platform/components/rtf/TextEncoding.h"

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

struct PlainFileCase {
  const char* name;
  std::string bytes;
  std::string text;
};

class PlainTextFileTest : public testing::TestWithParam<PlainFileCase> {};

// The decoded file is compared as UTF-8 bytes with the case's text.
TEST_P(PlainTextFileTest, Decodes) { EXPECT_EQ(decodePlainTextFile(GetParam().bytes), GetParam().text); }

// Bytes that are not valid UTF-8 are decoded as GBK or GB18030; a byte that fits neither becomes
// the UTF-8 bytes of U+FFFD, as in the stray-byte case, and an empty file gives empty text.
INSTANTIATE_TEST_SUITE_P(
    Files, PlainTextFileTest,
    testing::Values(PlainFileCase{"Utf8", "听写 dictation\r\n", "听写 dictation\r\n"},
                    PlainFileCase{"Utf8WithByteOrderMark", "\xEF\xBB\xBF" "abc", "abc"},
                    PlainFileCase{"Gbk", "\xCC\xFD\xD0\xB4 dictation\r\n", "听写 dictation\r\n"},
                    PlainFileCase{"Gb18030FourByte", "\x81\x30\x81\x30", "\xC2\x80"},
                    PlainFileCase{"GbkWithStrayByte", "a\xFF" "b", "a\xEF\xBF\xBD" "b"},
                    PlainFileCase{"Empty", "", ""}),
    [](const auto& info) { return info.param.name; });

TEST(TextEncodingTest, CodePagesOfCharsets) {
  EXPECT_EQ(text_encoding::codePageOfCharset(134), 936);
  EXPECT_EQ(text_encoding::codePageOfCharset(0), 1252);
  // Charset 1 maps to no code page here, so the result is nullopt instead of a default.
  EXPECT_EQ(text_encoding::codePageOfCharset(1), std::nullopt);
  EXPECT_EQ(decode("\xA4\xA4", 950), "中");
  EXPECT_EQ(decode("\x80", 1252), "€");
}

TEST(TextEncodingTest, EncodeToChineseCodePage) {
  EXPECT_EQ(text_encoding::encode("宋体", 936), "\xCB\xCE\xCC\xE5");
  // A character that code page 1252 cannot hold makes encode return nullopt rather than a
  // substitute.
  EXPECT_EQ(text_encoding::encode("\xF0\x9F\x98\x80", 1252), std::nullopt);
}

TEST(TextEncodingTest, CodePointsReplaceInvalidBytes) {
  // An invalid byte becomes U+FFFD and the conversion goes on, so the character after it still
  // comes through.
  EXPECT_EQ(text_encoding::toCodePoints("a\xFF你"), std::u32string(U"a\uFFFD你"));
}

}  // namespace

namespace {

TEST(TextEncodingTest, SystemCodePageOfAUtf8OrPlainLocaleKeepsTheText) {
  // The test program runs in the "C" locale, whose set is ASCII: UTF-8 is written then.
  EXPECT_EQ(text_encoding::toSystemCodePage("听写 text"), "听写 text");
}

}  // namespace
