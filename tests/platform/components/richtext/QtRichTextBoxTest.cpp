// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/components/richtext/QtRichTextBox.h"

#include <gtest/gtest.h>

#include <QTextEdit>

#include "tests/support/QtTestApplication.h"

namespace {

using components::FontAttribute;
using components::QtRichTextBox;

class QtRichTextBoxTest : public test_support::QtTest {
 protected:
  void select(int start, int length) {
    box.setSelStart(start);
    box.setSelLength(length);
  }
  // Inserts at the caret through the widget itself, so the text arrives as typed rather than
  // through the box's setters.
  void type(const char* text) { box.widget()->insertPlainText(QString::fromUtf8(text)); }

  QtRichTextBox box;
};

// text() always uses CRLF: LF and a lone CR each become CRLF, a trailing line end is kept, and
// empty text stays empty.
TEST_F(QtRichTextBoxTest, TextUsesCrLfWhateverLineEndsItWasGiven) {
  box.setText("one\r\ntwo\nthree\rfour");
  EXPECT_EQ(box.text(), "one\r\ntwo\r\nthree\r\nfour");
  box.setText("trailing\r\n");
  EXPECT_EQ(box.text(), "trailing\r\n");
  box.setText("");
  EXPECT_EQ(box.text(), "");
}

// Two boxes given the same mixed Chinese and Latin text must still agree after one of them is
// formatted, so formatting adds nothing to text().
TEST_F(QtRichTextBoxTest, FormattingNeverChangesThePlainText) {
  QtRichTextBox other;
  box.setText("听写 text");
  other.setText("听写 text");
  select(0, 2);
  box.setSelBold(true);
  box.setSelColor(0x0000FF);
  box.setFontFromText(FontAttribute::Size, "20");
  EXPECT_EQ(box.text(), other.text());
}

// Starts and lengths past the text are clamped. In "hello", start 2 with length 100 keeps 3
// characters (2 to 4). Start 50 becomes 5, the end, leaving nothing selected.
TEST_F(QtRichTextBoxTest, SelectionIsClampedToTheText) {
  box.setText("hello");
  select(1, 3);
  EXPECT_EQ(box.selStart(), 1);
  EXPECT_EQ(box.selLength(), 3);
  select(2, 100);
  EXPECT_EQ(box.selLength(), 3);
  box.setSelStart(50);
  EXPECT_EQ(box.selStart(), 5);
  EXPECT_EQ(box.selLength(), 0);
}

// Attributes set on characters 1 and 2 of "abcd" read back on character 1. They do not read back
// on character 0 before them or character 3 after.
TEST_F(QtRichTextBoxTest, SelectionAttributesApplyToTheSelectionOnly) {
  box.setText("abcd");
  select(1, 2);
  box.setSelBold(true);
  box.setSelItalic(true);
  box.setSelUnderline(true);
  box.setSelStrikethru(true);
  ASSERT_TRUE(box.setSelFontName("Courier New"));
  ASSERT_TRUE(box.setSelFontSize(15.5));
  box.setSelColor(0x00FF00);
  select(1, 1);
  EXPECT_TRUE(box.selBold());
  EXPECT_TRUE(box.selItalic());
  EXPECT_TRUE(box.selUnderline());
  EXPECT_TRUE(box.selStrikethru());
  EXPECT_EQ(box.selFontName(), "Courier New");
  EXPECT_EQ(box.selFontSize(), 15.5);
  EXPECT_EQ(box.selColor(), 0x00FF00u);
  select(0, 1);
  EXPECT_FALSE(box.selBold());
  EXPECT_NE(box.selColor(), 0x00FF00u);
  select(3, 1);
  EXPECT_FALSE(box.selItalic());
}

// With an empty selection at the end, colour and bold go to the next inserted character. The "c"
// typed at 2 carries them, while "b" before it stays plain.
TEST_F(QtRichTextBoxTest, EmptySelectionFormatsWhatIsTypedNext) {
  box.setText("ab");
  box.setSelStart(2);
  box.setSelColor(0x0000FF);
  box.setSelBold(true);
  type("c");
  select(2, 1);
  EXPECT_EQ(box.selColor(), 0x0000FFu);
  EXPECT_TRUE(box.selBold());
  select(1, 1);
  EXPECT_FALSE(box.selBold());
}

// Colour set on a selection survives setText(""), so the next typed character in the emptied box
// still gets it.
TEST_F(QtRichTextBoxTest, ColourGivenToAPlaceholderStaysForTypingAfterEmptying) {
  box.setText("ab");
  select(0, 2);
  box.setSelColor(0x336699);
  box.setSelLength(0);
  box.setText("");
  EXPECT_EQ(box.text(), "");
  type("x");
  select(0, 1);
  EXPECT_EQ(box.selColor(), 0x336699u);
}

// Font values given as text apply to every character of both lines and override the bold first set
// on character 0. Booleans are accepted in either case ("False", "true"). Positions 0, 1, 3 and 4
// step over the line break.
TEST_F(QtRichTextBoxTest, FontOfTheWholeBoxFromTextValues) {
  box.setText("ab\r\ncd");
  select(0, 1);
  box.setSelBold(true);
  EXPECT_TRUE(box.setFontFromText(FontAttribute::Name, "Courier New"));
  EXPECT_TRUE(box.setFontFromText(FontAttribute::Bold, "False"));
  EXPECT_TRUE(box.setFontFromText(FontAttribute::Italic, "True"));
  EXPECT_TRUE(box.setFontFromText(FontAttribute::Size, "10.5"));
  EXPECT_TRUE(box.setFontFromText(FontAttribute::Strikethrough, "False"));
  EXPECT_TRUE(box.setFontFromText(FontAttribute::Underline, "true"));
  for (int position : {0, 1, 3, 4}) {
    select(position, 1);
    EXPECT_EQ(box.selFontName(), "Courier New") << position;
    EXPECT_FALSE(box.selBold()) << position;
    EXPECT_TRUE(box.selItalic()) << position;
    EXPECT_EQ(box.selFontSize(), 10.5) << position;
    EXPECT_TRUE(box.selUnderline()) << position;
  }
}

// On an empty box, whole-box font values become the format of the first typed character.
TEST_F(QtRichTextBoxTest, FontOfAnEmptyBoxFormatsTyping) {
  EXPECT_TRUE(box.setFontFromText(FontAttribute::Size, "18"));
  EXPECT_TRUE(box.setFontFromText(FontAttribute::Bold, "True"));
  type("x");
  select(0, 1);
  EXPECT_EQ(box.selFontSize(), 18);
  EXPECT_TRUE(box.selBold());
}

// Empty, non-numeric or zero sizes, an unreadable boolean such as "maybe", and an empty name are
// all refused. The earlier size 12 and the plain weight stay.
TEST_F(QtRichTextBoxTest, RefusedFontValuesChangeNothing) {
  box.setText("a");
  ASSERT_TRUE(box.setFontSize(12));
  EXPECT_FALSE(box.setFontFromText(FontAttribute::Size, ""));
  EXPECT_FALSE(box.setFontFromText(FontAttribute::Size, "big"));
  EXPECT_FALSE(box.setFontFromText(FontAttribute::Size, "0"));
  EXPECT_FALSE(box.setFontFromText(FontAttribute::Bold, "maybe"));
  EXPECT_FALSE(box.setFontFromText(FontAttribute::Name, ""));
  select(0, 1);
  EXPECT_EQ(box.selFontSize(), 12);
  EXPECT_FALSE(box.selBold());
}

// backColor() returns exactly the value set. For 0x00C0FFEE, the widget's base colour takes red
// from the lowest byte (0xEE), green from the next (0xFF) and blue from the third (0xC0). A value
// with the top bit set also reads back unchanged, and is negative as a signed 32-bit number.
TEST_F(QtRichTextBoxTest, BackColorReadsBackAsSetAndPaintsTheBox) {
  box.setBackColor(0x00C0FFEE);
  EXPECT_EQ(box.backColor(), 0x00C0FFEEu);
  EXPECT_EQ(box.widget()->palette().color(QPalette::Base), QColor(0xEE, 0xFF, 0xC0));
  box.setBackColor(0x80000005);
  EXPECT_EQ(box.backColor(), 0x80000005u);
  EXPECT_EQ(static_cast<std::int32_t>(box.backColor()), -2147483643);
}

// Placement is given in twips, 15 to a pixel here: left 150 and top 300 become 10 and 20 pixels,
// and width 1500 by height 750 becomes 100 by 50.
TEST_F(QtRichTextBoxTest, PlacementInTwips) {
  box.setLeft(150);
  box.setTop(300);
  box.setWidth(1500);
  box.setHeight(750);
  EXPECT_EQ(box.left(), 150);
  EXPECT_EQ(box.height(), 750);
  EXPECT_EQ(box.widget()->geometry(), QRect(10, 20, 100, 50));
}

}  // namespace
