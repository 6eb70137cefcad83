// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/components/rtf/RtfWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>

#include "platform/components/rtf/RtfReader.h"

namespace {

rtf::CharFormat format(std::string font, double size) {
  rtf::CharFormat f;
  f.fontName = std::move(font);
  f.sizePoints = size;
  return f;
}

// Builds a Document with one paragraph per run list, so the result holds exactly the given
// paragraphs whatever a default Document starts with. Each paragraph's mark format is copied from
// its last run, so that writing and reading back can compare equal. An empty list gives a
// paragraph with no runs and a default mark format.
rtf::Document documentOf(std::vector<std::vector<rtf::Run>> paragraphs) {
  rtf::Document document;
  document.paragraphs.clear();
  for (auto& runs : paragraphs) {
    rtf::Paragraph paragraph;
    if (!runs.empty()) paragraph.markFormat = runs.back().format;
    paragraph.runs = std::move(runs);
    document.paragraphs.push_back(std::move(paragraph));
  }
  return document;
}

// One case of the round-trip suite; the naming lambda at the end of the suite turns name into the
// test's name, so each name must be unique.
struct RoundTripCase {
  const char* name;
  rtf::Document document;
};

class RtfRoundTripTest : public testing::TestWithParam<RoundTripCase> {};

TEST_P(RtfRoundTripTest, ReadsBackWhatWasWritten) {
  const auto& document = GetParam().document;
  const std::string written = rtf::write(document, "Loopora");
  // Every written byte must be below 0x80, so any non-ASCII text or font name has to go out as
  // escapes; the read-back Document must then equal the original field by field.
  EXPECT_TRUE(std::all_of(written.begin(), written.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
      << "RTF must be 7-bit";
  EXPECT_EQ(rtf::read(written), document) << written;
}

// Starts from Arial at 12 points and lets a captureless lambda, converted to a function pointer,
// set the one style under test.
rtf::Run styled(std::string text, void (*apply)(rtf::CharFormat&)) {
  auto f = format("Arial", 12);
  apply(f);
  return rtf::Run{std::move(text), f};
}

INSTANTIATE_TEST_SUITE_P(
    Documents, RtfRoundTripTest,
    testing::Values(
        RoundTripCase{"Empty", rtf::Document{}},
        RoundTripCase{"OneLine", documentOf({{{"Hello, world.", format("Arial", 12)}}})},
        RoundTripCase{"FontsAndSizes",
                      documentOf({{{"small ", format("Times New Roman", 9)}, {"half", format("Arial", 10.5)}},
                                  {{"big", format("Courier New", 36)}}})},
        RoundTripCase{"Styles",
                      documentOf({{styled("b", [](auto& f) { f.bold = true; }),
                                   styled("i", [](auto& f) { f.italic = true; }),
                                   styled("u", [](auto& f) { f.underline = true; }),
                                   styled("s", [](auto& f) { f.strike = true; }),
                                   styled("all", [](auto& f) { f.bold = f.italic = f.underline = f.strike = true; })}})},
        RoundTripCase{"Colours",
                      documentOf({{styled("red", [](auto& f) { f.color = 0x0000FF; }),
                                   styled("black", [](auto& f) { f.color = 0x000000; }),
                                   styled("auto", [](auto&) {}),
                                   styled("again", [](auto& f) { f.color = 0x0000FF; })}})},
        RoundTripCase{"ChineseTextAndFont",
                      documentOf({{{"听写：你好，世界！", format("宋体", 10.5)}}, {{"微软雅黑", format("微软雅黑", 12)}}})},
        RoundTripCase{"BeyondTheBasicPlane", documentOf({{{"smile \xF0\x9F\x98\x80 ok", format("Arial", 12)}}})},
        RoundTripCase{"CharactersRtfEscapes", documentOf({{{"a\\b{c}d\te;f", format("Semi;Colon", 12)}}})},
        RoundTripCase{"EmptyParagraphsKeepTheirMarkFormat",
                      documentOf({{}, {{"x", format("Arial", 20)}}, {}, {}})},
        RoundTripCase{"TextWithoutFontName", documentOf({{{"plain", rtf::CharFormat{}}}})},
        RoundTripCase{"ChineseBetweenLatinInOneWesternFace",
                      documentOf({{{"Listen 听写 again", format("Arial", 14)}}, {{"é ก", format("Arial", 12)}}})},
        // GBK and GB18030 read the euro sign's GBK byte differently: it must not be written so.
        RoundTripCase{"EuroSignInChineseFontAndText", documentOf({{{"中文 5€", format("宋体€", 12)}}})},
        RoundTripCase{"FontNameBeyondTheBasicPlane", documentOf({{{"x", format("si中\xF0\x9F\x98\x80", 12)}}})},
        RoundTripCase{"ParagraphSpacing", [] {
                        // Four paragraphs, the last empty, so spacing is checked both on
                        // paragraphs with text and on an empty one; paragraph 2 keeps zero spacing
                        // on both sides.
                        auto document = documentOf({{{"a", format("Arial", 12)}},
                                                    {{"b", format("Arial", 12)}},
                                                    {{"c", format("Arial", 12)}},
                                                    {}});
                        // Paragraphs 0 and 1 both get 240 twips before, and paragraph 2 none, so
                        // reading back checks that a repeated value survives and that a paragraph
                        // without spacing reads back without it.
                        document.paragraphs[0].spaceBeforeTwips = 240;
                        document.paragraphs[1].spaceBeforeTwips = 240;
                        document.paragraphs[1].spaceAfterTwips = 120;
                        document.paragraphs[3].spaceAfterTwips = 60;
                        return document;
                      }()}),
    [](const auto& info) { return info.param.name; });

// The font table must hold the Chinese name as its code page 936 bytes after \fcharset134, the
// same bytes that encode("宋体", 936) gives in the TextEncoding tests.
TEST(RtfWriterTest, ChineseFontNameInItsCharsetBytes) {
  const auto written = rtf::write(documentOf({{{"x", format("宋体", 12)}}}), "Loopora");
  EXPECT_NE(written.find(R"(\fcharset134 \'cb\'ce\'cc\'e5;)"), std::string::npos) << written;
}

struct FallbackCase {
  const char* name;
  const char* text;
  const char* font;
  const char* written;  // the character as \uN and what a reader that ignores \uN sees
};

// A reader that ignores \uN shows the bytes after it in the code page of the run's font: GBK for
// Chinese fonts and for text without a font, Western for the rest; "?" only where there are none.
TEST(RtfWriterTest, FallbackBytesInTheFontsCodePage) {
  const FallbackCase cases[] = {
      {"ChineseInAChineseFont", "听", "宋体", R"(\u21548\'cc\'fd)"},
      {"ChineseInAWesternFace", "听", "Arial", R"(\u21548\'cc\'fd)"},
      {"ChineseWithoutFont", "听", "", R"(\u21548\'cc\'fd)"},
      {"PinyinInGbk", "é", "宋体", R"(\u233\'a8\'a6)"},
      {"AccentInAWesternFont", "é", "Arial", R"(\uc1\u233\'e9)"},
      {"NotInGbk", "ก", "宋体", R"(\uc1\u3585?)"},
      {"BeyondTheBasicPlane", "\xF0\x9F\x98\x80", "宋体", R"(\uc1\u-10179?\uc0\u-8704 )"},
  };
  // An empty font string gives a run with an empty font name, the case the comment above counts as
  // text without a font.
  for (const FallbackCase& c : cases) {
    const auto written = rtf::write(documentOf({{{c.text, format(c.font, 12)}}}), "Loopora");
    EXPECT_NE(written.find(c.written), std::string::npos) << c.name << "\n" << written;
  }
}

// With an empty writer name no \generator group is written, and the file must still read back to
// the text "x".
TEST(RtfWriterTest, NamesNoWriterWhenGivenNone) {
  const auto written = rtf::write(documentOf({{{"x", format("Arial", 12)}}}), "");
  EXPECT_EQ(written.find(R"(\generator)"), std::string::npos) << written;
  EXPECT_EQ(rtf::plainText(rtf::read(written)), "x");
}

TEST(RtfWriterTest, ChineseDocumentNamesItsWriterAndItsFontsCharsets) {
  const auto written = rtf::write(documentOf({{{"Hello  there", format("Arial", 12)},
                                               {"听写", format("SimSun", 12)},
                                               {"Times", format("Times New Roman", 12)},
                                               {"和", format("Times New Roman", 12)}}}),
                                    "Loopora");
  // The document holds Chinese text, so the header declares code page 936, the code page that
  // codePageOfCharset gives for charset 134.
  EXPECT_TRUE(written.starts_with(R"({\rtf1\ansi\ansicpg936)")) << written;
  EXPECT_NE(written.find(R"({\*\generator Loopora;})"), std::string::npos) << written;
  // The expected groups show Arial as \f0 and SimSun as \f1, in the order their runs first appear.
  EXPECT_NE(written.find(R"(\fcharset0 Arial;)"), std::string::npos) << written;
  EXPECT_NE(written.find(R"(\fcharset134 SimSun;)"), std::string::npos) << written;
  // A Western face that carries Chinese text here is declared Chinese, so its bytes read as GBK.
  EXPECT_NE(written.find(R"(\fcharset134 Times New Roman;)"), std::string::npos) << written;
  // Chinese runs name their font for East Asian text too; Latin runs need not.
  EXPECT_NE(written.find(R"({\f1\dbch\af1\loch\fs24 \u21548)"), std::string::npos) << written;
  // The Latin run gets only its font and size: \fs counts half-points, so 12 points is written as
  // \fs24.
  EXPECT_NE(written.find(R"({\f0\fs24 Hello  there})"), std::string::npos) << written;
}

// With every \uN taken out, as a reader that does not know them sees the file, the text is still
// there in full.
TEST(RtfWriterTest, WithoutUnicodeWordsTheFallbacksHoldTheText) {
  // Covers a Chinese font, Chinese text and an accented letter in a Western face, and a run with
  // no font at all.
  const auto document = documentOf({{{"听写：你好，世界！ok", format("宋体", 10.5)}},
                                    {{"Arial 里的中文 and é", format("Arial", 12)}},
                                    {{"无字体", rtf::CharFormat{}}}});
  const std::string stripped = std::regex_replace(rtf::write(document, "Loopora"), std::regex(R"(\\u-?[0-9]+)"), "");
  EXPECT_EQ(stripped.find("\\u"), stripped.find("\\uc"));
  // Only the plain text is compared, since this checks that the fallback bytes carry every
  // character.
  EXPECT_EQ(rtf::plainText(rtf::read(stripped)), rtf::plainText(document)) << stripped;
}

// Files written before the documents became Chinese ones: code page 1252, "?" after every \uN.
TEST(RtfWriterTest, FilesOfEarlierVersionsStayReadable) {
  const std::string earlier =
      "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl{\\f0\\fnil\\fcharset134 \\'cb\\'ce\\'cc\\'e5;}}\r\n"
      "\\pard\\plain\r\n{\\f0\\fs21 \\u21548?\\u20889? ok}{\\f0\\fs21 \\par}\r\n}\r\n";
  EXPECT_EQ(rtf::read(earlier), documentOf({{{"听写 ok", format("宋体", 10.5)}}}));
}

}  // namespace
