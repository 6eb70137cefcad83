// SPDX-License-Identifier: GPL-3.0-or-later
// Sentence by sentence on the real libmpv player (no sound, no picture): a lesson spoken by
// espeak-ng, its sentences found from its pauses, and "next sentence" pressed twice plays the
// second sentence and keeps repeating it under the real 20 ms tick.
#include <gtest/gtest.h>

#include <QEventLoop>
#include <QTimer>

#include "app/core/practice/RepeatEngine.h"
#include "app/core/practice/SentenceCommands.h"
#include "app/core/sentences/ItemSentences.h"
#include "platform/components/player/MpvPlayer.h"
#include "tests/app/core/practice/FakeRepeatView.h"
#include "tests/app/core/sentences/pauses/MadeSpeech.h"
#include "tests/app/ui/TestApplication.h"
#include "tests/platform/components/player/TestMedia.h"
#include "tests/support/TempDir.h"

namespace {

using namespace std::chrono_literals;

TEST(RealPlayerSentences, TheSecondSentencePlaysAndRepeats) {
  loopora_test::testApplication();
  test_support::TempDir folder;
  const auto lesson = made_speech::makeLesson(folder.path(), {.wordsPerMinute = 200, .gaps = {0.8, 0.8}});
  ASSERT_TRUE(lesson);
  components::MpvPlayer player(components::MediaOutput::Null);
  player.setPlayCount(9999);
  player.setURL("file://" + lesson->file.string());
  ASSERT_TRUE(test_media::waitForPlaying(player));

  loopora::ItemSentences sentences(pauses::SentenceCache(folder / "cache"));
  loopora::PracticeState state;
  loopora_test::FakeRepeatView view;
  QTimer tick;
  tick.setTimerType(Qt::PreciseTimer);
  QObject::connect(&tick, &QTimer::timeout, [&] {
    sentences.follow(loopora::localFileOf(player.URL()));
    loopora::Timer1Tick(state, &player, view);
  });
  tick.start(loopora::kTimerIntervalMs);
  ASSERT_TRUE(test_media::waitUntil([&] { return sentences.source() == loopora::SentenceSource::Pauses; }, 10s));
  ASSERT_EQ(sentences.sentences().size(), 3u);
  const subtitles::Sentence second = sentences.sentences()[1];
  // The second sentence lies between the two known pauses.
  EXPECT_GE(second.start, lesson->pauses[0].start);
  EXPECT_LE(second.end, lesson->pauses[1].end);

  loopora::SentenceCommands(state, &player, sentences.sentences()).nextSentence();
  loopora::SentenceCommands(state, &player, sentences.sentences()).nextSentence();
  EXPECT_FLOAT_EQ(state.repStart, float(second.start));
  EXPECT_FLOAT_EQ(state.repEnd, float(second.end));

  // The seek is asynchronous: until it lands, the player still reports where it was.
  ASSERT_TRUE(test_media::waitUntil(
      [&] {
        const double position = player.currentPosition().value_or(-1);
        return position >= second.start - 0.05 && position <= second.end;
      },
      5s));

  // Over twice the sentence's length, the position stays inside it: it plays and repeats.
  const double length = second.end - second.start;
  double lowest = 1e9, highest = -1;
  int backJumps = 0;
  double previous = second.start;
  const auto until = std::chrono::milliseconds(int(2.2 * length * 1000));
  test_media::waitUntil(
      [&] {
        const double position = player.currentPosition().value_or(-1);
        lowest = std::min(lowest, position);
        highest = std::max(highest, position);
        if (position < previous - 0.3) ++backJumps;
        previous = position;
        return false;
      },
      until);
  EXPECT_GE(lowest, second.start - 0.05);
  EXPECT_LE(highest, second.end + 0.15);
  EXPECT_GE(backJumps, 1) << "the sentence never repeated";
  EXPECT_EQ(player.playState(), components::play_state::kPlaying);
}

}  // namespace
