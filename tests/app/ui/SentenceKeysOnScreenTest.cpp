// SPDX-License-Identifier: GPL-3.0-or-later
// The sentence keys on the real screen (Qt's offscreen platform) while the learner types in the
// dictation area: they reach their commands and type nothing.
#include <gtest/gtest.h>

#include <QTest>
#include <QTextEdit>

#include "platform/display/forms/qt/QtDisplay.h"
#include "tests/app/core/sentences/pauses/MadeSpeech.h"
#include "tests/app/ui/ScriptedMainWindow.h"
#include "tests/platform/components/player/TestMedia.h"
#include "tests/support/TempDir.h"

namespace {

using namespace std::chrono_literals;

TEST(SentenceKeysOnScreen, F8F9AndCtrlF8WorkWhileTheDictationAreaHasTheFocus) {
  loopora_test::ScriptedMainWindow main;
  forms::qt::QtDisplay display;
  forms::DisplayScope scope(display);
  test_support::TempDir dir;
  const auto lesson = made_speech::makeLesson(dir.path(), {.wordsPerMinute = 200, .gaps = {0.8, 0.8}});
  ASSERT_TRUE(lesson);
  loopora::MainWindow& window = main.start();
  loopora::Form1& form = window.form1();
  window.openMedia(lesson->file.string());
  ASSERT_TRUE(test_media::waitForPlaying(form.Mp0()));
  QTextEdit* typing = form.rtb().widget();
  ASSERT_NE(typing, nullptr);
  typing->setFocus();
  QTest::keyClick(typing, 'a');
  const QString typed = typing->toPlainText();
  ASSERT_TRUE(typed.endsWith("a"));

  const loopora::PracticeState& practice = form.practice();
  // Until the sentences are found F8 has nothing to go to; Timer1 finds them meanwhile.
  ASSERT_TRUE(test_media::waitUntil(
      [&] {
        QTest::keyClick(typing, Qt::Key_F8);
        return practice.repStart > 0.1f;
      },
      10s));
  QTest::keyClick(typing, Qt::Key_F8);
  EXPECT_GE(double(practice.repStart), lesson->pauses[0].start);
  EXPECT_LE(double(practice.repStart), lesson->pauses[0].end);
  EXPECT_GE(double(practice.repEnd), lesson->pauses[1].start);
  EXPECT_LE(double(practice.repEnd), lesson->pauses[1].end);
  const float second = practice.repStart;

  QTest::keyClick(typing, Qt::Key_F9);
  EXPECT_FLOAT_EQ(practice.repStart, second);
  QTest::keyClick(typing, Qt::Key_F8, Qt::ControlModifier);
  EXPECT_LT(double(practice.repStart), lesson->pauses[0].start);
  EXPECT_EQ(typing->toPlainText(), typed) << "a sentence key typed into the dictation";
}

}  // namespace
