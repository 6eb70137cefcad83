// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/components/dialogs/CommonDialog.h"

#include <gtest/gtest.h>

#include "platform/components/dialogs/ScriptedCommonDialog.h"
#include "platform/components/dialogs/ScriptedMessageBox.h"
#include "tests/support/QtTestApplication.h"

namespace {

using namespace components;

// parseFilter splits the string at each '|' into alternating description and pattern parts, and
// splits the pattern part at ';'. An empty string gives no entries, and so does a description with
// no pattern part after it.
TEST(CommonDialogTest, FilterPairsDescriptionsWithPatternLists) {
  const auto filters = parseFilter("文本文件(*.txt)|*.txt|RichText文件(*.rtf)|*.rtf");
  ASSERT_EQ(filters.size(), 2u);
  EXPECT_EQ(filters[0], (FileFilter{"文本文件(*.txt)", {"*.txt"}}));
  EXPECT_EQ(filters[1], (FileFilter{"RichText文件(*.rtf)", {"*.rtf"}}));
  // Patterns are kept as written, so "*.mp*g" stays a single pattern. The "所有文件(*.*)" pair becomes
  // the second entry.
  const auto media = parseFilter("音频|*.wma;*.mp3;*.mp*g|所有文件(*.*)|*.*");
  ASSERT_EQ(media.size(), 2u);
  EXPECT_EQ(media[0].patterns, (std::vector<std::string>{"*.wma", "*.mp3", "*.mp*g"}));
  EXPECT_TRUE(parseFilter("").empty());
  EXPECT_EQ(parseFilter("only a description").size(), 0u);
}

// filterLabel writes the description, a space, then the patterns joined by spaces in parentheses.
// If the description already ends in those same patterns in parentheses, that list is replaced,
// not repeated: "Pictures (*.png;*.jpg)" becomes "Pictures (*.png *.jpg)". A description that is
// only such a list gets no leading space, as in "(*.txt)".
TEST(CommonDialogTest, EachEntryIsLabelledWithItsPatternsOnce) {
  struct Case {
    const char* filter;
    std::vector<std::string> labels;
  };
  const Case cases[] = {
      {"文本文件(*.txt)|*.txt|RichText文件(*.rtf)|*.rtf", {"文本文件 (*.txt)", "RichText文件 (*.rtf)"}},
      {"所有文件(*.*)|*.*", {"所有文件 (*.*)"}},
      {"Pictures (*.png;*.jpg)|*.png;*.jpg", {"Pictures (*.png *.jpg)"}},
      // A description whose parentheses say something else keeps them.
      {"支持的音频文件(wma;mp3)|*.wma;*.mp3", {"支持的音频文件(wma;mp3) (*.wma *.mp3)"}},
      {"音频|*.wma;*.mp3", {"音频 (*.wma *.mp3)"}},
      {"(*.txt)|*.txt", {"(*.txt)"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> labels;
    // The labels come out in the same order as the parsed entries.
    for (const auto& entry : parseFilter(c.filter)) labels.push_back(filterLabel(entry));
    // Streaming the filter names the failing case in the test output.
    EXPECT_EQ(labels, c.labels) << c.filter;
  }
}

// Each scripted answer is used up by the next show call. With CancelError off, a Cancel still
// returns true. With it on, the same Cancel returns false and fileName keeps the value set before
// the call.
TEST(CommonDialogTest, CancelFailsTheShowCallOnlyWithCancelError) {
  ScriptedCommonDialog dialog;
  dialog.setFileName("offered");
  dialog.answerCancel();
  EXPECT_TRUE(dialog.showOpen());  // without CancelError, Cancel is no failure
  dialog.setCancelError(true);
  dialog.answerCancel();
  EXPECT_FALSE(dialog.showSave());
  EXPECT_EQ(dialog.fileName(), "offered");
  // A scripted file answer becomes the new fileName.
  dialog.answerFile("/home/learner/lesson1.txt");
  EXPECT_TRUE(dialog.showSave());
  EXPECT_EQ(dialog.fileName(), "/home/learner/lesson1.txt");
}

// The second showFont is cancelled but still succeeds, because CancelError is off. shown() records
// what each call was offered, so entry 1 shows that the font name, size and filter set by the
// first call carried over to it. The colour in the font answer comes back through color().
TEST(CommonDialogTest, PropertiesKeepTheirValuesBetweenUses) {
  ScriptedCommonDialog dialog;
  dialog.setFilter("a|*.a");
  dialog.setFlags(cdl::CF_BOTH | cdl::CF_EFFECTS);
  dialog.answerFont({"宋体", true, false, 10.5, false, true, 0x0000FF});
  ASSERT_TRUE(dialog.showFont());
  dialog.answerCancel();
  ASSERT_TRUE(dialog.showFont());
  ASSERT_EQ(dialog.shown().size(), 2u);
  EXPECT_EQ(dialog.shown()[1].font.name, "宋体");
  EXPECT_EQ(dialog.shown()[1].font.size, 10.5);
  EXPECT_EQ(dialog.shown()[1].filter, "a|*.a");
  EXPECT_EQ(dialog.color(), 0x0000FFu);
}

// The Qt application object is set up before any printer is made.
TEST(CommonDialogTest, ScriptedPrinterHandsOutALivePrinterContext) {
  test_support::qtApplication();
  ScriptedCommonDialog dialog;
  dialog.setCancelError(true);
  dialog.answerPrinterToPdf("/tmp/unused.pdf");
  ASSERT_TRUE(dialog.showPrinter());
  EXPECT_NE(printerForContext(dialog.hDC()), nullptr);
  // The first handle is kept so the test can check that it is released once a second printer is
  // chosen.
  const win::HDC first = dialog.hDC();
  dialog.answerPrinterToPdf("/tmp/unused2.pdf");
  ASSERT_TRUE(dialog.showPrinter());
  EXPECT_EQ(printerForContext(first), nullptr);  // the previous printer has been let go
  EXPECT_NE(printerForContext(dialog.hDC()), nullptr);
}

// With no answer scripted, a show call behaves as Cancel, so with CancelError on it fails.
TEST(CommonDialogTest, UnscriptedDialogCancels) {
  ScriptedCommonDialog dialog;
  dialog.setCancelError(true);
  EXPECT_FALSE(dialog.showColor());
}

// The box gives its scripted answers in order, then behaves as if its window were closed. The
// Yes/No/Cancel box then gives Cancel, and the Yes/No box, which has no Cancel, gives No.
TEST(ScriptedMessageBoxTest, AnswersInOrderThenAsIfClosed) {
  ScriptedMessageBox box;
  box.answer(MessageResult::Yes);
  const MessageRequest question{"是否保存更改？", "Loopora", MessageButtons::YesNoCancel, MessageIcon::Question,
                                DefaultButton::First};
  EXPECT_EQ(box.show(question), MessageResult::Yes);
  EXPECT_EQ(box.show(question), MessageResult::Cancel);
  EXPECT_EQ(box.show({"确认退出？", "Loopora", MessageButtons::YesNo, MessageIcon::Question, DefaultButton::Second}),
            MessageResult::No);
  // Every request is recorded, whether or not it had a scripted answer.
  ASSERT_EQ(box.requests().size(), 3u);
  EXPECT_EQ(box.requests()[0], question);
}

}  // namespace
