// SPDX-License-Identifier: GPL-3.0-or-later
// Pause finding on real speech: lessons spoken by espeak-ng at different speeds, with silences of
// known length between the sentences, clean or over a noise floor, as WAV and as MP3.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "app/core/sentences/pauses/PauseFinder.h"
#include "tests/app/core/sentences/pauses/MadeSpeech.h"
#include "tests/support/TempDir.h"

namespace pauses {
namespace {

constexpr double kTolerance = 0.050;

struct SpeechCase {
  const char* name;
  made_speech::LessonRecipe recipe;
};

void PrintTo(const SpeechCase& c, std::ostream* out) { *out << c.name; }

class MadeSpeech : public testing::TestWithParam<SpeechCase> {};

TEST_P(MadeSpeech, FindsEveryPauseBetweenSentencesAndNoneInside) {
  test_support::TempDir folder;
  const auto lesson = made_speech::makeLesson(folder.path(), GetParam().recipe);
  ASSERT_TRUE(lesson) << "espeak-ng, sox or ffmpeg failed";
  const LevelTrackResult levels = readLevelTrack(lesson->file);
  ASSERT_TRUE(levels.track) << levels.error;
  EXPECT_NEAR(levels.track->length(), lesson->length, 0.1);

  std::vector<Pause> found = findPauses(*levels.track);
  // The silence at the edges is found too; what matters here is what lies between the sentences.
  ASSERT_GE(found.size(), 2u);
  EXPECT_NEAR(found.front().start, 0.0, kTolerance);
  EXPECT_NEAR(found.back().end, lesson->length, 0.1);
  found.erase(found.begin());
  found.pop_back();

  ASSERT_EQ(found.size(), lesson->pauses.size()) << "a pause was missed or one was found inside a sentence";
  double worst = 0;
  for (size_t i = 0; i < found.size(); ++i) {
    SCOPED_TRACE("pause " + std::to_string(i));
    EXPECT_NEAR(found[i].start, lesson->pauses[i].start, kTolerance);
    EXPECT_NEAR(found[i].end, lesson->pauses[i].end, kTolerance);
    worst = std::max(
        {worst, std::abs(found[i].start - lesson->pauses[i].start), std::abs(found[i].end - lesson->pauses[i].end)});
  }
  RecordProperty("worst_edge_ms", std::to_string(int(std::lround(worst * 1000))));
  std::printf("%s: worst pause edge %.0f ms from the known one\n", GetParam().name, worst * 1000);

  // Each sentence holds exactly one spoken sentence, with its first and last sounds.
  const auto sentences = sentencesBetween(findPauses(*levels.track), levels.track->length());
  ASSERT_EQ(sentences.size(), lesson->pauses.size() + 1);
  for (size_t i = 0; i + 1 < sentences.size(); ++i) {
    EXPECT_LE(sentences[i].end, lesson->pauses[i].end);
    EXPECT_GE(sentences[i].end, lesson->pauses[i].start);
    EXPECT_GE(sentences[i + 1].start, lesson->pauses[i].start);
    EXPECT_LE(sentences[i + 1].start, lesson->pauses[i].end);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Lessons, MadeSpeech,
    testing::Values(SpeechCase{"slow", {.wordsPerMinute = 110, .gaps = {0.4, 0.8, 1.5, 0.5}}},
                    SpeechCase{"ordinary", {.wordsPerMinute = 170, .gaps = {0.35, 0.6, 1.0, 2.0}}},
                    SpeechCase{"fast", {.wordsPerMinute = 250, .gaps = {0.4, 0.5, 0.7, 0.4}}},
                    SpeechCase{"over a noise floor",
                               {.wordsPerMinute = 170, .gaps = {0.4, 0.9, 0.5}, .noiseVolume = 0.01}},
                    SpeechCase{"as mp3", {.wordsPerMinute = 170, .gaps = {0.5, 1.2, 0.4}, .extension = "mp3"}}));

}  // namespace
}  // namespace pauses

namespace pauses {
namespace {

// The demo lesson as a new user first opens it: seven lines with two-second breaks between them.
// Every break is found, at about its length (espeak-ng adds its own short silence at a full stop),
// and the only other pauses are at the full stops inside a line.
TEST(DemoLesson, EveryBreakBetweenItsLinesIsFound) {
  test_support::TempDir folder;
  const auto lesson = folder / "lesson1.wav";
  ASSERT_TRUE(
      made_speech::run("espeak-ng -v en-gb -s 135 -m -f '" LOOPORA_DEMO_LESSON "' -w '" + lesson.string() + "'"));
  const LevelTrackResult levels = readLevelTrack(lesson);
  ASSERT_TRUE(levels.track) << levels.error;
  int breaks = 0;
  for (const Pause& pause : findPauses(*levels.track)) {
    const double length = pause.end - pause.start;
    if (pause.start <= 0 || pause.end >= levels.track->length()) continue;
    if (length >= 1.9) {
      ++breaks;
      EXPECT_LT(length, 2.2) << "at " << pause.start;
    } else {
      EXPECT_LT(length, 0.6) << "at " << pause.start;
    }
  }
  EXPECT_EQ(breaks, 6);
  const auto sentences = sentencesBetween(findPauses(*levels.track), levels.track->length());
  EXPECT_GE(sentences.size(), 7u);
}

}  // namespace
}  // namespace pauses
