// SPDX-License-Identifier: GPL-3.0-or-later
// Files that once froze the window: a paragraph of thousands of format runs, stretches of text with
// no place to break a line, and files past the size the box takes in. Each is made here; the bounds
// on work are counted, not timed (how time grows as such a file doubles is in bench/rtf).
#include <gtest/gtest.h>

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <QThread>
#include <string>
#include <system_error>

#include "platform/components/richtext/QtDocumentConversion.h"
#include "platform/components/richtext/QtPendingLoad.h"
#include "platform/components/richtext/QtRichTextBox.h"
#include "platform/components/rtf/RtfReader.h"
#include "platform/components/textfile/TextDocumentLimits.h"
#include "tests/support/QtTestApplication.h"
#include "tests/support/TempDir.h"

namespace {

using components::QtRichTextBox;
using test_support::TempDir;

std::string repeated(std::string_view piece, size_t times) {
  std::string out;
  out.reserve(piece.size() * times);
  for (size_t i = 0; i < times; ++i) out += piece;
  return out;
}

class LargeTextLoadTest : public test_support::QtTest {
 protected:
  TempDir dir;
  QtRichTextBox box;
};

// Building a document lays nothing out: a paragraph laid out again at each of its 20,000 runs made
// the build quadratic. The widget lays it out once, when it shows it.
TEST_F(LargeTextLoadTest, AParagraphOfManyRunsIsBuiltWithoutLayingItOut) {
  const auto content = rtf::read("{\\rtf1 " + repeated("{\\b a}{\\i b}", 10000) + "}");
  QTextDocument document;
  QTextCursor cursor(&document);
  components::insertDocument(cursor, content);
  EXPECT_EQ(document.blockCount(), 1);
  EXPECT_EQ(document.firstBlock().text().size(), 20000);
  EXPECT_EQ(document.firstBlock().layout()->lineCount(), 0);
}

struct WrapCase {
  const char* name;
  std::string text;
  QTextOption::WrapMode mode;
};

class StretchWrapping : public LargeTextLoadTest, public testing::WithParamInterface<WrapCase> {};

// A stretch with no place to break (NUL bytes, undecodable bytes) is wrapped anywhere, which Qt lays
// out in linear time; text with places to break, Chinese included, keeps wrapping at words.
TEST_P(StretchWrapping, WrapsAnywhereOnlyPastTheLongestStretch) {
  ASSERT_TRUE(box.loadFile(dir.write("text.txt", GetParam().text).string()));
  EXPECT_EQ(box.widget()->wordWrapMode(), GetParam().mode);
  ASSERT_TRUE(box.loadFile(dir.write("plain.txt", "short words\r\n").string()));
  EXPECT_EQ(box.widget()->wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
}

const auto kAnywhere = QTextOption::WrapAnywhere;
const auto kAtWords = QTextOption::WrapAtWordBoundaryOrAnywhere;

INSTANTIATE_TEST_SUITE_P(
    Texts, StretchWrapping,
    testing::Values(WrapCase{"NulBytes", std::string(20000, '\0'), kAnywhere},
                    WrapCase{"UndecodableBytes", "\xEF\xBB\xBF" + std::string(5000, '\xFF'), kAnywhere},
                    WrapCase{"OneLetterPastTheLongest", std::string(1001, 'a'), kAnywhere},
                    // A stretch counts up to the place after it where a line may break: here, its space.
                    WrapCase{"TheLongestStretch", std::string(999, 'a') + " end", kAtWords},
                    WrapCase{"Words", repeated("hello world ", 5000), kAtWords},
                    WrapCase{"ChineseWithoutSpaces", repeated("听写练习", 5000), kAtWords},
                    WrapCase{"ManyShortLines", repeated(std::string(900, 'a') + "\n", 50), kAtWords}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LargeTextLoadTest, SettingTextWithALongStretchWrapsAnywhere) {
  box.setText(std::string(3000, 'x'));
  EXPECT_EQ(box.widget()->wordWrapMode(), kAnywhere);
  box.setText("words again");
  EXPECT_EQ(box.widget()->wordWrapMode(), kAtWords);
}

// Past the limits the file is refused before a document is built, and the box keeps its text.
TEST_F(LargeTextLoadTest, FilesPastTheLimitsAreRefused) {
  using text_limits::kLargestTextDocumentBytes;
  using text_limits::kMostTextDocumentParagraphs;
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"tooLarge.txt", std::string(kLargestTextDocumentBytes + 1, 'a')},
      // Each line end starts another paragraph: as many line ends as the limit.
      {"tooManyLines.txt", std::string(kMostTextDocumentParagraphs, '\n')},
      // Each paragraph mark ends a paragraph: one more mark than the limit.
      {"tooManyParagraphs.rtf", "{\\rtf1 " + repeated("\\par", kMostTextDocumentParagraphs + 1) + "}"},
      // Qt would lay the paragraph out in time growing with the square of its runs.
      {"tooManyRuns.rtf", "{\\rtf1 " + repeated("{\\b a}{\\i b}", text_limits::kMostFormatRunsInAParagraph / 2) + " c}"},
  };
  box.setText("kept");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto load = box.loadFile(dir.write(c.name, c.bytes).string());
    EXPECT_EQ(load.error, std::errc::file_too_large);
    EXPECT_TRUE(box.text() == "kept");
  }
}

TEST_F(LargeTextLoadTest, AParagraphAtTheRunLimitLoads) {
  const auto file = dir.write(
      "runs.rtf", "{\\rtf1 " + repeated("{\\b a}{\\i b}", text_limits::kMostFormatRunsInAParagraph / 2) + "}");
  EXPECT_TRUE(box.loadFile(file.string()));
  EXPECT_EQ(box.text().size(), text_limits::kMostFormatRunsInAParagraph);
}

TEST_F(LargeTextLoadTest, AFileAtTheParagraphLimitLoads) {
  const auto load =
      box.loadFile(dir.write("lines.txt", std::string(text_limits::kMostTextDocumentParagraphs - 1, '\n')).string());
  EXPECT_TRUE(load);
  EXPECT_EQ(box.widget()->document()->blockCount(), int(text_limits::kMostTextDocumentParagraphs));
}

}  // namespace
