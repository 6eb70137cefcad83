// SPDX-License-Identifier: GPL-3.0-or-later
// The practice plan on the fake player's clock: how often each sentence plays, how long the gap
// before a repeat lasts, moving on by itself, and the plan's options in their file.
#include "app/core/practice/PracticePlan.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "app/core/practice/RepeatEngine.h"
#include "app/core/practice/SentenceCommands.h"
#include "app/core/settings/OptionFile.h"
#include "platform/components/textfile/SafeFile.h"
#include "tests/app/core/practice/FakeMediaPlayer.h"
#include "tests/app/core/practice/FakeRepeatView.h"
#include "tests/support/TempDir.h"

namespace {

using loopora::PlanOptions;
using loopora::PlanProgress;
using loopora::PracticePlan;
namespace ps = components::play_state;

// Three sentences in a 10 s item: 2 s, 2.5 s and 2 s long.
const std::vector<subtitles::Sentence> kSentences{{1.0, 3.0, "One."}, {4.0, 6.5, "Two."}, {7.0, 9.0, "Three."}};

class PlanOnFakeClock : public testing::Test {
 protected:
  void SetUp() override {
    player.load(10);
    state.mediaLength = 10;
    loopora::SentenceCommands(state, &player, kSentences).practise(0);
  }

  // One tick as the main window runs it: the engine asks the plan about the gap, then the plan
  // follows the tick.
  void tick() {
    view.pauseOption = plan.pausesBeforeRepeat(pauseOption);
    view.pauseLength = plan.pauseTicks(state);
    player.advance(0.020);
    loopora::Timer1Tick(state, &player, view);
    plan.tick(state, &player, kSentences);
    if (auto progress = plan.progress()) {
      int& most = playsOf[progress->sentence];
      most = std::max(most, progress->repeat);
    }
    if (player.playState() == ps::kPaused) {
      ++pauseRun;
    } else {
      if (pauseRun > 0) pauses.push_back(pauseRun);
      pauseRun = 0;
    }
  }
  void ticks(int count) {
    for (int i = 0; i < count; ++i) tick();
  }

