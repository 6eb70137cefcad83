// SPDX-License-Identifier: GPL-3.0-or-later
// Sentence by sentence in the main window: a lesson spoken by espeak-ng opened as a learner opens
// it, its sentences found from its pauses while the window runs, and the keys of the repeat menu.
#include <chrono>
#include <string>

#include "platform/components/textfile/SafeFile.h"
#include "tests/app/core/sentences/pauses/MadeSpeech.h"
#include "tests/app/ui/MainWindowFixture.h"
#include "tests/platform/components/player/TestMedia.h"
#include "tests/support/TempDir.h"

namespace {

using namespace std::chrono_literals;

class MainWindowSentences : public loopora_test::MainWindowTest {
 protected:
  forms::Shortcut key(const char* text) { return *forms::Shortcut::parse(text); }
  double position() { return form1().Mp0().currentPosition().value_or(-1); }
  const loopora::PracticeState& practice() { return form1().practice(); }
  // The sentence the plan counts, from 1; 0 while the region is no sentence.
  size_t planSentence() {
    const auto progress = window->plan().progress();
    return progress ? progress->sentence : 0;
  }

  void openLesson() {
    lesson = made_speech::makeLesson(media.path(), {.wordsPerMinute = 200, .gaps = {0.8, 0.8, 0.8}});
    ASSERT_TRUE(lesson);
    window->openMedia(lesson->file.string());
    ASSERT_TRUE(test_media::waitForPlaying(form1().Mp0()));
  }

  test_support::TempDir media;
  std::optional<made_speech::Lesson> lesson;
};

TEST_F(MainWindowSentences, F8TwicePlaysTheSecondSentenceAndCtrlF8GoesBack) {
  start();
  openLesson();
  // The sentences are found while the window runs; F8 before then does nothing.
  ASSERT_TRUE(runUntil([&] { return form1().pressShortcut(key("F8")) && practice().repStart > 0.1f; }, 10s));
  const float firstStart = practice().repStart;
  EXPECT_LT(double(firstStart), lesson->pauses[0].start);

  ASSERT_TRUE(form1().pressShortcut(key("F8")));
  const float start = practice().repStart;
  const float end = practice().repEnd;
  EXPECT_GE(double(start), lesson->pauses[0].start);
  EXPECT_LE(double(start), lesson->pauses[0].end);
  EXPECT_GE(double(end), lesson->pauses[1].start);
  EXPECT_LE(double(end), lesson->pauses[1].end);
  // It plays from its start and, the engine keeping it in the region, repeats.
  runFor(200);
  EXPECT_GE(position(), double(start) - 0.05);
  EXPECT_LE(position(), double(end) + 0.1);
  EXPECT_EQ(form1().Mp0().playState(), components::play_state::kPlaying);

  // F9 keeps the same sentence; Ctrl+F8 goes back to the first.
  ASSERT_TRUE(form1().pressShortcut(key("F9")));
  EXPECT_FLOAT_EQ(practice().repStart, start);
  ASSERT_TRUE(form1().pressShortcut(key("Ctrl+F8")));
  EXPECT_FLOAT_EQ(practice().repStart, firstStart);
}

TEST_F(MainWindowSentences, F2SnapsToTheSentenceStartUnlessTheOptionIsOff) {
  start();
  openLesson();
  ASSERT_TRUE(runUntil([&] { return form1().pressShortcut(key("F8")) && practice().repStart > 0.1f; }, 10s));
  ASSERT_TRUE(form1().pressShortcut(key("F8")));
  const float sentenceStart = practice().repStart;
  // Pressed 0.2 s into the sentence, F2 takes the sentence's start.
  ASSERT_TRUE(form1().Mp0().setCurrentPosition(double(sentenceStart) + 0.2));
  ASSERT_TRUE(form1().pressShortcut(key("F2")));
  EXPECT_NEAR(practice().repStart, sentenceStart, 1e-4);

  // Off, F2 takes the position as it is, and the option is kept in its own file.
  menu("mnuSnapEdges").click();
  EXPECT_FALSE(menu("mnuSnapEdges").checked());
  EXPECT_EQ(safe_file::readAll((settingsFolder / "Sentences.set").string()), "snap=0\n");
  ASSERT_TRUE(form1().Mp0().setCurrentPosition(double(sentenceStart) + 0.2));
  ASSERT_TRUE(form1().pressShortcut(key("F2")));
  EXPECT_NEAR(practice().repStart, double(sentenceStart) + 0.2, 0.06);
}

TEST_F(MainWindowSentences, PlayedOnceEachTheSentencesMoveOnByThemselves) {
  start();
  form1().get<forms::MenuItem>("mnuPlanRepeatsItem", 1).click();  // "1遍"
  EXPECT_TRUE(form1().get<forms::MenuItem>("mnuPlanRepeatsItem", 1).checked());
  EXPECT_FALSE(form1().get<forms::MenuItem>("mnuPlanRepeatsItem", 0).checked());
  EXPECT_EQ(safe_file::readAll((settingsFolder / "Sentences.set").string()), "repeats=1\ngap=0\n");
  openLesson();
  ASSERT_TRUE(runUntil([&] { return form1().pressShortcut(key("F8")) && practice().repStart > 0.1f; }, 10s));
  ASSERT_LT(double(practice().repStart), lesson->pauses[0].start);
  runFor(40);
  EXPECT_EQ(planSentence(), 1u);
  // The strip below the dictation area says where the learner is.
  const auto& strip = form1().get<forms::Label>("lblSentence");
  const std::string sentences = std::to_string(window->plan().progress().value_or(loopora::PlanProgress{}).sentences);
  EXPECT_TRUE(strip.visible());
  EXPECT_EQ(strip.caption(), "第1/" + sentences + "句，第1/1遍");
  // Heard once, the first sentence gives way to the second, which plays from its start.
  ASSERT_TRUE(runUntil([&] { return double(practice().repStart) >= lesson->pauses[0].start; }, 10s));
  EXPECT_LE(double(practice().repStart), lesson->pauses[0].end);
  EXPECT_GE(double(practice().repEnd), lesson->pauses[1].start);
  EXPECT_LE(double(practice().repEnd), lesson->pauses[1].end);
  runFor(200);
  EXPECT_EQ(form1().Mp0().playState(), components::play_state::kPlaying);
  EXPECT_GE(position(), double(practice().repStart) - 0.05);
  EXPECT_LE(position(), double(practice().repEnd) + 0.1);
  EXPECT_EQ(planSentence(), 2u);
  EXPECT_EQ(strip.caption(), "第2/" + sentences + "句，第1/1遍");
}

TEST_F(MainWindowSentences, TheSnappingOptionIsReadBackAtStartAndSettingsSetIsLeftAlone) {
  settingsFolder.write("Sentences.set", "snap=0\n");
  start();
  EXPECT_FALSE(menu("mnuSnapEdges").checked());
  EXPECT_FALSE(std::filesystem::exists(settingsFile()));
}

}  // namespace
