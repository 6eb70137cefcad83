// SPDX-License-Identifier: GPL-3.0-or-later
// A dictation checked against its transcript: what the learner sees marked.
#include "app/core/dictation/check/DictationCheck.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using dictationcheck::check;
using dictationcheck::Mark;
using dictationcheck::Piece;

// One row: the two texts with the expected counts of correct, missed, wrong and extra words, and
// the score.
struct CheckCase {
  const char* name;
  std::string transcript, dictation;
  int correct, missed, wrong, extra, score;
};

class CheckTable : public testing::TestWithParam<CheckCase> {};

TEST_P(CheckTable, Counts) {
  const auto& c = GetParam();
  const auto result = check(c.transcript, c.dictation);
  EXPECT_EQ(result.correct, c.correct);
  EXPECT_EQ(result.missed, c.missed);
  EXPECT_EQ(result.wrong, c.wrong);
  EXPECT_EQ(result.extra, c.extra);
  EXPECT_EQ(result.score(), c.score);
}

// Rows show the score: four correct with one wrong, one missed or one extra all give 80. In the
// Chinese row, five correct and one wrong give 83. In the last row, two correct and two missed
// give 50. Nothing against nothing scores 100. Punctuation-only transcripts leave every written
// word extra.
INSTANTIATE_TEST_SUITE_P(
    Texts, CheckTable,
    testing::Values(CheckCase{"BothEmpty", "", "", 0, 0, 0, 0, 100},
                    CheckCase{"NothingWritten", "The cat sat.", "", 0, 3, 0, 0, 0},
                    CheckCase{"NoTranscriptWords", "...", "hello there", 0, 0, 0, 2, 0},
                    CheckCase{"CaseAndPunctuationIgnored", "Well, I don't know!", "well i dont know", 4, 0, 0, 0, 100},
                    CheckCase{"OneWrongWord", "I want to go home", "I want to go hone", 4, 0, 1, 0, 80},
                    CheckCase{"MissedWord", "I really want to go", "I want to go", 4, 1, 0, 0, 80},
                    CheckCase{"ExtraWordCosts", "I want to go", "I really want to go", 4, 0, 0, 1, 80},
                    CheckCase{"ChineseByCharacter", "我今天很高兴。", "我今天很高心", 5, 0, 1, 0, 83},
                    CheckCase{"ChineseWithoutPunctuation", "你好，世界！", "你好世界", 4, 0, 0, 0, 100},
                    CheckCase{"RepeatedWordsAlignOnce", "the the the end", "the end", 2, 2, 0, 0, 50}),
    [](const auto& info) { return std::string(info.param.name); });

// Each piece keeps the transcript's spelling and the dictation's spelling separately. Extra pieces
// have an empty transcript side and missed pieces an empty dictation side, and punctuation is
// dropped ("jumps." becomes "jumps").
TEST(DictationCheck, PiecesFollowBothTextsInOrderWithTheirOwnSpelling) {
  const auto result = check("The quick brown fox jumps.", "the quik brown dog fox");
  const std::vector<Piece> expected{
      {Mark::Correct, "The", "the"}, {Mark::Wrong, "quick", "quik"}, {Mark::Correct, "brown", "brown"},
      {Mark::Extra, "", "dog"},      {Mark::Correct, "fox", "fox"},  {Mark::Missed, "jumps", ""},
  };
  EXPECT_EQ(result.pieces, expected);
}

// Where a differing run is longer in the transcript, its words pair in order as wrong ("two" with
// "deux", "three" with "trois"), and the transcript word left over is missed.
TEST(DictationCheck, AWrongRunPairsWordsAndLeavesTheRestMissed) {
  const auto result = check("one two three four five", "one deux trois five");
  const std::vector<Piece> expected{
      {Mark::Correct, "one", "one"}, {Mark::Wrong, "two", "deux"},    {Mark::Wrong, "three", "trois"},
      {Mark::Missed, "four", ""},    {Mark::Correct, "five", "five"},
  };
  EXPECT_EQ(result.pieces, expected);
}

// A long dictation with scattered slips: every slip is found, and nothing else is marked.
TEST(DictationCheck, LongTextsFindEverySlip) {
  std::string transcript, dictation;
  int slips = 0;
  // The 5000 words cycle through word0 to word96, with a period after every thirteenth. Slips
  // replace words at i = 7, 257, ... 4757, which gives 20 slips, each a substitution rather than a
  // missed and an extra word.
  for (int i = 0; i < 5000; ++i) {
    const std::string word = "word" + std::to_string(i % 97);
    transcript += word + (i % 13 == 12 ? ". " : " ");
    if (i % 250 == 7) {
      dictation += "slip ";
      ++slips;
    } else {
      dictation += word + " ";
    }
  }
  const auto result = check(transcript, dictation);
  EXPECT_EQ(result.wrong, slips);
  EXPECT_EQ(result.correct, 5000 - slips);
  EXPECT_EQ(result.missed + result.extra, 0);
}

TEST(DictationCheck, UnrelatedLongTextsFinish) {
  std::string transcript, dictation;
  // 3000 word pairs with nothing in common, a0 against b0 and so on, so every word is wrong and
  // the score is 0. The test mainly shows that the check finishes.
  for (int i = 0; i < 3000; ++i) {
    transcript += "a" + std::to_string(i) + " ";
    dictation += "b" + std::to_string(i) + " ";
  }
  const auto result = check(transcript, dictation);
  EXPECT_EQ(result.wrong, 3000);
  EXPECT_EQ(result.score(), 0);
}

}  // namespace
