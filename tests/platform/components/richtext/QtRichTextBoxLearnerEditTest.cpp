// SPDX-License-Identifier: GPL-3.0-or-later
// Which changes of the dictation area count as the learner's: keys that change the text do, keys
// that only move the caret or select do not, and neither do the box's own changes of text or format.
#include <gtest/gtest.h>

#include <QTest>
#include <QTextEdit>

#include "platform/components/richtext/QtRichTextBox.h"
#include "tests/support/QtTestApplication.h"
#include "tests/support/TempDir.h"

namespace {

using components::QtRichTextBox;

class LearnerEdits : public test_support::QtTest {
 protected:
  void SetUp() override {
    box.setText("hello world");
    box.setLearnerEditHandler([this] { ++edits; });
  }
  void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(box.widget(), key, modifiers);
  }

  QtRichTextBox box;
  int edits = 0;
};

TEST_F(LearnerEdits, EachTypedCharacterIsOneEdit) {
  QTest::keyClicks(box.widget(), "abc");
  EXPECT_EQ(edits, 3);
  press(Qt::Key_Backspace);
  EXPECT_EQ(edits, 4);
  EXPECT_EQ(box.text(), "abhello world");
}

TEST_F(LearnerEdits, MovingTheCaretOrSelectingIsNoEdit) {
  for (Qt::Key key : {Qt::Key_Right, Qt::Key_Left, Qt::Key_End, Qt::Key_Home, Qt::Key_Down}) press(key);
  press(Qt::Key_Right, Qt::ShiftModifier);
  press(Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(edits, 0);
}

TEST_F(LearnerEdits, TypingOverASelectionOfTheSameLengthIsAnEdit) {
  box.setSelStart(0);
  box.setSelLength(1);
  QTest::keyClicks(box.widget(), "j");
  EXPECT_EQ(box.text(), "jello world");
  EXPECT_EQ(edits, 1);
}

TEST_F(LearnerEdits, UndoingIsAnEdit) {
  QTest::keyClicks(box.widget(), "x");
  press(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(box.text(), "hello world");
  EXPECT_EQ(edits, 2);
}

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
