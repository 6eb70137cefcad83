// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/dictation/TextAppearance.h"

#include <gtest/gtest.h>

#include <QTextEdit>

#include "tests/app/ui/DictationTestFixture.h"
#include "tests/support/PdfPages.h"

namespace {

using components::DialogKind;
using components::FontChoice;
using loopora_test::DictationTest;

// Runs TextAppearance's commands against the fixture's rtb and the dialog double Cd. Each test
// scripts Cd's answer before it calls a command.
class TextAppearanceTest : public DictationTest {
 public:
  // Start is set before length, so the range runs length characters from start. A length of 1 lets
  // the sel getters read one character's format.
  void select(int start, int length) {
    rtb.setSelStart(start);
    rtb.setSelLength(length);
  }
  // Checks every FontChoice attribute on the one character at position. Streaming position into
  // each failure shows which character differs.
  void expectFormatAt(int position, const FontChoice& font) {
    select(position, 1);
    EXPECT_EQ(rtb.selFontName(), font.name) << position;
    EXPECT_EQ(rtb.selBold(), font.bold) << position;
    EXPECT_EQ(rtb.selItalic(), font.italic) << position;
    EXPECT_EQ(rtb.selFontSize(), font.size) << position;
    EXPECT_EQ(rtb.selStrikethru(), font.strikethru) << position;
    EXPECT_EQ(rtb.selUnderline(), font.underline) << position;
    EXPECT_EQ(rtb.selColor(), font.color) << position;
  }

