#include "platform/components/rtf/RtfWriter.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/components/rtf/RtfReader.h"

namespace {

rtf::CharFormat format(std::string font, double size) {
  rtf::CharFormat f;
  f.fontName = std::move(font);
  f.sizePoints = size;
  return f;
}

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

struct RoundTripCase {
  const char* name;
  rtf::Document document;
};

class RtfRoundTripTest : public testing::TestWithParam<RoundTripCase> {};

TEST_P(RtfRoundTripTest, ReadsBackWhatWasWritten) {
  const auto& document = GetParam().document;
  const std::string written = rtf::write(document);
  EXPECT_TRUE(std::all_of(written.begin(), written.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
      << "RTF must be 7-bit";
  EXPECT_EQ(rtf::read(written), document) << written;
}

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
        RoundTripCase{"TextWithoutFontName", documentOf({{{"plain", rtf::CharFormat{}}}})}),
    [](const auto& info) { return info.param.name; });

TEST(RtfWriterTest, ChineseFontNameInItsCharsetBytes) {
  const auto written = rtf::write(documentOf({{{"x", format("宋体", 12)}}}));
  EXPECT_NE(written.find(R"(\fcharset134 \'cb\'ce\'cc\'e5;)"), std::string::npos) << written;
}

TEST(RtfWriterTest, UnicodeWithFallbackForOlderReaders) {
  const auto written = rtf::write(documentOf({{{"听", format("Arial", 12)}}}));
  EXPECT_NE(written.find(R"(\uc1)"), std::string::npos);
  EXPECT_NE(written.find(R"(\u21548?)"), std::string::npos) << written;
}

}  // namespace
