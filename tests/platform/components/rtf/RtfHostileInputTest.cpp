// SPDX-License-Identifier: GPL-3.0-or-later
// Damaged and hostile RTF: every input loads what it can, without crash, hang or runaway memory.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/components/rtf/RtfReader.h"

namespace {

std::string repeated(const std::string& piece, size_t times) {
  std::string out;
  out.reserve(piece.size() * times);
  for (size_t i = 0; i < times; ++i) out += piece;
  return out;
}

TEST(RtfHostileInputTest, DeepNestingKeepsTextAboveTheLimit) {
  const std::string input = "{\\rtf1 before" + repeated("{x", 200000) + repeated("}", 200000) + " after}";
  const auto text = rtf::plainText(rtf::read(input));
  EXPECT_EQ(text.substr(0, 6), "before");
  EXPECT_EQ(text.substr(text.size() - 6), " after");
  EXPECT_LT(text.size(), 300u);  // the groups beyond the limit are skipped
}

TEST(RtfHostileInputTest, UnclosedDeepNesting) {
  EXPECT_EQ(rtf::plainText(rtf::read("{\\rtf1 a" + repeated("{", 100000))), "a");
}

TEST(RtfHostileInputTest, HugeBinaryLengthIsClippedToTheInput) {
  EXPECT_EQ(rtf::plainText(rtf::read("{\\rtf1 a{\\pict\\bin2147483647 xyz")), "a");
  EXPECT_EQ(rtf::plainText(rtf::read("{\\rtf1 a\\bin99999999999999999999 xyz}")), "a");
  EXPECT_EQ(rtf::plainText(rtf::read("{\\rtf1 a\\bin-5 b}")), "ab");
}

// A file cut off anywhere keeps the text of everything that was whole before the cut, and nothing
// else: no half character, no digit of a cut escape, no character of a cut \u.
TEST(RtfHostileInputTest, TruncatedFilesKeepExactlyTheWholeCharactersBeforeTheCut) {
  struct Piece {
    std::string source;
    std::string text;  // what the piece adds once it is whole
  };
  const Piece pieces[] = {
      {R"({\rtf1\ansi\ansicpg936{\fonttbl{\f0\fcharset134 \'cb\'ce\'cc\'e5;}}\f0\fs21 )", ""},
      {"a", "a"},
      {"b", "b"},
      {"c", "c"},
      {R"(\'c4\'e3)", "你"},
      {R"(\u22909?)", "好"},
      {R"(\par )", ""},
      {"d", "\r\nd"},  // the paragraph break shows once the next paragraph has text
      {"e", "e"},
      {"f", "f"},
      {"}", ""},
  };
  std::string whole;
  std::vector<std::pair<size_t, std::string>> keptAfter;  // (end of a piece, text up to it)
  std::string text;
  for (const Piece& piece : pieces) {
    whole += piece.source;
    text += piece.text;
    keptAfter.emplace_back(whole.size(), text);
  }
  std::string expected;
  for (size_t length = 0, next = 0; length <= whole.size(); ++length) {
    if (next < keptAfter.size() && keptAfter[next].first == length) expected = keptAfter[next++].second;
    EXPECT_EQ(rtf::plainText(rtf::read(whole.substr(0, length))), expected) << "cut after " << length << " bytes";
  }
  EXPECT_EQ(expected, "abc你好\r\ndef");
}

struct CutEscapeCase {
  const char* rtf;
  const char* text;
};

TEST(RtfHostileInputTest, EscapesCutOffOrMalformedAddNothingButWhatTheyMean) {
  const CutEscapeCase cases[] = {
      {"{\\rtf1 a\\", "a"},
      {"{\\rtf1 a\\'", "a"},
      {"{\\rtf1 a\\'4", "a"},
      {"{\\rtf1 a\\u", "a"},
      {"{\\rtf1 a\\u-", "a"},
      {"{\\rtf1 a\\u-297", "a"},
      {"{\\rtf1 a\\u-10179?", "a"},  // the first half of a pair, its second half cut off
      {"{\\rtf1 a\\'zz b}", "azz b"},  // a malformed escape is ignored; what follows is text
      {"{\\rtf1 a\\u99999999999 b}", "a\xEF\xBF\xBD"},  // no such character; " b" is its fallback
  };
  for (const CutEscapeCase& c : cases) EXPECT_EQ(rtf::plainText(rtf::read(c.rtf)), c.text) << c.rtf;
}

TEST(RtfHostileInputTest, OverlongControlWordsAndParameters) {
  const std::string input = "{\\rtf1 \\" + repeated("b", 100000) + " x\\fs" + repeated("9", 100000) +
                            " y\\uc2147483647 \\u65 zz}";
  const auto document = rtf::read(input);
  ASSERT_FALSE(document.paragraphs[0].runs.empty());
  EXPECT_FALSE(document.paragraphs[0].runs[0].format.bold);  // an overlong word is no \b
  EXPECT_EQ(rtf::plainText(document), "xyA");  // \uc is capped, so the fallback skip ends
}

TEST(RtfHostileInputTest, HugeTablesAreCapped) {
  const std::string input = "{\\rtf1{\\fonttbl" + repeated("{\\f1 A;}{\\f2000000000 B;}", 1) +
                            repeated("\\f7 C;", 100000) + "}{\\colortbl" + repeated("\\red1;", 100000) +
                            "}\\f2000000000\\cf99999 t}";
  const auto document = rtf::read(input);
  EXPECT_EQ(rtf::plainText(document), "t");
  EXPECT_EQ(document.paragraphs[0].runs[0].format.fontName, "B");
  EXPECT_FALSE(document.paragraphs[0].runs[0].format.color.has_value());
}

TEST(RtfHostileInputTest, ManyParagraphsStayLinear) {
  const auto document = rtf::read("{\\rtf1 " + repeated("\\par", 200000) + "}");
  EXPECT_EQ(document.paragraphs.size(), 200000u);
}

// The file that once took gigabytes: a 200 KB font name in every one of 50,000 paragraphs.
TEST(RtfHostileInputTest, HugeFontNameInManyParagraphs) {
  const auto document =
      rtf::read("{\\rtf1{\\fonttbl{\\f0 " + std::string(200 * 1024, 'N') + ";}}\\f0 " + repeated("x\\par ", 50000) + "}");
  ASSERT_EQ(document.paragraphs.size(), 50000u);
  EXPECT_EQ(document.paragraphs.back().markFormat.fontName, std::string(255, 'N'));
}

TEST(RtfHostileInputTest, GarbageBytesAndUnbalancedBraces) {
  std::string garbage;
  for (int i = 0; i < 4096; ++i) garbage += static_cast<char>((i * 7919) & 0xFF);
  const auto document = rtf::read("{\\rtf1\\ansicpg936 " + garbage);
  EXPECT_FALSE(document.paragraphs.empty());
  EXPECT_EQ(rtf::plainText(rtf::read("}}}{\\rtf1 a}}}")), "a");
}

TEST(RtfHostileInputTest, UnknownCodePageFallsBackToWestern) {
  EXPECT_EQ(rtf::plainText(rtf::read("{\\rtf1\\ansicpg99999 \\'e9}")), "é");
}

}  // namespace
