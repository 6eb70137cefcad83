#include "platform/components/rtf/RtfReader.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/fixtures/rtf/PlainTexts.h"
#include "tests/support/TempDir.h"

namespace {

rtf::Document readFixture(const std::string& name) {
  return rtf::read(test_support::TempDir::read(std::string(RTF_FIXTURE_DIR) + "/" + name));
}

// The run that holds `text`; fails the test when there is none.
const rtf::Run& runWith(const rtf::Document& document, const std::string& text) {
  for (const auto& paragraph : document.paragraphs) {
    for (const auto& run : paragraph.runs) {
      if (run.text.find(text) != std::string::npos) return run;
    }
  }
  ADD_FAILURE() << "no run holds \"" << text << "\"";
  static const rtf::Run none;
  return none;
}

class RtfFixtureTest : public testing::TestWithParam<rtf_fixtures::PlainText> {};

TEST_P(RtfFixtureTest, ReadsThePlainTextTheWriterMeant) {
  EXPECT_EQ(rtf::plainText(readFixture(GetParam().file)), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(WrittenByOtherPrograms, RtfFixtureTest, testing::ValuesIn(rtf_fixtures::kPlainTexts));

TEST(RtfReaderTest, WordPadFontsWithChineseCharsetAndColours) {
  const auto document = readFixture("wordpad-gbk.rtf");
  const auto& chinese = runWith(document, "你好");
  EXPECT_EQ(chinese.format.fontName, "宋体");
  EXPECT_EQ(chinese.format.sizePoints, 10);
  EXPECT_FALSE(chinese.format.color.has_value());
  const auto& red = runWith(document, "world");
  EXPECT_TRUE(red.format.bold);
  EXPECT_EQ(red.format.color, 0x0000FFu);
  const auto& second = runWith(document, "Second");
  EXPECT_EQ(second.format.fontName, "Arial");
  EXPECT_EQ(second.format.sizePoints, 12);
  EXPECT_FALSE(second.format.bold);
}

TEST(RtfReaderTest, WordSkipsPanoseAlternativeNamesAndHiddenDestinations) {
  const auto document = readFixture("word-unicode.rtf");
  ASSERT_EQ(document.paragraphs.size(), 1u);
  EXPECT_TRUE(runWith(document, "Listen").format.italic);
  EXPECT_EQ(runWith(document, "Listen").format.fontName, "Times New Roman");
  const auto& blue = runWith(document, "carefully");
  EXPECT_TRUE(blue.format.underline);
  EXPECT_EQ(blue.format.color, 0xFF0000u);
  EXPECT_EQ(runWith(document, "听说").format.fontName, "SimSun");
}

TEST(RtfReaderTest, LibreOfficeDefaultFontStrikeAndSizes) {
  const auto document = readFixture("libreoffice.rtf");
  EXPECT_TRUE(runWith(document, "Bold").format.bold);
  EXPECT_EQ(runWith(document, "Bold").format.fontName, "Liberation Serif");
  EXPECT_TRUE(runWith(document, "gone").format.strike);
  EXPECT_EQ(runWith(document, "red").format.sizePoints, 14);
  EXPECT_EQ(runWith(document, "red").format.color, 0x1E21C9u);
  EXPECT_EQ(runWith(document, "中文").format.fontName, "Noto Sans CJK SC");
}

TEST(RtfReaderTest, RichEditHalfPointSizesAndAnExplicitEmptyLastParagraph) {
  const auto document = readFixture("richedit.rtf");
  EXPECT_EQ(runWith(document, "听到").format.sizePoints, 10.5);
  EXPECT_EQ(runWith(document, "the").format.color, 0x008000u);
  EXPECT_EQ(runWith(document, "a{b}").format.fontName, "Courier New");
  ASSERT_EQ(document.paragraphs.size(), 3u);
  EXPECT_EQ(document.paragraphs[2].markFormat.fontName, "宋体");
  EXPECT_EQ(document.paragraphs[2].markFormat.sizePoints, 10.5);
}

TEST(RtfReaderTest, ColourTableWithoutAutomaticEntry) {
  const auto document = readFixture("richedit1-vb.rtf");
  EXPECT_EQ(runWith(document, "hello").format.color, 0x000000u);
  EXPECT_EQ(runWith(document, "hello").format.fontName, "宋体");
}

struct SnippetCase {
  const char* name;
  const char* rtf;
  const char* plainText;
};

class RtfSnippetTest : public testing::TestWithParam<SnippetCase> {};

TEST_P(RtfSnippetTest, PlainText) { EXPECT_EQ(rtf::plainText(rtf::read(GetParam().rtf)), GetParam().plainText); }

INSTANTIATE_TEST_SUITE_P(
    ControlWords, RtfSnippetTest,
    testing::Values(
        SnippetCase{"Empty", R"({\rtf1})", ""},
        SnippetCase{"ParagraphMarkEndsParagraph", R"({\rtf1 a\par})", "a"},
        SnippetCase{"TextAfterLastMark", R"({\rtf1 a\par b})", "a\r\nb"},
        SnippetCase{"TwoMarks", R"({\rtf1 a\par\par})", "a\r\n"},
        SnippetCase{"LineBreakIsAParagraph", R"({\rtf1 a\line b})", "a\r\nb"},
        SnippetCase{"EscapedNewlineIsAParagraph", "{\\rtf1 a\\\nb}", "a\r\nb"},
        SnippetCase{"SourceLineEndsIgnored", "{\\rtf1 a\r\nb}", "ab"},
        SnippetCase{"UnicodeSkipsOneFallback", R"({\rtf1 \u20320?\u22909?})", "你好"},
        SnippetCase{"UnicodeSkipCountZero", R"({\rtf1\uc0 \u20320\u22909 x})", "你好x"},
        SnippetCase{"FallbackHexBytesSkipped", R"({\rtf1\uc2 \u20320\'c4\'e3!})", "你!"},
        SnippetCase{"NegativeUnicode", R"({\rtf1 \u-29708?})", "说"},
        SnippetCase{"SurrogatePair", R"({\rtf1 \u-10179?\u-8704?})", "\xF0\x9F\x98\x80"},
        SnippetCase{"LoneSurrogate", R"({\rtf1 \u-10179?x})", "\xEF\xBF\xBDx"},
        SnippetCase{"GroupEndStopsFallbackSkip", R"({\rtf1\uc3 {\u20320}ab})", "你ab"},
        SnippetCase{"DocumentCodePageBytes", R"({\rtf1\ansi\ansicpg936 \'c4\'e3\'ba\'c3})", "你好"},
        SnippetCase{"Windows1252Bytes", R"({\rtf1\ansi \'e9t\'e9})", "été"},
        SnippetCase{"IgnorableDestination", R"({\rtf1 a{\*\unknown b}c})", "ac"},
        SnippetCase{"FieldKeepsResultOnly",
                    R"({\rtf1 {\field{\*\fldinst HYPERLINK "x"}{\fldrslt link}}})", "link"},
        SnippetCase{"BinaryDataSkipped", "{\\rtf1 a{\\pict\\bin3 }}}b}c}", "ac"},
        SnippetCase{"SymbolsAndQuotes", R"({\rtf1 \lquote x\rquote \emdash\~y})",
                    "\xE2\x80\x98x\xE2\x80\x99\xE2\x80\x94\xC2\xA0y"},
        SnippetCase{"TableCellsAndRows", R"({\rtf1 a\cell b\cell\row c})", "a\tb\t\r\nc"},
        SnippetCase{"TextAfterDocumentIgnored", R"({\rtf1 a}junk{b})", "a"},
        SnippetCase{"DeleteIsNoText", R"({\rtf1 a\'7fb\u127?c)" "\x7f}", "abc"}),
    [](const auto& info) { return info.param.name; });

TEST(RtfReaderTest, PlainResetsAndGroupsRestoreFormat) {
  const auto document = rtf::read(R"({\rtf1 {\b\i\ul\strike\fs40 x}y\b z\plain w})");
  const auto& runs = document.paragraphs.at(0).runs;
  ASSERT_EQ(runs.size(), 4u);
  EXPECT_TRUE(runs[0].format.bold && runs[0].format.italic && runs[0].format.underline && runs[0].format.strike);
  EXPECT_EQ(runs[0].format.sizePoints, 20);
  EXPECT_EQ(runs[1].format, rtf::CharFormat{});
  EXPECT_TRUE(runs[2].format.bold);
  EXPECT_EQ(runs[3].format, rtf::CharFormat{});
}

TEST(RtfReaderTest, UnderlineVariantsAndNone) {
  const auto document = rtf::read(R"({\rtf1 \uldb a\ulnone b\ulwave c\ul0 d})");
  const auto& runs = document.paragraphs.at(0).runs;
  ASSERT_EQ(runs.size(), 4u);
  EXPECT_TRUE(runs[0].format.underline);
  EXPECT_FALSE(runs[1].format.underline);
  EXPECT_TRUE(runs[2].format.underline);
  EXPECT_FALSE(runs[3].format.underline);
}

TEST(RtfReaderTest, FontCharsetDecidesTheCodePageOfItsBytes) {
  // Font 1 is Cyrillic while the document says Western: the font wins.
  const auto document = rtf::read(
      R"({\rtf1\ansi\ansicpg1252{\fonttbl{\f0 Arial;}{\f1\fcharset204 Arial Cyr;}}\f1 \'cf\'f0\'e8\f0 \'e9})");
  EXPECT_EQ(rtf::plainText(document), "При\xC3\xA9");
}

TEST(RtfReaderTest, ControlCharactersAreNoPartOfAFontName) {
  const auto document = rtf::read(R"({\rtf1{\fonttbl{\f0 A\'14\u20?\u127?B\'7f;}}\f0 x})");
  EXPECT_EQ(document.paragraphs.at(0).runs.at(0).format.fontName, "AB");
}

TEST(RtfReaderTest, EscapedSemicolonStaysInFontName) {
  const auto document = rtf::read(R"({\rtf1{\fonttbl{\f0 A\'3bB;}}\f0 x})");
  EXPECT_EQ(document.paragraphs.at(0).runs.at(0).format.fontName, "A;B");
}

TEST(RtfReaderTest, RecognisesRtfByItsStart) {
  EXPECT_TRUE(rtf::looksLikeRtf("{\\rtf1 x}"));
  EXPECT_TRUE(rtf::looksLikeRtf("\r\n {\\rtf"));
  EXPECT_FALSE(rtf::looksLikeRtf("hello {\\rtf1}"));
  EXPECT_FALSE(rtf::looksLikeRtf(""));
}

}  // namespace
