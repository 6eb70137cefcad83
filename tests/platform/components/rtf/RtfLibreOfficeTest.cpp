// SPDX-License-Identifier: GPL-3.0-or-later
// Our RTF as another program meets it: a real LibreOffice converts the files we write to text
// and to flat OpenDocument, and the tests look at what it made of them. Skipped, with the reason,
// only where LibreOffice is not installed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <regex>
#include <sstream>
#include <string>

#include "platform/components/rtf/RtfReader.h"
#include "platform/components/rtf/RtfWriter.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

std::optional<fs::path> findOnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  if (!path) return std::nullopt;
  std::stringstream folders(path);
  for (std::string folder; std::getline(folders, folder, ':');) {
    const fs::path candidate = fs::path(folder) / program;
    if (!folder.empty() && fs::exists(candidate)) return candidate;
  }
  return std::nullopt;
}

rtf::CharFormat format(std::string font, double size, bool bold = false) {
  rtf::CharFormat f;
  f.fontName = std::move(font);
  f.sizePoints = size;
  f.bold = bold;
  return f;
}

// A dictation as the learner writes it: two spaces after a full stop, Chinese in a Chinese face,
// English and Chinese in a Western one.
rtf::Document dictation() {
  rtf::Document document;
  document.paragraphs.clear();
  rtf::Paragraph first;
  first.runs = {{"Listen.  Then write. ", format("Arial", 12)}, {"听写练习", format("宋体", 14, true)}};
  first.markFormat = format("宋体", 14);
  rtf::Paragraph second;
  second.runs = {{"第二段 second", format("SimSun", 12)}, {" 和 Arial", format("Arial", 12)}};
  second.markFormat = format("SimSun", 12);
  document.paragraphs = {first, second};
  return document;
}

// A reader that ignores \uN sees only what follows each one.
std::string withoutUnicodeWords(const std::string& rtf) {
  return std::regex_replace(rtf, std::regex(R"(\\u-?[0-9]+)"), "");
}

std::string normalisedText(std::string text) {
  if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
  std::erase(text, '\r');
  while (text.ends_with('\n')) text.pop_back();
  return text;
}

std::string expectedText() {
  std::string text = rtf::plainText(dictation());
  std::erase(text, '\r');
  return text;
}

class RtfLibreOfficeTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    soffice_ = findOnPath("soffice");
    if (!soffice_) return;
    folder_ = std::make_unique<test_support::TempDir>();
    const std::string written = rtf::write(dictation(), "Loopora");
    folder_->write("dictation.rtf", written);
    folder_->write("stripped.rtf", withoutUnicodeWords(written));
    convert("txt:Text (encoded):UTF8", "text", {"dictation.rtf", "stripped.rtf"});
    convert("fodt", "fodt", {"dictation.rtf"});
  }
  static void TearDownTestSuite() { folder_.reset(); }

  void SetUp() override {
    if (!soffice_) GTEST_SKIP() << "LibreOffice (soffice) is not installed: package libreoffice-writer-nogui";
  }

  // Converts files in the folder with a profile of our own, so that no user's settings count.
  static void convert(const std::string& filter, const std::string& outFolder,
                      std::initializer_list<const char*> files) {
    std::string command = "\"" + soffice_->string() + "\" -env:UserInstallation=file://" +
                          (folder_->path() / "profile").string() + " --headless --convert-to \"" + filter +
                          "\" --outdir \"" + (folder_->path() / outFolder).string() + "\"";
    for (const char* file : files) command += " \"" + (folder_->path() / file).string() + "\"";
    command += " >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
  }

  static std::string converted(const std::string& outFolder, const std::string& name) {
    const fs::path file = folder_->path() / outFolder / name;
    EXPECT_TRUE(fs::exists(file)) << file;
    return fs::exists(file) ? test_support::TempDir::read(file) : std::string();
  }

  static inline std::optional<fs::path> soffice_;
  static inline std::unique_ptr<test_support::TempDir> folder_;
};

TEST_F(RtfLibreOfficeTest, KeepsDoubleSpacesAndTheChineseText) {
  EXPECT_EQ(normalisedText(converted("text", "dictation.txt")), expectedText());
}

// As an older reader that ignores \uN: the GBK bytes after each one hold the Chinese text.
TEST_F(RtfLibreOfficeTest, ReadsTheChineseFromTheFallbacksAlone) {
  EXPECT_EQ(normalisedText(converted("text", "stripped.txt")), expectedText());
  const std::string stripped = test_support::TempDir::read(folder_->path() / "stripped.rtf");
  EXPECT_EQ(stripped.find("\\u2"), std::string::npos);
  EXPECT_EQ(rtf::plainText(rtf::read(stripped)), rtf::plainText(dictation()));
}

// The attribute of the automatic style named `styleName` in a flat OpenDocument file.
std::string styleAttribute(const std::string& fodt, const std::string& styleName, const std::string& attribute) {
  const auto style = fodt.find("<style:style style:name=\"" + styleName + "\"");
  if (style == std::string::npos) return {};
  const auto end = fodt.find("</style:style>", style);
  const std::string body = fodt.substr(style, end - style);
  std::smatch match;
  if (!std::regex_search(body, match, std::regex(" " + attribute + "=\"([^\"]*)\""))) return {};
  return match[1];
}

// The font family of a font face declared in the file.
std::string familyOfFace(const std::string& fodt, const std::string& face) {
  std::smatch match;
  const std::regex declaration("<style:font-face style:name=\"" + face + "\" svg:font-family=\"([^\"]*)\"");
  if (!std::regex_search(fodt, match, declaration)) return {};
  return std::regex_replace(std::string(match[1]), std::regex("&apos;"), "");
}

// The style of the innermost element that holds `text`.
std::string styleOfText(const std::string& fodt, const std::string& text) {
  const auto at = fodt.find(text);
  if (at == std::string::npos) return {};
  const std::string before = fodt.substr(0, at);
  const auto name = before.rfind("text:style-name=\"");
  if (name == std::string::npos) return {};
  const auto start = name + std::string("text:style-name=\"").size();
  return before.substr(start, before.find('"', start) - start);
}

// LibreOffice shows Chinese characters in the run's East Asian font, which our runs name with
// \dbch\af: the Chinese keeps its face, size and weight.
TEST_F(RtfLibreOfficeTest, ChineseRunsKeepTheirFace) {
  const std::string fodt = converted("fodt", "dictation.fodt");
  struct Expected {
    const char* text;
    const char* family;
    const char* size;
    const char* weight;
  };
  const Expected cases[] = {
      {"听写练习", "宋体", "14pt", "bold"},
      {"第二段", "SimSun", "12pt", ""},
  };
  for (const Expected& c : cases) {
    const std::string style = styleOfText(fodt, c.text);
    ASSERT_FALSE(style.empty()) << c.text;
    EXPECT_EQ(familyOfFace(fodt, styleAttribute(fodt, style, "style:font-name-asian")), c.family) << c.text;
    EXPECT_EQ(styleAttribute(fodt, style, "style:font-size-asian"), c.size) << c.text;
    EXPECT_EQ(styleAttribute(fodt, style, "style:font-weight-asian"), c.weight) << c.text;
  }
}

}  // namespace
