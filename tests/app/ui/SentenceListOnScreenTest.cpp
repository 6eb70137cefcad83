// SPDX-License-Identifier: GPL-3.0-or-later
// The sentence list on the real screen (Qt's offscreen platform): how it looks beside the dictation
// area, and a learner's click on a line of sentences found in a spoken lesson's pauses.
#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QTest>

#include "platform/display/forms/qt/FormWindow.h"
#include "platform/display/forms/qt/QtDisplay.h"
#include "platform/forms/ListControls.h"
#include "tests/app/core/sentences/pauses/MadeSpeech.h"
#include "tests/app/ui/ScriptedMainWindow.h"
#include "tests/platform/components/player/TestMedia.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/QtImage.h"
#include "tests/support/TempDir.h"

namespace {

using namespace std::chrono_literals;

using test_support::imageOf;

// Lines as the list shows them for a subtitled item, the second revealed and playing. Nothing is
// loaded, so the list keeps the lines given here.
TEST(SentenceListOnScreen, TheListBesideTheDictationArea) {
  loopora_test::ScriptedMainWindow main;
  forms::qt::QtDisplay display;
  forms::DisplayScope scope(display);
  test_support::TempDir discs;
  main.useDrives({discs.path(), discs.path()});
  loopora::Form1& form = main.start().form1();
  ASSERT_TRUE(form.move({0, 0, 9000, 8000}));
  form.get<forms::MenuItem>("mnuSentenceList").click();
  auto& list = form.get<forms::ListBox>("lstSentences");
  list.setItems({"1\t00:01.0–00:02.5\t……", "2\t00:03.0–00:04.2\tHow are you getting on at the new school?",
                 "3\t00:05.0–00:07.0\t……",
                 "12\t01:02.3–01:05.8\t……"});
  list.setListIndex(1);
  form.rtb().setText("Good morning.\r\n");
  if (QWidget* focus = QApplication::focusWidget()) focus->clearFocus();
  QCoreApplication::processEvents();
  QWidget* window = display.windowFor(form);
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(test_support::matchesGolden(imageOf(window->grab().toImage()), "app/main-window-sentence-list"));
}

TEST(SentenceListOnScreen, FoundSentencesFillTheListAndAClickPlaysOne) {
  loopora_test::ScriptedMainWindow main;
  forms::qt::QtDisplay display;
  forms::DisplayScope scope(display);
  test_support::TempDir dir;
  const auto lesson = made_speech::makeLesson(dir.path(), {.wordsPerMinute = 200, .gaps = {0.8, 0.8}});
  ASSERT_TRUE(lesson);
  loopora::MainWindow& window = main.start();
  loopora::Form1& form = window.form1();
  form.get<forms::MenuItem>("mnuSentenceList").click();
  auto& list = form.get<forms::ListBox>("lstSentences");
  window.openMedia(lesson->file.string());
  ASSERT_TRUE(test_media::waitForPlaying(form.Mp0()));
  // Found on a worker thread while the window runs; the list fills when they arrive.
  ASSERT_TRUE(test_media::waitUntil([&] { return list.listCount() >= 3; }, 10s));
  const auto view = qobject_cast<QListWidget*>(display.windowFor(form)->widgetFor(list));
  ASSERT_NE(view, nullptr);
  ASSERT_EQ(view->count(), list.listCount());

  const loopora::PracticeState& practice = form.practice();
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualItemRect(view->item(1)).center());
  EXPECT_GE(double(practice.repStart), lesson->pauses[0].start);
  EXPECT_LE(double(practice.repStart), lesson->pauses[0].end);
  EXPECT_GE(double(practice.repEnd), lesson->pauses[1].start);
  EXPECT_LE(double(practice.repEnd), lesson->pauses[1].end);
  test_media::pump(300ms);
  EXPECT_EQ(form.Mp0().playState(), components::play_state::kPlaying);
  EXPECT_GE(form.Mp0().currentPosition().value_or(-1), double(practice.repStart) - 0.05);
  EXPECT_EQ(list.listIndex(), 1);

  // A second click on the marked line plays it from its start again.
  test_media::pump(500ms);
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualItemRect(view->item(1)).center());
  EXPECT_NEAR(form.Mp0().currentPosition().value_or(-1), double(practice.repStart), 0.06);
}

}  // namespace