  // Built over the fixture's rtb and Cd, so its commands act on the same box and dialog double
  // that the tests inspect.
  loopora::TextAppearance appearance{rtb, Cd};
  // Every flag is true, so a test notices if any single attribute is dropped when the choice is
  // applied.
  const FontChoice chosen{"DejaVu Serif", true, true, 10.5, true, true, 0x00008000};
};

TEST_F(TextAppearanceTest, FontCommandGivesMixedTextOneFontAndColour) {
  // Two runs with different formats, so the command must replace mixed formatting, not only a
  // uniform one.
  rtb.setText("red bold\r\nplain");
  select(0, 3);
  rtb.setSelColor(0x0000FF);
  rtb.setSelBold(true);
  select(10, 2);
  rtb.setSelFontName("DejaVu Sans Mono");
  rtb.setSelFontSize(30);
  Cd.answerFont(chosen);
  appearance.mnuSetup_Click();
  // The positions fall in the first formatted run, in plain text, and in the second run, so all of
  // the text takes the chosen font, not just the last selection.
  for (int position : {0, 2, 4, 10, 14}) expectFormatAt(position, chosen);
}

TEST_F(TextAppearanceTest, FontDialogIsPresetFromTheFirstCharacter) {
  rtb.setText("ab");
  select(0, 1);
  rtb.setSelFontName("DejaVu Sans");
  rtb.setSelFontSize(14);
  rtb.setSelItalic(true);
  rtb.setSelColor(0x00FF0000);
  Cd.answerCancel();
  appearance.mnuSetup_Click();
  // Exactly one dialog: Cancel must not lead to a second one.
  ASSERT_EQ(Cd.shown().size(), 1u);
  const auto& shown = Cd.shown()[0];
  EXPECT_EQ(shown.kind, DialogKind::Font);
  // The flag word given to the font dialog is compared exactly, so any change in how the dialog is
  // opened shows here.
  EXPECT_EQ(shown.flags, 0x40303);
  EXPECT_EQ(shown.font.name, "DejaVu Sans");
  EXPECT_EQ(shown.font.size, 14);
  EXPECT_TRUE(shown.font.italic);
  // Bold was never set on the first character, so the preset reports it off.
  EXPECT_FALSE(shown.font.bold);
  EXPECT_EQ(shown.font.color, 0x00FF0000u);
  // Cancel ends the command; the selection of the first character stays.
  EXPECT_EQ(rtb.selStart(), 0);
  EXPECT_EQ(rtb.selLength(), 1);
}

TEST_F(TextAppearanceTest, AfterTheFontCommandTheCaretStandsAtTheStart) {
  rtb.setText("some words");
  select(5, 3);
  Cd.answerFont(chosen);
  appearance.mnuSetup_Click();
  // The selection from before the command is replaced by an empty one at 0.
  EXPECT_EQ(rtb.selStart(), 0);
  EXPECT_EQ(rtb.selLength(), 0);
}

TEST_F(TextAppearanceTest, FontChosenForAnEmptyBoxFormatsWhatIsTypedAfterwards) {
  Cd.setFontName("left from last time");
  Cd.answerFont(chosen);
  appearance.mnuSetup_Click();
  EXPECT_EQ(Cd.shown()[0].font.name, "left from last time");  // not preset from an empty box
  // Text typed at the caret takes the current character format, so the choice must reach that
  // format, not only text that already exists.
  rtb.widget()->insertPlainText("typed");
  expectFormatAt(0, chosen);
  expectFormatAt(4, chosen);
}

TEST_F(TextAppearanceTest, AppearanceChangesAreNoDocumentChange) {
  dir.write("lesson1.txt", "words");
  document.loadBoth(path("lesson1.txt"));
  Cd.answerFont(chosen);
  appearance.mnuSetup_Click();
  Cd.answerColor(0x00FFFF);
  appearance.mnuSetBackC_Click();
  // Neither command makes a document loaded from a file report itself changed.
  EXPECT_FALSE(document.changed());
}

TEST_F(TextAppearanceTest, BackgroundCommandUsesTheFullColourDialog) {
  rtb.setText("text");
  select(0, 4);
  rtb.setSelColor(0x0000FF);
  Cd.answerColor(0x00E0FFFF);
  appearance.mnuSetBackC_Click();
  EXPECT_EQ(rtb.backColor(), 0x00E0FFFFu);
  // The colour dialog's flag word is also compared exactly.
  EXPECT_EQ(Cd.shown().at(0).flags, 0x2);
  select(0, 1);
  // Only the background changed; the characters keep their own colour.
  EXPECT_EQ(rtb.selColor(), 0x0000FFu);  // the text's colours are not touched
  Cd.answerCancel();
  appearance.mnuSetBackC_Click();
  // A cancelled colour dialog leaves the background as it was.
  EXPECT_EQ(rtb.backColor(), 0x00E0FFFFu);
}

TEST_F(TextAppearanceTest, WithoutAPrinterThePrintCommandDoesNothing) {
  Cd.setSystemHasPrinter(false);
  Cd.answerPrinterToPdf(path("never.pdf"));
  appearance.mnuPrint_Click();
  // No dialog is shown and no file is written.
  EXPECT_TRUE(Cd.shown().empty());
  EXPECT_FALSE(exists("never.pdf"));
}

TEST_F(TextAppearanceTest, PrintsTheSelectionWhateverRangeTheDialogShows) {
  std::string text;
  // 200 lines span several pages, so a one-page result shows that only the selection was printed.
  for (int i = 0; i < 200; ++i) text += "Dictation line\r\n";
  rtb.setText(text);
  select(0, 9);
  Cd.answerPrinterToPdf(path("selection.pdf"));
  appearance.mnuPrint_Click();
  ASSERT_EQ(Cd.shown().size(), 1u);
  // The flag word differs with a selection (0x109) and without one (0x108), as the second print
  // below checks.
  EXPECT_EQ(Cd.shown()[0].flags, 0x109);
  EXPECT_EQ(test_support::pdfPageCount(file("selection.pdf")), 1);

  // With the selection cleared, the whole text prints, which is more than two pages.
  rtb.setSelLength(0);
  Cd.answerPrinterToPdf(path("all.pdf"));
  appearance.mnuPrint_Click();
  EXPECT_EQ(Cd.shown()[1].flags, 0x108);
  EXPECT_GT(test_support::pdfPageCount(file("all.pdf")), 2);
}

TEST_F(TextAppearanceTest, CancelledPrinterDialogPrintsNothing) {
  rtb.setText("x");
  Cd.answerCancel();
  appearance.mnuPrint_Click();
  // Nothing at all is written into the temporary folder.
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

}  // namespace
