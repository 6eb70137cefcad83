// SPDX-License-Identifier: GPL-3.0-or-later
// Which changes of the dictation area count as the learner's: keys that change the text do, keys
// that only move the caret or select do not, and neither do the box's own changes of text or format.
#include <gtest/gtest.h>

#include <QTest>
#include <QTextEdit>
#include <string>
#include <utility>

#include "platform/components/richtext/QtRichTextBox.h"
#include "tests/support/QtTestApplication.h"
#include "tests/support/TempDir.h"

namespace {

using components::QtRichTextBox;

// Each test starts with "hello world" and counts handler calls. The handler is installed after
// setText, so that setText cannot be counted.
class LearnerEdits : public test_support::QtTest {
 protected:
  void SetUp() override {
    box.setText("hello world");
    box.setLearnerEditHandler([this] { ++edits; });
  }
  // Sends one press and release of the key to the box's widget, as the learner's keyboard would.
  void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(box.widget(), key, modifiers);
  }

  QtRichTextBox box;
  int edits = 0;
};

// keyClicks sends one key per character, and each counts on its own. The caret sits at 0 after
// setText, so "abc" goes before "hello". Backspace then removes the "c", giving "abhello world"
// and a fourth edit.
TEST_F(LearnerEdits, EachTypedCharacterIsOneEdit) {
  QTest::keyClicks(box.widget(), "abc");
  EXPECT_EQ(edits, 3);
  press(Qt::Key_Backspace);
  EXPECT_EQ(edits, 4);
  EXPECT_EQ(box.text(), "abhello world");
}

// Arrows, Home, End, Shift+Right and Ctrl+A only move the caret or select, so the count stays 0.
TEST_F(LearnerEdits, MovingTheCaretOrSelectingIsNoEdit) {
  for (Qt::Key key : {Qt::Key_Right, Qt::Key_Left, Qt::Key_End, Qt::Key_Home, Qt::Key_Down}) press(key);
  press(Qt::Key_Right, Qt::ShiftModifier);
  press(Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(edits, 0);
}

// Replacing "h" with "j" keeps the length, yet counts once: an edit is a change of the text, not
// of its length.
TEST_F(LearnerEdits, TypingOverASelectionOfTheSameLengthIsAnEdit) {
  box.setSelStart(0);
  box.setSelLength(1);
  QTest::keyClicks(box.widget(), "j");
  EXPECT_EQ(box.text(), "jello world");
  EXPECT_EQ(edits, 1);
}

// Ctrl+Z restores the original text and still counts as a second edit, because it changes the
// text.
TEST_F(LearnerEdits, UndoingIsAnEdit) {
  QTest::keyClicks(box.widget(), "x");
  press(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(box.text(), "hello world");
  EXPECT_EQ(edits, 2);
}

// setText, selection and whole-box formatting, and loadFile all change text or format without
// calling the handler.
TEST_F(LearnerEdits, TheBoxsOwnChangesAreNoEdits) {
  box.setText("another text");
  box.setSelStart(0);
  box.setSelLength(7);
  box.setSelBold(true);
  box.setSelColor(0x0000FF);
  box.setFontSize(20);
  box.setFontBold(true);
  test_support::TempDir folder;
  ASSERT_TRUE(box.loadFile(folder.write("lesson.txt", "loaded from a file").string()));
  EXPECT_EQ(edits, 0);
  // Measured from the text the box itself left: the first key after it is one edit.
  box.setSelStart(0);
  QTest::keyClicks(box.widget(), "!");
  EXPECT_EQ(box.text(), "!loaded from a file");
  EXPECT_EQ(edits, 1);
}

}  // namespace

// ---- Asking cheaply: whether the text is empty, and whether it may have changed ----

TEST(TextEmptiness, IsAnsweredAsTheTextWouldAnswerWithoutBuildingIt) {
  // textEmpty() must agree with the text for each sample, a lone space or line end included. It
  // must also leave textBuilds(), the count of full text builds, unchanged.
  test_support::qtApplication();
  for (const char* text : {"", "a", " ", "\r\n", "one\r\ntwo"}) {
    QtRichTextBox box;
    box.setText(text);
    const auto builds = box.textBuilds();
    EXPECT_EQ(box.textEmpty(), std::string(text).empty()) << '"' << text << '"';
    EXPECT_EQ(box.textBuilds(), builds) << '"' << text << '"';
  }
}

// moved() compares the current revision with the last one seen and stores it, so each check covers
// only the steps since the previous one. Backspace after typing "x" restores the same text but
// must still move the revision.
TEST_F(LearnerEdits, TheRevisionMovesWithEveryChangeOfTheTextAndNotWithTheCaret) {
  auto revision = box.textRevision();
  const auto moved = [&] {
    const auto now = box.textRevision();
    return std::exchange(revision, now) != now;
  };
  for (Qt::Key key : {Qt::Key_End, Qt::Key_Home, Qt::Key_Right}) press(key);
  EXPECT_FALSE(moved()) << "the caret";
  QTest::keyClicks(box.widget(), "x");
  EXPECT_TRUE(moved()) << "typing";
  press(Qt::Key_Backspace);
  EXPECT_TRUE(moved()) << "deleting, even back to the same text";
  box.setText("new");
  EXPECT_TRUE(moved()) << "a text set";
  test_support::TempDir dir;
  dir.write("words.txt", "from a file");
  ASSERT_TRUE(box.loadFile((dir / "words.txt").string()));
  EXPECT_TRUE(moved()) << "a file loaded";
  EXPECT_FALSE(box.textEmpty());
  EXPECT_EQ(box.textBuilds(), 0u) << "none of this built the text for a caller";
}

// The copy's load is begun from the source's pending load before either is read. Both are then
// read and ended, and the revision is taken while the copy's text is still held. Moving the caret
// lays that text into the document; this must keep the revision and give the same text.
TEST(TextRevision, AHeldCopyKeepsItsRevisionWhenItIsLaidIntoTheDocument) {
  test_support::qtApplication();
  test_support::TempDir dir;
  dir.write("words.txt", "held words");
  QtRichTextBox source, copy;
  auto load = source.beginLoad((dir / "words.txt").string());
  auto held = copy.beginCopy(*load);
  load->read();
  held->read();
  ASSERT_TRUE(source.endLoad(std::move(load)));
  ASSERT_TRUE(copy.endLoad(std::move(held)));
  const auto revision = copy.textRevision();
  EXPECT_FALSE(copy.textEmpty());
  copy.setSelStart(3);  // lays the held text into the document
  EXPECT_EQ(copy.textRevision(), revision);
  EXPECT_EQ(copy.text(), "held words");
}
