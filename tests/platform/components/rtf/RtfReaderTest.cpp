// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/components/rtf/RtfReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "tests/fixtures/rtf/PlainTexts.h"
#include "tests/support/TempDir.h"

namespace {

// Reads a file from the RTF fixture folder and parses it.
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
  // A failure is added rather than thrown, and a shared empty run is returned so that the caller's
  // checks still run.
  ADD_FAILURE() << "no run holds \"" << text << "\"";
  static const rtf::Run none;
  return none;
}

class RtfFixtureTest : public testing::TestWithParam<rtf_fixtures::PlainText> {};

// Each fixture written by another program must give exactly the expected plain text.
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
  // Colours are compared as 0x00BBGGRR, so red is 0x0000FF.
  EXPECT_EQ(red.format.color, 0x0000FFu);
  const auto& second = runWith(document, "Second");
  EXPECT_EQ(second.format.fontName, "Arial");
  EXPECT_EQ(second.format.sizePoints, 12);
  EXPECT_FALSE(second.format.bold);
}

// The Word fixture's font table also holds panose data, alternative names and hidden destinations;
// the font names read must still be the plain ones.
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

// RichEdit ends with a paragraph mark of its own, which counts as a third, empty paragraph that
// keeps its mark's font and size.
TEST(RtfReaderTest, RichEditHalfPointSizesAndAnExplicitEmptyLastParagraph) {
  const auto document = readFixture("richedit.rtf");
  EXPECT_EQ(runWith(document, "听到").format.sizePoints, 10.5);
  EXPECT_EQ(runWith(document, "the").format.color, 0x008000u);
  EXPECT_EQ(runWith(document, "a{b}").format.fontName, "Courier New");
  ASSERT_EQ(document.paragraphs.size(), 3u);
  EXPECT_EQ(document.paragraphs[2].markFormat.fontName, "宋体");
  EXPECT_EQ(document.paragraphs[2].markFormat.sizePoints, 10.5);
}

// A colour table with no leading empty entry: index 0 is a real colour, here black.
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

// x has the group's formats, with \fs40 at 20 pt; y is default again once the group closes; \plain
// resets z's bold for w.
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

// \fcharset204 makes font 1's bytes Cyrillic; switching back to \f0 returns to the document's code
// page 1252 for \'e9.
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

// An escaped semicolon does not end the font entry.
TEST(RtfReaderTest, EscapedSemicolonStaysInFontName) {
  const auto document = rtf::read(R"({\rtf1{\fonttbl{\f0 A\'3bB;}}\f0 x})");
  EXPECT_EQ(document.paragraphs.at(0).runs.at(0).format.fontName, "A;B");
}

// LibreOffice gives Chinese text its own font, size and weight with \dbch and the associated
// properties; this file is its RTF of a paragraph whose Chinese is 14 pt bold SimSun and whose
// Latin text is 12 pt Liberation Serif, spaced 0.1" above and 0.05" below, and of a paragraph of
// italic Chinese.
TEST(RtfReaderTest, LibreOfficeChineseFontSizeWeightAndSpacing) {
  const auto document = readFixture("libreoffice-chinese.rtf");
  const auto& chinese = runWith(document, "听写练习").format;
  EXPECT_EQ(chinese.fontName, "SimSun");
  EXPECT_EQ(chinese.sizePoints, 14);
  EXPECT_TRUE(chinese.bold);
  const auto& latin = runWith(document, "Listen").format;
  EXPECT_EQ(latin.fontName, "Liberation Serif");
  EXPECT_EQ(latin.sizePoints, 12);
  EXPECT_FALSE(latin.bold);
  const auto& italic = runWith(document, "第二段").format;
  EXPECT_EQ(italic.fontName, "SimSun");
  EXPECT_TRUE(italic.italic);
  ASSERT_EQ(document.paragraphs.size(), 2u);
  EXPECT_EQ(document.paragraphs[0].spaceBeforeTwips, 144);
  EXPECT_EQ(document.paragraphs[0].spaceAfterTwips, 72);
  EXPECT_EQ(document.paragraphs[1].spaceBeforeTwips, 0);
  EXPECT_EQ(document.paragraphs[1].spaceAfterTwips, 0);
}

