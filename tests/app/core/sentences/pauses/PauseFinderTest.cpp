// SPDX-License-Identifier: GPL-3.0-or-later
// The pause rules on level tracks drawn by hand: 10 ms windows, 'x' for speech at -20 dB, '.' for
// silence, 'n' for a noise floor at -45 dB, 'q' for quiet speech at -40 dB, '!' for one loud window.
#include <gtest/gtest.h>

#include <string>

#include "app/core/sentences/pauses/PauseFinder.h"

namespace pauses {
namespace {

// Turns each character into one window's level. '.' and any character not in the switch become
// kSilenceDb. windowSeconds is left unset, and the table's times count 10 ms per character.
LevelTrack drawn(const std::string& pattern) {
  LevelTrack track;
  for (const char c : pattern) {
    switch (c) {
      case 'x':
        track.levelsDb.push_back(-20);
        break;
      case 'q':
        track.levelsDb.push_back(-40);
        break;
      case 'n':
        track.levelsDb.push_back(-45);
        break;
      case '!':
        track.levelsDb.push_back(-10);
        break;
      default:
        track.levelsDb.push_back(kSilenceDb);
        break;
    }
  }
  return track;
}

std::string repeat(char c, int count) { return std::string(size_t(count), c); }

struct PauseCase {
  const char* name;
  std::string pattern;
  std::vector<Pause> pauses;
};

void PrintTo(const PauseCase& c, std::ostream* out) { *out << c.name; }

class PauseTable : public testing::TestWithParam<PauseCase> {};

// Edges are compared to 1e-9, so every pause must start and end exactly on a window boundary.
TEST_P(PauseTable, FindsThePauses) {
  const auto found = findPauses(drawn(GetParam().pattern));
  ASSERT_EQ(found.size(), GetParam().pauses.size());
  for (size_t i = 0; i < found.size(); ++i) {
    EXPECT_NEAR(found[i].start, GetParam().pauses[i].start, 1e-9) << i;
    EXPECT_NEAR(found[i].end, GetParam().pauses[i].end, 1e-9) << i;
  }
}

// One second of speech: 100 windows.
const std::string kSpeech = repeat('x', 100);

// Worked edges: 100 speech windows then 40 silent ones give a pause from 1.0 to 1.4. A gap of 29
// windows is too short, while 40 is enough. 20 silent, 2 loud and 20 silent windows stay one pause
// of 0.42 s. Three silent windows then six loud ones push the pause start to 1.09. -45 dB counts
// as pause beside -20 dB speech, but -40 dB between clean silences does not.
INSTANTIATE_TEST_SUITE_P(
    Tracks, PauseTable,
    testing::Values(
        PauseCase{"pause between two sentences, edges exact", kSpeech + repeat('.', 40) + kSpeech, {{1.0, 1.4}}},
        PauseCase{"a gap shorter than the minimum is inside a sentence", kSpeech + repeat('.', 29) + kSpeech, {}},
        PauseCase{"silence at the edges is a pause whatever its length",
                  repeat('.', 5) + kSpeech + repeat('.', 3),
                  {{0.0, 0.05}, {1.05, 1.08}}},
        PauseCase{"a click inside a pause does not split it",
                  kSpeech + repeat('.', 20) + "!!" + repeat('.', 20) + kSpeech,
                  {{1.0, 1.42}}},
        PauseCase{"a stop consonant's release before a pause stays in the sentence",
                  kSpeech + "..." + repeat('x', 6) + repeat('.', 40) + kSpeech,
                  {{1.09, 1.49}}},
        PauseCase{"pauses over a noise floor",
                  repeat('n', 50) + kSpeech + repeat('n', 40) + kSpeech + repeat('n', 50),
                  {{0.0, 0.5}, {1.5, 1.9}, {2.9, 3.4}}},
        PauseCase{"quiet speech on a clean recording is speech, not pause",
                  kSpeech + repeat('q', 40) + kSpeech + repeat('.', 40) + kSpeech,
                  {{2.4, 2.8}}},
        PauseCase{"all silence is one pause", repeat('.', 100), {{0.0, 1.0}}},
        PauseCase{"no silence, no pause", kSpeech, {}}, PauseCase{"nothing at all", "", {}}));

TEST(SentencesBetween, EachSentenceKeepsAMarginWithinHalfOfEachPause) {
  // Sound from 0.5 to 3.0 and from 3.1 to 6.0 and from 7.0 to 9.5 in a 10 s item.
  const std::vector<Pause> found{{0.0, 0.5}, {3.0, 3.1}, {6.0, 7.0}, {9.5, 10.0}};
  // The margin of 0.2 s reaches into each pause but stops at its middle. 0.5 - 0.2 = 0.3. 3.0 +
  // 0.2 = 3.2 would pass 3.05, the midpoint of the 0.1 s pause, so it stops there. 6.0 + 0.2 = 6.2
  // fits inside the 1.0 s pause.
  const auto sentences = sentencesBetween(found, 10.0, PauseSettings{.sentenceMarginSeconds = 0.2});
  ASSERT_EQ(sentences.size(), 3u);
  EXPECT_NEAR(sentences[0].start, 0.3, 1e-9);
  EXPECT_NEAR(sentences[0].end, 3.05, 1e-9);  // the pause of 0.1 s is split in two
  EXPECT_NEAR(sentences[1].start, 3.05, 1e-9);
  EXPECT_NEAR(sentences[1].end, 6.2, 1e-9);
  EXPECT_NEAR(sentences[2].start, 6.8, 1e-9);
  EXPECT_NEAR(sentences[2].end, 9.7, 1e-9);
}

TEST(SentencesBetween, SoundToTheEdgesAndNoPausesIsOneSentence) {
  const auto sentences = sentencesBetween({}, 4.0);
  ASSERT_EQ(sentences.size(), 1u);
  EXPECT_EQ(sentences[0].start, 0.0);
  EXPECT_EQ(sentences[0].end, 4.0);
  // A pause covering the whole item leaves no sound, hence no sentence.
  EXPECT_TRUE(sentencesBetween({{0.0, 4.0}}, 4.0).empty());
}

}  // namespace
}  // namespace pauses