  loopora::PracticeState state;
  loopora_test::FakeMediaPlayer player;
  loopora_test::FakeRepeatView view;
  PracticePlan plan;
  bool pauseOption = false;
  std::map<size_t, int> playsOf;  // sentence (from 1) -> the highest play number seen
  int pauseRun = 0;
  std::vector<int> pauses;  // the ticks of each pause that has ended
  int firstPause() const { return pauses.empty() ? 0 : pauses.front(); }
};

struct PlanCase {
  const char* name;
  PlanOptions options;
  bool pauseOption;
  int wantFirstPauseTicks;
};

void PrintTo(const PlanCase& c, std::ostream* out) { *out << c.name; }

class PlanTable : public PlanOnFakeClock, public testing::WithParamInterface<PlanCase> {};

TEST_P(PlanTable, PlaysEachSentenceTheSetTimesThenWaitsAtTheLast) {
  const PlanCase& c = GetParam();
  plan.setOptions(c.options);
  pauseOption = c.pauseOption;
  ticks(90 * 50);  // more than the longest plan here needs: 10 × 6.5 s of sentences
  EXPECT_EQ(playsOf, (std::map<size_t, int>{{1, c.options.repeats}, {2, c.options.repeats}, {3, c.options.repeats}}));
  EXPECT_EQ(firstPause(), c.wantFirstPauseTicks);
  // Done: the last sentence waits at its start, paused, with the option's pause not pending.
  EXPECT_EQ(player.playState(), ps::kPaused);
  EXPECT_NEAR(*player.currentPosition(), 7.0, 1e-6);
  EXPECT_FLOAT_EQ(state.repStart, 7.0f);
  EXPECT_FLOAT_EQ(state.repEnd, 9.0f);
  EXPECT_EQ(plan.progress(), (PlanProgress{3, 3, c.options.repeats, c.options.repeats}));
}

INSTANTIATE_TEST_SUITE_P(Plans, PlanTable,
                         testing::Values(PlanCase{"OnceWithoutGap", {1, 0}, false, 0},
                                         PlanCase{"ThreeTimesWithTheTwoSecondPause", {3, 0}, true, 100},
                                         PlanCase{"TwiceWithHalfTheSentenceAsGap", {2, 50}, false, 50},
                                         PlanCase{"TwiceWithTheSentenceAsGap", {2, 100}, false, 100},
                                         PlanCase{"TwiceWithTwiceTheSentenceAsGap", {2, 200}, true, 200},
                                         PlanCase{"TenTimes", {10, 0}, false, 0}),
                         [](const testing::TestParamInfo<PlanCase>& info) { return std::string(info.param.name); });

TEST_F(PlanOnFakeClock, TheGapBeforeEachSentenceFollowsItsOwnLength) {
  plan.setOptions({1, 200});
  ticks(60 * 50);
  // Before sentence 2 (2.5 s) and sentence 3 (2 s), each twice its length; none before the first.
  EXPECT_EQ(pauses, (std::vector<int>{250, 200}));
}

TEST_F(PlanOnFakeClock, ForEverKeepsTheSentenceAndCountsItsPlays) {
  ticks(30 * 50);
  EXPECT_FLOAT_EQ(state.repStart, 1.0f);
  EXPECT_EQ(plan.progress(), (PlanProgress{1, 3, 16, 0}));  // 30 s of a 2 s sentence: the 16th play under way
}

TEST_F(PlanOnFakeClock, ARegionThatIsNoSentenceIsNeverMovedOn) {
  plan.setOptions({1, 0});
  state.repStart = 1.5f;  // the learner set the start by hand
  ticks(10 * 50);
  EXPECT_FLOAT_EQ(state.repStart, 1.5f);
  EXPECT_FLOAT_EQ(state.repEnd, 3.0f);
  EXPECT_EQ(plan.progress(), std::nullopt);
  EXPECT_EQ(player.playState(), ps::kPlaying);
}

TEST_F(PlanOnFakeClock, ASeekBeforeTheStartEarlyInTheSentenceIsNoRepeat) {
  plan.setOptions({2, 0});
  ticks(10);
  player.forcePosition(0.2);  // the learner seeks back; the engine brings it to the start
  ticks(2);
  EXPECT_EQ(plan.progress(), (PlanProgress{1, 3, 1, 2}));
  ticks(100);  // the real end of the first play
  EXPECT_EQ(plan.progress(), (PlanProgress{1, 3, 2, 2}));
}

TEST_F(PlanOnFakeClock, ChoosingAnotherSentenceStartsItsCountAgain) {
  plan.setOptions({3, 0});
  ticks(120);  // into the second play of sentence 1
  ASSERT_EQ(plan.progress(), (PlanProgress{1, 3, 2, 3}));
  loopora::SentenceCommands(state, &player, kSentences).nextSentence();
  tick();
  EXPECT_EQ(plan.progress(), (PlanProgress{2, 3, 1, 3}));
}

struct GapCase {
  int gapPercent;
  float start, end;
  int wantTicks;
};

class GapTable : public testing::TestWithParam<GapCase> {};

TEST_P(GapTable, TheGapInTicks) {
  const GapCase& c = GetParam();
  PracticePlan plan({0, c.gapPercent});
  loopora::PracticeState state;
  state.repStart = c.start;
  state.repEnd = c.end;
  EXPECT_EQ(plan.pauseTicks(state), c.wantTicks);
  EXPECT_EQ(plan.pausesBeforeRepeat(false), c.gapPercent > 0);
  EXPECT_TRUE(plan.pausesBeforeRepeat(true));
}

INSTANTIATE_TEST_SUITE_P(Gaps, GapTable,
                         testing::Values(GapCase{0, 1, 3, 100}, GapCase{0, 0, 600, 100},  // the fixed two seconds
                                         GapCase{50, 1, 3, 50}, GapCase{150, 1, 2.5, 113},
                                         GapCase{200, 0, 600, 3000},  // at most a minute
                                         GapCase{100, 5, 5, 1},       // an empty region still resumes
                                         GapCase{100, 5, 4, 1}));

TEST(PlanProgressText, SaysSentenceAndPlay) {
  EXPECT_EQ(loopora::progressText({3, 41, 2, 5}), "第3/41句，第2/5遍");
  EXPECT_EQ(loopora::progressText({3, 41, 2, 0}), "第3/41句，第2遍");
  EXPECT_EQ(loopora::progressText({1, 1, 10, 10}), "第1/1句，第10/10遍");
}

TEST_F(PlanOnFakeClock, AnItemOfOneSentenceRepeatsAsAWhole) {
  const std::vector<subtitles::Sentence> whole{{0.0, 10.0, ""}};
  plan.setOptions({1, 0});
  state.repStart = 0;
  state.repEnd = 10;
  for (int i = 0; i < 30 * 50; ++i) {
    player.advance(0.020);
    loopora::Timer1Tick(state, &player, view);
    plan.tick(state, &player, whole);
  }
  EXPECT_EQ(player.playState(), ps::kPlaying);
  EXPECT_EQ(plan.progress(), std::nullopt);
}

class PlanOptionsFile : public testing::Test {
 protected:
  test_support::TempDir folder;
  std::filesystem::path file() { return folder.path() / "Sentences.set"; }
};

TEST_F(PlanOptionsFile, RoundTripsAndKeepsTheOtherOptionsLines) {
  folder.write("Sentences.set", "snap=0\n");
  ASSERT_TRUE(loopora::writePlanOptions(file(), {5, 150}));
  EXPECT_EQ(loopora::readPlanOptions(file()), (PlanOptions{5, 150}));
  EXPECT_EQ(loopora::readOption(file(), "snap"), "0");
  ASSERT_TRUE(loopora::writePlanOptions(file(), {10, 0}));
  EXPECT_EQ(safe_file::readAll(file().string()), "snap=0\nrepeats=10\ngap=0\n");
}

struct DamagedCase {
  const char* text;
  PlanOptions want;
};

class DamagedPlanOptions : public PlanOptionsFile, public testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedPlanOptions, ReadAsTheDefaultsWhereUnreadable) {
  folder.write("Sentences.set", GetParam().text);
  EXPECT_EQ(loopora::readPlanOptions(file()), GetParam().want);
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedPlanOptions,
                         testing::Values(DamagedCase{"", {0, 0}}, DamagedCase{"repeats=11\ngap=100\n", {0, 100}},
                                         DamagedCase{"repeats=-1\ngap=75\n", {0, 0}},
                                         DamagedCase{"repeats=3x\ngap=\n", {0, 0}},
                                         DamagedCase{"garbage\r\nrepeats=4\r\n\xff\xfe\ngap=200", {4, 200}},
                                         DamagedCase{"repeats =4\nrepeats=2\n", {2, 0}}));

TEST_F(PlanOptionsFile, AMissingFileReadsAsTheDefaults) {
  EXPECT_EQ(loopora::readPlanOptions(folder.path() / "none" / "Sentences.set"), (PlanOptions{0, 0}));
}

}  // namespace