struct EastAsianCase {
  const char* name;
  const char* body;  // after a font table of f0 "Latin" and f1 "Han"
  const char* fontOfHan;
  double sizeOfHan;
  bool boldOfHan;
  bool boldOfLatin;
};

// The associated properties describe East Asian text only after \dbch: after \rtlch they are
// those of right-to-left scripts, after \loch or \hich those of Latin text, which \f already
// names. Each case holds "x中" (as \u20013) and reads the format of both characters.
TEST(RtfReaderTest, AssociatedPropertiesApplyToTheTextTheyName) {
  // The Latin font is f0 and the Han font f1; with no \fs the size is 12 pt. \afs28 is 14 pt,
  // since associated sizes are in half points too. With \dbch but no associated word, the Han
  // character takes the run's own format.
  const EastAsianCase cases[] = {
      {"DoubleByte", R"(\f0\dbch\af1\afs28\ab x\u20013?)", "Han", 14, true, false},
      {"OrderOfWordsAsLibreOfficeWrites", R"(\f0\dbch\afs28\ab\af1\loch x\u20013?)", "Han", 14, true, false},
      {"RightToLeft", R"(\f0\rtlch\af1\afs28\ab\ltrch x\u20013?)", "Latin", 12, false, false},
      {"HighAnsi", R"(\f0\hich\af1\afs28\ab x\u20013?)", "Latin", 12, false, false},
      {"NoSlotChosen", R"(\f0\af1\afs28\ab x\u20013?)", "Latin", 12, false, false},
      {"WeightOffForHanOnly", R"(\f0\b\dbch\ab0 x\u20013?)", "Latin", 12, false, true},
      {"PlainForgetsThem", R"(\f0\dbch\af1\ab\plain\f0 x\u20013?)", "Latin", 12, false, false},
      {"GroupKeepsThem", R"(\f0 {\dbch\af1\ab}x\u20013?)", "Latin", 12, false, false},
      {"RunFormatWhenNoneSet", R"(\f1\fs30\b\dbch x\u20013?)", "Han", 15, true, true},
  };
  for (const EastAsianCase& c : cases) {
    const auto document = rtf::read(std::string(R"({\rtf1{\fonttbl{\f0 Latin;}{\f1 Han;}})") + c.body + "}");
    const auto& latin = runWith(document, "x").format;
    const auto& han = runWith(document, "中").format;
    EXPECT_EQ(han.fontName, c.fontOfHan) << c.name;
    EXPECT_EQ(han.sizePoints, c.sizeOfHan) << c.name;
    EXPECT_EQ(han.bold, c.boldOfHan) << c.name;
    EXPECT_EQ(latin.bold, c.boldOfLatin) << c.name;
    EXPECT_EQ(rtf::plainText(document), "x中") << c.name;
  }
}

// Runs split where the script changes: the space written as \'20 stays with the Latin text, and
// the full stop 。 goes with the Han font.
TEST(RtfReaderTest, EastAsianFormatSplitsMixedTextIntoRuns) {
  const auto document =
      rtf::read(R"({\rtf1{\fonttbl{\f0 Latin;}{\f1 Han;}}\f0\dbch\af1 ab\'20\u20013?\u25991?cd\u12290?})");
  std::vector<std::pair<std::string, std::string>> runs;
  for (const auto& run : document.paragraphs.at(0).runs) runs.emplace_back(run.text, run.format.fontName);
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"ab ", "Latin"}, {"中文", "Han"}, {"cd", "Latin"}, {"。", "Han"}};
  EXPECT_EQ(runs, expected);
}

