// SPDX-License-Identifier: GPL-3.0-or-later
// The rich text box with real files: loading plain text and RTF, saving RTF, printing to PDF.
#include <gtest/gtest.h>

#include <QPrinter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <thread>
#include <vector>

#include "platform/components/dialogs/PrinterContext.h"
#include "platform/components/richtext/QtRichTextBox.h"
#include "platform/components/rtf/RtfReader.h"
#include "tests/fixtures/rtf/PlainTexts.h"
#include "tests/support/PdfPages.h"
#include "tests/support/QtTestApplication.h"
#include "tests/support/TempDir.h"

namespace {

using components::QtRichTextBox;
using test_support::TempDir;

// Each test gets a fresh temporary folder and a fresh box; `select` sets the start before the
// length, so the length is measured from the new start.
class RichTextFileTest : public test_support::QtTest {
 protected:
  void select(int start, int length) {
    box.setSelStart(start);
    box.setSelLength(length);
  }

  // Files the tests write or save go here.
  TempDir dir;
  QtRichTextBox box;
};

// Runs once for each entry of `kPlainTexts`, which pairs a fixture file with the plain text it
// must show.
class FixtureLoadTest : public RichTextFileTest, public testing::WithParamInterface<rtf_fixtures::PlainText> {};

TEST_P(FixtureLoadTest, ShowsExactlyThePlainTextOfTheFile) {
  ASSERT_TRUE(box.loadFile(std::string(RTF_FIXTURE_DIR) + "/" + GetParam().file));
  EXPECT_EQ(box.text(), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, FixtureLoadTest, testing::ValuesIn(rtf_fixtures::kPlainTexts));

// The WordPad fixture's first character is in 宋体 at 10 pt; the fourth is bold and has the colour
// 0x0000FF, the value a red entry of the colour table gives.
TEST_F(RichTextFileTest, LoadedRtfShowsItsFormatting) {
  ASSERT_TRUE(box.loadFile(std::string(RTF_FIXTURE_DIR) + "/wordpad-gbk.rtf"));
  select(0, 1);
  EXPECT_EQ(box.selFontName(), "宋体");
  EXPECT_EQ(box.selFontSize(), 10);
  select(3, 1);  // "w" of the red, bold "world"
  EXPECT_TRUE(box.selBold());
  EXPECT_EQ(box.selColor(), 0x0000FFu);
}

// A LibreOffice file whose Chinese has a face, size and weight of its own and whose paragraph is
// spaced: the box shows them, and saving keeps them.
TEST_F(RichTextFileTest, LibreOfficeChineseFormatAndSpacingShownAndKept) {
  // The same fixture the reader tests check; here the formats must survive both the box and a
  // save.
  ASSERT_TRUE(box.loadFile(std::string(RTF_FIXTURE_DIR) + "/libreoffice-chinese.rtf"));
  select(0, 1);
  EXPECT_EQ(box.selFontName(), "SimSun");
  EXPECT_EQ(box.selFontSize(), 14);
  EXPECT_TRUE(box.selBold());
  select(5, 1);  // "L" of "Listen"
  EXPECT_EQ(box.selFontSize(), 12);
  EXPECT_FALSE(box.selBold());

  // Saving and reading the file back with `rtf::read` checks the written RTF itself, not only what
  // the box shows.
  const auto path = (dir / "kept.rtf").string();
  ASSERT_TRUE(box.saveFile(path));
  const auto saved = rtf::read(TempDir::read(path));
  ASSERT_EQ(saved.paragraphs.size(), 2u);
  // Spacing is kept in twips: 144 above and 72 below is 0.1" and 0.05" at 1440 twips per inch, and
  // the second paragraph has none.
  EXPECT_EQ(saved.paragraphs[0].spaceBeforeTwips, 144);
  EXPECT_EQ(saved.paragraphs[0].spaceAfterTwips, 72);
  EXPECT_EQ(saved.paragraphs[1].spaceBeforeTwips, 0);
  ASSERT_FALSE(saved.paragraphs[0].runs.empty());
  EXPECT_EQ(saved.paragraphs[0].runs[0].text, "听写练习");
  EXPECT_EQ(saved.paragraphs[0].runs[0].format.fontName, "SimSun");
  EXPECT_TRUE(saved.paragraphs[0].runs[0].format.bold);
}

struct PlainFileCase {
  const char* name;
  std::string bytes;
  std::string text;
};

// Each case writes its bytes to notes.txt, loads them, and compares the box text, whose line ends
// are always "\r\n".
class PlainFileLoadTest : public RichTextFileTest, public testing::WithParamInterface<PlainFileCase> {};

TEST_P(PlainFileLoadTest, ReadsPlainText) {
  ASSERT_TRUE(box.loadFile(dir.write("notes.txt", GetParam().bytes).string()));
  EXPECT_EQ(box.text(), GetParam().text);
}

// Line ends "\n" become "\r\n", GBK bytes decode to the text the case names, and a leading brace
// alone does not make a file RTF.
INSTANTIATE_TEST_SUITE_P(
    Encodings, PlainFileLoadTest,
    testing::Values(PlainFileCase{"Utf8", "听写\r\nline two\r\n", "听写\r\nline two\r\n"},
                    PlainFileCase{"GbkFromChineseWindows", "\xCC\xFD\xD0\xB4\r\nline two", "听写\r\nline two"},
                    PlainFileCase{"UnixLineEnds", "a\nb\n", "a\r\nb\r\n"},
                    PlainFileCase{"BracesAreJustText", "{not rtf}", "{not rtf}"}),
    [](const auto& info) { return info.param.name; });

TEST_F(RichTextFileTest, UnreadableFileLeavesTheBoxAsItWas) {
  box.setText("keep me");
  // A missing file and a folder both fail to load, and neither failure clears the text set before.
  EXPECT_FALSE(box.loadFile((dir / "absent.rtf").string()));
  EXPECT_FALSE(box.loadFile(dir.path().string()));
  EXPECT_EQ(box.text(), "keep me");
}

TEST_F(RichTextFileTest, UndoDoesNotTakeBackALoadedFile) {
  box.setText("before");
  ASSERT_TRUE(box.loadFile(dir.write("a.txt", "loaded").string()));
  // Undo after a load must not bring back "before": the load is not an undoable edit.
  box.widget()->undo();
  EXPECT_EQ(box.text(), "loaded");
}

// Formats are set on three ranges, saved as RTF, then loaded into a second box and checked one
// character in from each range.
TEST_F(RichTextFileTest, SavedRtfLoadsBackWithItsFormatting) {
  box.setText("Plain 听写\r\nsecond\r\n");
  // Positions count one per paragraph break: "Plain" is 0–4, "听写" is 6–7, the break is 8 and
  // "second" is 9–14.
  select(0, 5);
  box.setSelBold(true);
  box.setSelColor(0x123456);
  select(6, 2);
  ASSERT_TRUE(box.setSelFontName("宋体"));
  ASSERT_TRUE(box.setSelFontSize(10.5));
  box.setSelUnderline(true);
  box.setSelStrikethru(true);
  select(9, 6);
  box.setSelItalic(true);
  const auto path = (dir / "lesson.rtf").string();
  // A saved file starts with the RTF header whatever the extension or text.
  ASSERT_TRUE(box.saveFile(path));
  EXPECT_TRUE(TempDir::read(path).starts_with("{\\rtf1"));

  QtRichTextBox loaded;
  ASSERT_TRUE(loaded.loadFile(path));
  EXPECT_EQ(loaded.text(), box.text());
  // Selects one character of the loaded box and runs the expectations against it.
  const auto check = [&](int position, auto&& expectations) {
    loaded.setSelStart(position);
    loaded.setSelLength(1);
    expectations();
  };
  check(0, [&] {
    EXPECT_TRUE(loaded.selBold());
    EXPECT_EQ(loaded.selColor(), 0x123456u);
  });
  check(7, [&] {
    EXPECT_EQ(loaded.selFontName(), "宋体");
    // A half-point size such as 10.5 survives the round trip exactly.
    EXPECT_EQ(loaded.selFontSize(), 10.5);
    EXPECT_TRUE(loaded.selUnderline());
    EXPECT_TRUE(loaded.selStrikethru());
    // Bold was set only on "Plain", so it must not spread to the next range.
    EXPECT_FALSE(loaded.selBold());
  });
  check(10, [&] { EXPECT_TRUE(loaded.selItalic()); });
}

TEST_F(RichTextFileTest, SaveToAnUnwritablePlaceFails) {
  box.setText("x");
  // The parent folder does not exist, so the save must fail rather than create it.
  EXPECT_FALSE(box.saveFile((dir / "no-such-folder" / "a.rtf").string()));
}

TEST_F(RichTextFileTest, PrintsTheSelectionOrEverythingToTheChosenPrinter) {
  std::string longText;
  // 300 lines of text fill more than three printed pages, while the selection below fits on one.
  for (int i = 0; i < 300; ++i) longText += "Line of dictation text\r\n";
  box.setText(longText);
  const auto printTo = [&](const std::string& name) {
    // The printer writes a PDF file instead of printing; the context takes ownership of it and
    // hands the box a handle to print through.
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(QString::fromStdString((dir / name).string()));
    components::PrinterContext context(std::move(printer));
    EXPECT_TRUE(box.selPrint(context.handle()));
    return TempDir::read(dir / name);
  };
  const std::string everything = printTo("all.pdf");
  // Fourteen characters inside the first line; `selPrint` then prints only the selection.
  select(5, 14);
  const std::string selection = printTo("selection.pdf");
  EXPECT_TRUE(everything.starts_with("%PDF"));
  EXPECT_GT(test_support::pdfPageCount(everything), 3);
  EXPECT_EQ(test_support::pdfPageCount(selection), 1);
}

TEST_F(RichTextFileTest, PrintingThroughAnUnknownContextFails) {
  box.setText("x");
  // Handles that no `PrinterContext` gave out, zero among them, make printing fail.
  EXPECT_FALSE(box.selPrint(0));
  EXPECT_FALSE(box.selPrint(0x1234));
}

}  // namespace

namespace {

// The box's font and the bold typing format are set first, so the test can show that the loaded
// plain text takes them on.
TEST_F(RichTextFileTest, AFileReadOnAWorkerThreadKeepsTheBoxsFontAndTypingFormat) {
  ASSERT_TRUE(box.setFontName("宋体"));
  ASSERT_TRUE(box.setFontSize(15));
  box.setText("before");
  box.setSelStart(0);
  box.setSelLength(6);
  box.setSelBold(true);
  // `beginLoad` only prepares the load; `read` runs on another thread and `endLoad` applies the
  // result on this one. The file mixes "\r", "\n" and "\r\n" line ends.
  auto load = box.beginLoad(dir.write("notes.txt", "第一行\r第二行\nthird\r\n").string());
  std::thread([&] { load->read(); }).join();
  EXPECT_EQ(box.text(), "before") << "reading touches nothing of the box";
  // Only `endLoad` changes the box; until then the text set before stays.
  ASSERT_TRUE(box.endLoad(std::move(load)));
  // Every kind of line end comes out as "\r\n".
  EXPECT_EQ(box.text(), "第一行\r\n第二行\r\nthird\r\n");
  EXPECT_EQ(box.selStart(), 0) << "the loaded text is edited from its start";
  EXPECT_EQ(box.selLength(), 0);
  // Position 4 is the first character of the second line: three characters and one break come
  // before it.
  select(4, 2);
  EXPECT_EQ(box.selFontName(), "宋体");
  EXPECT_EQ(box.selFontSize(), 15);
  EXPECT_TRUE(box.selBold()) << "new plain text takes the format of the first character";
  // As with `loadFile`, undo after `endLoad` leaves the loaded text.
  box.widget()->undo();
  EXPECT_EQ(box.text(), "第一行\r\n第二行\r\nthird\r\n");
}

// A copy is started from a source load and read after it on the same worker thread; it must end up
// with the same text, both before and after the copy box builds its document.
TEST_F(RichTextFileTest, ACopyHoldsExactlyThePlainTextTheSourceLoadShows) {
  QtRichTextBox copyBox;
  // A file of every kind of line end, including an empty line, comes first; the RTF fixtures
  // follow.
  std::vector<std::string> files{dir.write("mixed-line-ends.txt", "a\rb\nc\r\n\r\nd").string()};
  for (const auto& fixture : rtf_fixtures::kPlainTexts) files.push_back(std::string(RTF_FIXTURE_DIR) + "/" + fixture.file);
  for (const auto& name : files) {
    auto source = box.beginLoad(name);
    // The copy depends on the source, so the worker reads the source first, then the copy.
    auto copy = copyBox.beginCopy(*source);
    std::thread([&] {
      source->read();
      copy->read();
    }).join();
    // The source is applied before the copy, in the same order they were read.
    ASSERT_TRUE(box.endLoad(std::move(source)));
    ASSERT_TRUE(copyBox.endLoad(std::move(copy)));
    EXPECT_EQ(copyBox.text(), box.text()) << name;
    copyBox.setSelStart(0);  // lays the copy into its document
    EXPECT_EQ(copyBox.text(), box.text()) << name << ", once built";
  }
}

// The copy keeps only its text until the box is asked for more; what it then builds is the same
// text in the copy box's own format, with nothing to undo.
TEST_F(RichTextFileTest, ACopyAskedForMoreThanItsTextHasItInItsOwnFormat) {
  // The copy box's own font is set before the copy, so the text it builds later must take that
  // font, not the source's formatting.
  QtRichTextBox copyBox;
  ASSERT_TRUE(copyBox.setFontName("宋体"));
  ASSERT_TRUE(copyBox.setFontSize(15));
  // U+2028, the line separator, is in the input; the expected text shows it as a paragraph break
  // of its own.
  auto source = box.beginLoad(dir.write("notes.txt", "第一行\r第二行\u2028same paragraph\nthird\r\n").string());
  auto copy = copyBox.beginCopy(*source);
  std::thread([&] {
    source->read();
    copy->read();
  }).join();
  ASSERT_TRUE(box.endLoad(std::move(source)));
  ASSERT_TRUE(copyBox.endLoad(std::move(copy)));
  // Four paragraphs, each ending "\r\n".
  const std::string expected = "第一行\r\n第二行\r\nsame paragraph\r\nthird\r\n";
  ASSERT_EQ(box.text(), expected);
  EXPECT_EQ(copyBox.text(), expected);
  // Asking for a selection makes the box build its document from the copied text.
  copyBox.setSelStart(4);
  copyBox.setSelLength(2);
  EXPECT_EQ(copyBox.selFontName(), "宋体");
  EXPECT_EQ(copyBox.selFontSize(), 15);
  EXPECT_EQ(copyBox.text(), expected);
  // Four paragraphs and the empty block after the last break give five blocks.
  EXPECT_EQ(copyBox.widget()->document()->blockCount(), 5);
  copyBox.widget()->undo();
  EXPECT_EQ(copyBox.text(), expected);
}

// The form may show a box that took in a copy: it shows the text, never an empty page.
TEST_F(RichTextFileTest, ACopyShowsItsTextWhenTheBoxShows) {
  // Runs twice: the window shown before the load, and shown only after it.
  for (const bool shownFirst : {false, true}) {
    QWidget window;
    QtRichTextBox copyBox;
    copyBox.setParentWidget(&window);
    QTextEdit* edit = copyBox.widget();
    if (shownFirst) window.show();
    auto source = box.beginLoad(dir.write("lines.txt", "one\ntwo").string());
    auto copy = copyBox.beginCopy(*source);
    source->read();
    copy->read();
    ASSERT_TRUE(box.endLoad(std::move(source)));
    ASSERT_TRUE(copyBox.endLoad(std::move(copy)));
    window.show();
    // `toPlainText` joins blocks with "\n", so the text shows with "\n" line ends rather than
    // "\r\n".
    EXPECT_EQ(edit->document()->toPlainText(), "one\ntwo") << (shownFirst ? "shown before" : "shown after");
  }
}

// Thousands of paragraphs in changing formats and spacing, a few alike in a row, as a long lesson
// edited by hand: every paragraph keeps its own format, mark and spacing.
TEST_F(RichTextFileTest, ALargeFileInManyFormatsKeepsEachParagraphsFormat) {
  // One paragraph format: the RTF words that open it and the values the box must report for it.
  struct Look {
    const char* rtf;
    bool bold, italic, underline;
    double size;
    win::COLORREF color;
    // Spacing after, in pixels: the table pairs \sa150 with 10 and \sa60 with 4, so 15 twips to a
    // pixel.
    double spaceAfterPixels;
  };
  // \fsN is in half points, so \fs24 is 12 pt; \cf1 is red and \cf2 is green, reported as 0x0000FF
  // and 0x00FF00.
  const Look looks[] = {{"\\pard\\plain\\fs20 ", false, false, false, 10, 0x000000, 0},
                        {"\\pard\\sa150\\plain\\b\\fs24 ", true, false, false, 12, 0x000000, 10},
                        {"\\pard\\plain\\i\\cf1\\fs20 ", false, true, false, 10, 0x0000FF, 0},
                        {"\\pard\\plain\\ul\\cf2\\fs28 ", false, false, true, 14, 0x00FF00, 0},
                        {"\\pard\\sa60\\plain\\b\\i\\fs18 ", true, true, false, 9, 0x000000, 4}};
  constexpr int kParagraphs = 20000;
  constexpr int kLength = 11;  // "line 00000." and the paragraph's end
  // The looks in turn, one, three or two paragraphs alike in a row.
  std::vector<int> lookIndex;
  // Group g adds 1 + (g*2)%3 paragraphs of look g%5: 1, 3, 2, 1, 3, 2, …, so paragraph 0 is look
  // 0, 1–3 are look 1, 4–5 look 2, 6 look 3, and 7–9 look 4. The last group can add a few entries
  // past 20000.
  for (int group = 0; int(lookIndex.size()) < kParagraphs; ++group) lookIndex.insert(lookIndex.end(), 1 + group * 2 % 3, group % 5);
  const auto lookOf = [&](int paragraph) -> const Look& { return looks[lookIndex[size_t(paragraph)]]; };
  std::string rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red255\\green0\\blue0;"
                    "\\red0\\green255\\blue0;}\n";
  for (int i = 0; i < kParagraphs; ++i) {
    char line[32];
    std::snprintf(line, sizeof line, "line %05d.", i);
    rtf += lookOf(i).rtf + std::string(line) + "\\par\n";
  }
  ASSERT_TRUE(box.loadFile(dir.write("long.rtf", rtf + "}").string()));
  const QTextDocument& document = *box.widget()->document();
  // The last paragraph, the first thirty and every 997th after them are checked, not all 20000.
  std::vector<int> checked{kParagraphs - 1};
  for (int i = 0; i < 30; ++i) checked.push_back(i);
  for (int i = 30; i < kParagraphs; i += 997) checked.push_back(i);
  for (const int i : checked) {
    const Look& look = lookOf(i);
    // Each paragraph takes kLength characters plus one for its break, and 5 skips "line ", so
    // paragraph 2 selects 29–33, its five digits.
    select(i * (kLength + 1) + 5, 5);
    char digits[8];
    std::snprintf(digits, sizeof digits, "%05d", i);
    ASSERT_EQ(box.widget()->textCursor().selectedText().toStdString(), digits) << i;
    EXPECT_EQ(box.selBold(), look.bold) << i;
    EXPECT_EQ(box.selItalic(), look.italic) << i;
    EXPECT_EQ(box.selUnderline(), look.underline) << i;
    EXPECT_EQ(box.selFontSize(), look.size) << i;
    // Only the low 24 bits, the red, green and blue bytes, are compared.
    EXPECT_EQ(box.selColor() & 0xFFFFFF, look.color) << i;
    const QTextBlock block = document.findBlockByNumber(i);
    // The block's char format is its paragraph mark, which must carry the paragraph's size as well
    // as its text.
    EXPECT_EQ(block.charFormat().fontPointSize(), look.size) << "the mark of " << i;
    // bottomMargin is how the box holds the spacing after a paragraph.
    EXPECT_EQ(block.blockFormat().bottomMargin(), look.spaceAfterPixels) << i;
  }
}

// A load of a missing file, and a copy started from it, both fail at `endLoad` and leave both
// boxes as they were.
TEST_F(RichTextFileTest, AFailedStepChangesNothing) {
  box.setText("keep me");
  QtRichTextBox copyBox;
  copyBox.setText("keep me too");
  auto source = box.beginLoad((dir / "absent.txt").string());
  auto copy = copyBox.beginCopy(*source);
  source->read();
  copy->read();
  // The result carries the error of the failed read.
  EXPECT_EQ(box.endLoad(std::move(source)).error, std::errc::no_such_file_or_directory);
  // A copy whose source failed also fails.
  EXPECT_FALSE(copyBox.endLoad(std::move(copy)));
  EXPECT_EQ(box.text(), "keep me");
  EXPECT_EQ(copyBox.text(), "keep me too");
}

}  // namespace
