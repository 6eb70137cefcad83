// SPDX-License-Identifier: GPL-3.0-or-later
// Sentence by sentence on the fake player's clock: which sentence each command picks, the region and
// position it leaves, and set start / set end snapped to a sentence's edge.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "app/core/practice/RepeatEngine.h"
#include "app/core/practice/SentenceCommands.h"
#include "tests/app/core/practice/FakeMediaPlayer.h"
#include "tests/app/core/practice/FakeRepeatView.h"

namespace {

using loopora::SentenceCommands;
using loopora::Snapping;
namespace ps = components::play_state;

// Three sentences in a 10 s item, with gaps between them.
const std::vector<subtitles::Sentence> kSentences{{1.0, 3.0, "One."}, {4.0, 6.5, "Two."}, {7.0, 9.0, "Three."}};

// Chooses which of the three SentenceCommands methods a table row calls, so one parameterised test
// covers next, previous and repeat.
enum class Command { Next, Previous, Repeat };

// A table row gives the region and position before the command, the forced play state, and the
// region and position expected after, all in seconds against kSentences; for example, "next in a
// gap" starts at 3.5, between One (1–3) and Two (4–6.5), and expects region 4–6.5 played from 4.
struct SentenceCase {
  const char* name;
  Command command;
  float repStart, repEnd;  // the region before
  double position;
  int state;
  float wantStart, wantEnd;
  double wantPosition;
};

// Makes gtest print a failing row by its name rather than by its bytes.
void PrintTo(const SentenceCase& c, std::ostream* out) { *out << c.name; }

class SentenceTable : public testing::TestWithParam<SentenceCase> {};

// Every row also expects the player to end up playing, which is what the paused and stopped rows
// rely on.
TEST_P(SentenceTable, SetsTheRegionToTheSentenceAndPlaysItFromItsStart) {
  const SentenceCase& c = GetParam();
  loopora_test::FakeMediaPlayer player;
  player.load(10.0);
  player.forcePosition(c.position);
  player.forceState(c.state);
  loopora::PracticeState state{.repStart = c.repStart, .repEnd = c.repEnd, .mediaLength = 10.0f};
  SentenceCommands commands(state, &player, kSentences);
  switch (c.command) {
    case Command::Next:
      commands.nextSentence();
      break;
    case Command::Previous:
      commands.previousSentence();
      break;
    case Command::Repeat:
      commands.repeatSentence();
      break;
  }
  EXPECT_FLOAT_EQ(state.repStart, c.wantStart);
  EXPECT_FLOAT_EQ(state.repEnd, c.wantEnd);
  // A missing position becomes -1, which no row expects, so an unset position fails the check.
  EXPECT_DOUBLE_EQ(player.currentPosition().value_or(-1), c.wantPosition);
  EXPECT_EQ(player.playState(), ps::kPlaying);
}

// Next on the last sentence and previous on the first keep that sentence rather than wrapping
// round.
INSTANTIATE_TEST_SUITE_P(
    Commands, SentenceTable,
    testing::Values(
        SentenceCase{"next before the first sentence is the first", Command::Next, 0, 10, 0.5, ps::kPlaying, 1, 3, 1},
        SentenceCase{"next inside a sentence", Command::Next, 0, 10, 2.0, ps::kPlaying, 4, 6.5, 4},
        SentenceCase{"next in a gap is the one after the gap", Command::Next, 0, 10, 3.5, ps::kPlaying, 4, 6.5, 4},
        // The region is sentence 2 and the repeat has just moved the position back to its start.
        SentenceCase{"next while a sentence repeats", Command::Next, 4, 6.5, 4.0, ps::kPlaying, 7, 9, 7},
        SentenceCase{"next on the last stays on it", Command::Next, 7, 9, 8.0, ps::kPlaying, 7, 9, 7},
        SentenceCase{"previous inside a sentence", Command::Previous, 0, 10, 5.0, ps::kPlaying, 1, 3, 1},
        SentenceCase{"previous while the last repeats", Command::Previous, 7, 9, 8.9, ps::kPlaying, 4, 6.5, 4},
        SentenceCase{"previous on the first stays on it", Command::Previous, 1, 3, 1.2, ps::kPlaying, 1, 3, 1},
        SentenceCase{"repeat the sentence under the position", Command::Repeat, 0, 10, 5.0, ps::kPlaying, 4, 6.5, 4},
        SentenceCase{"repeat in a gap is the sentence just heard", Command::Repeat, 0, 10, 3.5, ps::kPlaying, 1, 3, 1},
        SentenceCase{"a paused item plays", Command::Next, 0, 10, 2.0, ps::kPaused, 4, 6.5, 4},
        SentenceCase{"a stopped item plays", Command::Repeat, 0, 10, 0.0, ps::kStopped, 1, 3, 1}));

// The first Timer1Tick runs before any command. The first nextSentence, from position 0, lands on
// One; the second, with One now the region, moves on to Two (4–6.5).
TEST(SentenceCommands, TheNextTickRepeatsTheSentence) {
  loopora_test::FakeMediaPlayer player;
  player.load(10.0);
  loopora::PracticeState state;
  loopora_test::FakeRepeatView view;
  loopora::Timer1Tick(state, &player, view);  // the first running tick learns the length
  SentenceCommands(state, &player, kSentences).nextSentence();
  SentenceCommands(state, &player, kSentences).nextSentence();
  ASSERT_FLOAT_EQ(state.repStart, 4.0f);
  // Play on to the sentence's end: the engine brings the position back to its start.
  for (int tick = 0; tick < 130; ++tick) {
    player.advance(0.02);
    loopora::Timer1Tick(state, &player, view);
  }
  const double position = player.currentPosition().value_or(-1);
  EXPECT_GE(position, 4.0);
  EXPECT_LT(position, 6.5);
  // The position must be within 0.2 s of the region's start unless the engine flagged jumpedBack.
  EXPECT_TRUE(state.jumpedBack || position < 4.2) << position;
}

// kUntilItemEnd marks a line with no end. Repeating at 8.0 picks B, and the region's end becomes
// the item's length, 10.
TEST(SentenceCommands, ALyricsLineWithoutAnEndRunsToTheItemsEnd) {
  loopora_test::FakeMediaPlayer player;
  player.load(10.0);
  player.forcePosition(8.0);
  loopora::PracticeState state{.repStart = 0, .repEnd = 10, .mediaLength = 10};
  const std::vector<subtitles::Sentence> lyrics{{1.0, 7.5, "A"}, {7.5, subtitles::kUntilItemEnd, "B"}};
  SentenceCommands(state, &player, lyrics).repeatSentence();
  EXPECT_FLOAT_EQ(state.repStart, 7.5f);
  EXPECT_FLOAT_EQ(state.repEnd, 10.0f);
  // Pressed again while it repeats, it is still the same sentence.
  SentenceCommands(state, &player, lyrics).nextSentence();
  EXPECT_FLOAT_EQ(state.repStart, 7.5f);
}

// With a null player or an empty list, each command leaves the region as it was; seeks counts the
// fake player's seeks, so the test also proves no seek was made.
TEST(SentenceCommands, NoPlayerOrNoSentencesChangesNothing) {
  loopora::PracticeState state{.repStart = 2, .repEnd = 5, .mediaLength = 10};
  SentenceCommands(state, nullptr, kSentences).nextSentence();
  loopora_test::FakeMediaPlayer player;
  player.load(10.0);
  const std::vector<subtitles::Sentence> none;
  SentenceCommands(state, &player, none).repeatSentence();
  SentenceCommands(state, &player, none).previousSentence();
  EXPECT_FLOAT_EQ(state.repStart, 2.0f);
  EXPECT_FLOAT_EQ(state.repEnd, 5.0f);
  EXPECT_EQ(player.seeks, 0);
}

struct SnapCase {
  const char* name;
  bool end;  // F3 rather than F2
  Snapping snapping;
  float repStart, repEnd;
  double position;
  float wantStart, wantEnd;
};

void PrintTo(const SnapCase& c, std::ostream* out) { *out << c.name; }

class SnapTable : public testing::TestWithParam<SnapCase> {};

// Rows with end set call setEnd and the others call setStart; each reads the fake player's
// position and writes it, snapped or not, into the region.
TEST_P(SnapTable, SetsTheEndFromTheSnappedPosition) {
  const SnapCase& c = GetParam();
  loopora_test::FakeMediaPlayer player;
  player.load(10.0);
  player.forcePosition(c.position);
  loopora::PracticeState state{.repStart = c.repStart, .repEnd = c.repEnd, .mediaLength = 10};
  SentenceCommands commands(state, &player, kSentences);
  if (c.end) {
    commands.setEnd(c.snapping);
  } else {
    commands.setStart(c.snapping);
  }
  EXPECT_FLOAT_EQ(state.repStart, c.wantStart);
  EXPECT_FLOAT_EQ(state.repEnd, c.wantEnd);
}

// The reach lies between 0.2 s and 0.26 s: 1.2 and 0.8 snap to 1.0, but 1.26 does not. F2 looks
// only at starts and F3 only at ends, and at 3.2 the end 3.0 is nearer than 6.5.
INSTANTIATE_TEST_SUITE_P(
    Snapping, SnapTable,
    testing::Values(SnapCase{"F2 pressed late snaps back to the start", false, Snapping::On, 0, 10, 1.2, 1.0, 10},
                    SnapCase{"F2 pressed early snaps on to the start", false, Snapping::On, 0, 10, 0.8, 1.0, 10},
                    SnapCase{"F2 just out of reach is left", false, Snapping::On, 0, 10, 1.26, 1.26, 10},
                    SnapCase{"F2 with snapping off is left", false, Snapping::Off, 0, 10, 1.2, 1.2, 10},
                    SnapCase{"F2 snaps to starts, not ends", false, Snapping::On, 0, 10, 3.1, 3.1, 10},
                    SnapCase{"F3 pressed late snaps back to the end", true, Snapping::On, 4, 10, 6.7, 4, 6.5},
                    SnapCase{"F3 snaps to ends, not starts", true, Snapping::On, 0, 10, 4.1, 0, 4.1},
                    SnapCase{"F3 snaps to the nearer of two ends", true, Snapping::On, 0, 10, 3.2, 0, 3.0},
                    // Snapped onto the region's other end, the usual rule opens the region.
                    SnapCase{"F2 snapped onto the end opens the region", false, Snapping::On, 0, 4.0, 4.2, 4.0, 10},
                    SnapCase{"F3 snapped onto the start moves the start to 0", true, Snapping::On, 3.0, 10, 3.2, 0,
                             3.0}));

// Each function returns the position unchanged when no edge is in reach: 3.8 snaps to Two's start
// at 4.0, 5.0 is far from any start, an empty list has no edges, and a line with no end gives
// snappedToEnd nothing to snap to.
TEST(Snap, EdgesNearestWithinReach) {
  EXPECT_DOUBLE_EQ(loopora::snappedToStart(kSentences, 3.8), 4.0);
  EXPECT_DOUBLE_EQ(loopora::snappedToStart(kSentences, 5.0), 5.0);
  EXPECT_DOUBLE_EQ(loopora::snappedToEnd({}, 5.0), 5.0);
  EXPECT_DOUBLE_EQ(loopora::snappedToEnd({{1, subtitles::kUntilItemEnd, "open"}}, 9.9), 9.9);
}

}  // namespace