// \sb and \sa hold until \pard and end with their group. A negative value reads as 0, and 99999 is
// capped at 31680.
TEST(RtfReaderTest, ParagraphSpacingLastsUntilPardAndStaysInItsGroup) {
  const auto document = rtf::read(R"({\rtf1\sb240\sa-5 a\par b\par\pard c\par{\sa99999 d\par}e})");
  const std::vector<std::pair<int, int>> expected = {{240, 0}, {240, 0}, {0, 0}, {0, 31680}, {0, 0}};
  std::vector<std::pair<int, int>> spacing;
  for (const auto& paragraph : document.paragraphs) spacing.emplace_back(paragraph.spaceBeforeTwips, paragraph.spaceAfterTwips);
  EXPECT_EQ(spacing, expected);
}

// A font name longer than any real one is cut, at a character boundary, so that a file of a huge
// name and many paragraphs cannot swell memory.
TEST(RtfReaderTest, FontNamesAreCappedAtACharacterBoundary) {
  // The cap is 255 bytes of UTF-8: 85 three-byte characters fill it exactly, while "A" and 84 of
  // them make 253, since one more would be 256.
  const struct {
    const char* name;
    std::string entry;
    std::string expectedName;
  } cases[] = {
      {"Latin", std::string(200 * 1024, 'N'), std::string(255, 'N')},
      {"ChineseBytes", "\\fcharset134 " + [] {
         std::string bytes;
         for (int i = 0; i < 300; ++i) bytes += "\\'cb\\'ce";
         return bytes;
       }(),
       [] {
         std::string name;
         for (int i = 0; i < 85; ++i) name += "宋";  // 255 bytes of UTF-8
         return name;
       }()},
      {"UnicodeWords", "A" + [] {
         std::string words;
         for (int i = 0; i < 300; ++i) words += "\\u23435?";
         return words;
       }(),
       [] {
         std::string name = "A";
         for (int i = 0; i < 84; ++i) name += "宋";  // 253 bytes; one more would pass 255
         return name;
       }()},
  };
  for (const auto& c : cases) {
    const auto document = rtf::read("{\\rtf1{\\fonttbl{\\f0 " + c.entry + ";}}\\f0 x\\par y\\par}");
    EXPECT_EQ(runWith(document, "x").format.fontName, c.expectedName) << c.name;
    // The cap holds for the mark format of a later paragraph too.
    EXPECT_EQ(document.paragraphs.at(1).markFormat.fontName, c.expectedName) << c.name;
  }
}

TEST(RtfReaderTest, ProgressIsReportedAndCanStopTheReading) {
  std::string input = "{\\rtf1 ";
  while (input.size() < 2 * 1024 * 1024) input += "Some text of a paragraph.\\par\r\n";
  input += "}";
  std::vector<size_t> reported;
  // The callback gets bytes done and total; returning true goes on.
  const auto document = rtf::read(input, [&](size_t done, size_t total) {
    EXPECT_EQ(total, input.size());
    reported.push_back(done);
    return true;
  });
  ASSERT_TRUE(document.has_value());
  // Reporting progress must not change what is read.
  EXPECT_EQ(*document, rtf::read(input));
  ASSERT_GE(reported.size(), 3u);
  EXPECT_TRUE(std::is_sorted(reported.begin(), reported.end()));
  EXPECT_EQ(reported.back(), input.size());

  size_t calls = 0;
  // The third call returns false, which stops the reading with no document and no further calls.
  const auto stopped = rtf::read(input, [&](size_t done, size_t) { return ++calls < 3 && done < input.size(); });
  EXPECT_FALSE(stopped.has_value());
  EXPECT_EQ(calls, 3u);
}

TEST(RtfReaderTest, RecognisesRtfByItsStart) {
  EXPECT_TRUE(rtf::looksLikeRtf("{\\rtf1 x}"));
  // Whitespace and line ends may come before "{\rtf"; any other text before it, or an empty input,
  // is not RTF.
  EXPECT_TRUE(rtf::looksLikeRtf("\r\n {\\rtf"));
  EXPECT_FALSE(rtf::looksLikeRtf("hello {\\rtf1}"));
  EXPECT_FALSE(rtf::looksLikeRtf(""));
}

}  // namespace
