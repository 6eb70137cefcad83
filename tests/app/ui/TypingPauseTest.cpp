// SPDX-License-Identifier: GPL-3.0-or-later
// Playback that minds the learner's typing, on the fake player's clock: the typing pause with the
// repeat engine ticking beside it, and the pause key that continues a little earlier.
#include "app/ui/practice/TypingAwarePlayback.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "app/core/practice/RepeatEngine.h"
#include "app/core/practice/TypingOptions.h"
#include "tests/app/core/practice/FakeMediaPlayer.h"
#include "tests/app/core/practice/FakeRepeatView.h"
#include "tests/support/TempDir.h"

namespace {

using loopora::TypingAwarePlayback;
using loopora::TypingOptions;
using namespace std::chrono_literals;
namespace ps = components::play_state;

// Only the typing pause is on. The other fields keep their defaults, which the file cases show as
// 0.8 s stillness and 1 s rewind.
TypingOptions typingOn() {
  TypingOptions options;
  options.pauseWhileTyping = true;
  return options;
}

// The main window's part on a fake clock: each tick moves the clock and the player by 20 ms, runs
// the repeat engine, then the typing pause, as the main window does.
class TypingOnFakeClock {
 public:
  // typing is declared last because members are built in declaration order, and its constructor
  // uses state, folder and player. The ask callback returns the given options, and editOptions
  // applies them at once, before any tick.
  explicit TypingOnFakeClock(const TypingOptions& options)
      : typing(
            state, [this] { return &player; }, folder / "Sentences.set",
            [options](const TypingOptions&) { return options; }) {
    typing.editOptions();
    // A 60-second item, matching the mediaLength the engine is given.
    player.load(60);
    state.mediaLength = 60;
  }

  // The region is set before the player is placed, so the first tick's engine sees both.
  void playFrom(double seconds, float regionStart = 0, float regionEnd = 0) {
    state.repStart = regionStart;
    state.repEnd = regionEnd;
    player.forcePosition(seconds);
  }
  // Order matters: the typing pause runs after the engine, so it sees the player as the engine
  // just left it. This is how a typing hold can outlast the engine's own pause.
  void tick() {
    now += 20ms;
    player.advance(0.020);
    loopora::Timer1Tick(state, &player, view);
    typing.tick(now);
  }
  // Ticks in 20 ms steps while the waited time is below the target. 800 ms gives 40 ticks; a wait
  // that is not a multiple of 20 rounds up.
  void wait(std::chrono::milliseconds time) {
    for (auto waited = 0ms; waited < time; waited += 20ms) tick();
  }
  // The key is stamped with the current fake time, so the stillness counts from this tick.
  void type() { typing.textEdited(now); }
  // -1 when the player gives no value, so such a case fails the state comparison.
  int playState() { return player.playState().value_or(-1); }
  double position() { return player.currentPosition().value_or(-1); }

  test_support::TempDir folder;
  loopora_test::FakeMediaPlayer player;
  loopora::PracticeState state;
  loopora_test::FakeRepeatView view;
  // Starts at the clock's epoch; only differences between ticks matter.
  TypingAwarePlayback::Clock::time_point now{};
  TypingAwarePlayback typing;
};

// What happens in a case, step by step.
struct Step {
  // PauseKey goes through the typing part like the learner's key. StopKey stops the player
  // directly, bypassing it.
  enum Kind { Type, Wait, PauseKey, StopKey } kind;
  // Only Wait uses the time.
  std::chrono::milliseconds time = 0ms;
};
constexpr Step kType{Step::Type};
constexpr Step kPauseKey{Step::PauseKey};
constexpr Step kStopKey{Step::StopKey};
constexpr Step waitFor(std::chrono::milliseconds time) { return {Step::Wait, time}; }

struct TypingCase {
  const char* name;
  TypingOptions options;
  double startAt;
  float regionStart, regionEnd;
  std::vector<Step> steps;
  int expectedState;
  double expectedPosition;
};

// Overrides stillness and typing rewind and keeps the other fields.
TypingOptions with(TypingOptions options, double stillness, double rewind) {
  options.stillness = stillness;
  options.typingRewind = rewind;
  return options;
}

class TypingPauseCases : public testing::TestWithParam<TypingCase> {};

TEST_P(TypingPauseCases, EndsWhereExpected) {
  const TypingCase& c = GetParam();
  // A fresh clock, player and temporary folder for each case, so cases share nothing.
  TypingOnFakeClock clock(c.options);
  clock.playFrom(c.startAt, c.regionStart, c.regionEnd);
  for (const Step& step : c.steps) {
    switch (step.kind) {
      case Step::Type:
        clock.type();
        break;
      case Step::Wait:
        clock.wait(step.time);
        break;
      case Step::PauseKey:
        clock.typing.pauseOrContinue();
        break;
      case Step::StopKey:
        clock.player.stop();
        break;
    }
  }
  // The position is compared within a millisecond, since it adds up 20 ms steps in floating point.
  EXPECT_EQ(clock.playState(), c.expectedState);
  EXPECT_NEAR(clock.position(), c.expectedPosition, 0.001);
}

// The stillness ends on the tick 0.8 s after the last key; ticks after the resume play on by 20 ms each.
// One case a line or two reads as a table.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    TypingPause, TypingPauseCases,
    testing::Values(
        TypingCase{"TypingPauses", typingOn(), 10.0, 0, 0, {kType, waitFor(200ms)}, ps::kPaused, 10.0},
        TypingCase{"StillnessResumesOneSecondEarlier", typingOn(), 10.0, 0, 0, {kType, waitFor(800ms)}, ps::kPlaying,
                   9.0},
        TypingCase{"ResumedPlaybackPlaysOn", typingOn(), 10.0, 0, 0, {kType, waitFor(1000ms)}, ps::kPlaying, 9.2},
        TypingCase{"StillnessAndRewindAsSet", with(typingOn(), 2.0, 3.0), 10.0, 0, 0,
                   {kType, waitFor(1900ms)}, ps::kPaused, 10.0},
        TypingCase{"LongerStillnessThenLongerRewind", with(typingOn(), 2.0, 3.0), 10.0, 0, 0,
                   {kType, waitFor(2000ms)}, ps::kPlaying, 7.0},
        TypingCase{"NoRewindAtZero", with(typingOn(), 0.8, 0), 10.0, 0, 0, {kType, waitFor(800ms)}, ps::kPlaying, 10.0},
        TypingCase{"KeepTypingStaysPaused", typingOn(), 10.0, 0, 0,
                   {kType, waitFor(600ms), kType, waitFor(600ms), kType, waitFor(600ms)}, ps::kPaused, 10.0},
        TypingCase{"StillnessCountsFromTheLastKey", typingOn(), 10.0, 0, 0,
                   {kType, waitFor(600ms), kType, waitFor(800ms)}, ps::kPlaying, 9.0},
        TypingCase{"PauseKeyDuringTheTypingPauseKeepsItPaused", typingOn(), 10.0, 0, 0,
                   {kType, waitFor(200ms), kPauseKey, waitFor(3000ms)}, ps::kPaused, 10.0},
        TypingCase{"ThenThePauseKeyContinuesWhereItStopped", typingOn(), 10.0, 0, 0,
                   {kType, waitFor(200ms), kPauseKey, waitFor(3000ms), kPauseKey}, ps::kPlaying, 10.0},
        TypingCase{"TypingWhileTheLearnerPausedLeavesItPaused", typingOn(), 10.0, 0, 0,
                   {kPauseKey, kType, waitFor(3000ms)}, ps::kPaused, 10.0},
        TypingCase{"TypingWhileStoppedLeavesItStopped", typingOn(), 10.0, 0, 0,
                   {kStopKey, kType, waitFor(3000ms)}, ps::kStopped, 0.0},
        TypingCase{"StoppedDuringTheTypingPauseStaysStopped", typingOn(), 10.0, 0, 0,
                   {kType, waitFor(200ms), kStopKey, waitFor(3000ms)}, ps::kStopped, 0.0},
        TypingCase{"OptionOffTypingChangesNothing", TypingOptions{}, 10.0, 0, 0, {kType, waitFor(200ms)},
                   ps::kPlaying, 10.2},
        TypingCase{"RewindStopsAtTheRegionStart", typingOn(), 10.0, 9.5f, 20.0f, {kType, waitFor(800ms)},
                   ps::kPlaying, 9.5},
        TypingCase{"RewindStopsAtTheItemStart", typingOn(), 0.4, 0, 0, {kType, waitFor(800ms)}, ps::kPlaying, 0.0},
        TypingCase{"RewindFromBeforeTheRegionGoesToTheRegion", typingOn(), 5.0, 8.0f, 12.0f,
                   {kType, waitFor(800ms), waitFor(20ms)}, ps::kPlaying, 8.0}),
    [](const testing::TestParamInfo<TypingCase>& info) { return std::string(info.param.name); });
// clang-format on

TEST(TypingPause, ANewItemEndsTheTypingPauseWithoutPausingIt) {
  // Typing at 10.0 and 200 ms of waiting puts the player in the typing pause before the item
  // changes.
  TypingOnFakeClock clock(typingOn());
  clock.playFrom(10.0);
  clock.type();
  clock.wait(200ms);
  // A new item ends the typing pause, which does not pause it. After 2000 ms, 100 ticks of 20 ms,
  // it stands at 2.0, so it played from its start through the whole wait.
  clock.player.setURL("file:///lesson2.mp3");
  clock.wait(2000ms);
  EXPECT_EQ(clock.playState(), ps::kPlaying);
  EXPECT_FALSE(clock.typing.holdingForTyping());
  EXPECT_NEAR(clock.position(), 2.0, 0.001);
}

// With the pause before each repeat, the engine holds the player two seconds at the region's start.
class TypingAndThePauseBeforeARepeat : public testing::Test {
 protected:
  void SetUp() override {
    // Turns on the engine's pause before each repeat in the fake view.
    clock.view.pauseOption = true;
    // Starts just short of the region's end, so the repeat comes within the next two ticks.
    clock.playFrom(11.95, 10.0f, 12.0f);
    clock.tick();  // the engine jumps back to the start
    clock.tick();  // and holds the player there
    ASSERT_EQ(clock.playState(), ps::kPaused);
  }
  TypingOnFakeClock clock{typingOn()};
};

TEST_F(TypingAndThePauseBeforeARepeat, TypingHoldsThePlayerPastTheEnginesPause) {
  // One second into the engine's pause, then a key every 0.5 s for 2.5 s: 3.5 s after the pause
  // began.
  clock.wait(1000ms);
  clock.type();
  for (int i = 0; i < 5; ++i) {
    clock.wait(500ms);
    clock.type();
  }
  // Three and a half seconds after the engine paused: its two seconds are long over.
  EXPECT_EQ(clock.playState(), ps::kPaused);
  // Still one 20 ms step past the region's start, where the engine held it.
  EXPECT_NEAR(clock.position(), 10.02, 0.001);
  // 800 ms of stillness after the last key ends the hold. The 1 s rewind from 10.02 is stopped at
  // 10.0.
  clock.wait(800ms);
  EXPECT_EQ(clock.playState(), ps::kPlaying);
  EXPECT_NEAR(clock.position(), 10.0, 0.001);  // the rewind stops at the region's start
}

// Ticks until the player plays again, the tick that plays it included.
int ticksUntilPlaying(TypingOnFakeClock& clock) {
  // Capped at 1000 ticks, so a player that never plays ends the loop instead of hanging the test.
  int ticks = 0;
  while (clock.playState() == ps::kPaused && ticks < 1000) {
    clock.tick();
    ++ticks;
  }
  return ticks;
}

TEST_F(TypingAndThePauseBeforeARepeat, ShortTypingLeavesTheEnginesPauseAsLongAsEver) {
  // A second clock set up the same way but never typed into, as the baseline.
  TypingOnFakeClock untyped{typingOn()};
  untyped.view.pauseOption = true;
  untyped.playFrom(11.95, 10.0f, 12.0f);
  untyped.tick();
  untyped.tick();
  const int engineAlone = ticksUntilPlaying(untyped);
  // The engine's two seconds are 100 ticks of 20 ms; more than 90 shows the whole hold was
  // measured.
  ASSERT_GT(engineAlone, 90);

  // A key at the start of the engine's pause. Its 0.8 s stillness ends well inside the engine's
  // two seconds, so the hold keeps its length.
  clock.type();
  EXPECT_EQ(ticksUntilPlaying(clock), engineAlone);
  // Playing resumes at 10.02, with no typing rewind, because the engine and not the typing pause
  // ended the hold.
  EXPECT_NEAR(clock.position(), 10.02, 0.001);
}

// The pause key, continuing a little earlier when that is asked for.
struct ResumeCase {
  const char* name;
  bool on;
  // In seconds.
  double amount;
  // The region's end is fixed at 60 by the test.
  float regionStart;
  double pausedAt;
  double expectedPosition;
};

class RewindOnResume : public testing::TestWithParam<ResumeCase> {};

TEST_P(RewindOnResume, ContinuesFrom) {
  const ResumeCase& c = GetParam();
  TypingOptions options;
  options.rewindOnResume = c.on;
  options.resumeRewind = c.amount;
  TypingOnFakeClock clock(options);
  clock.playFrom(c.pausedAt, c.regionStart, 60.0f);
  // The first press pauses and the second continues. Only the continue may rewind.
  clock.typing.pauseOrContinue();
  ASSERT_EQ(clock.playState(), ps::kPaused);
  EXPECT_NEAR(clock.position(), c.pausedAt, 0.001) << "pausing never moves the position";
  clock.typing.pauseOrContinue();
  EXPECT_EQ(clock.playState(), ps::kPlaying);
  EXPECT_NEAR(clock.position(), c.expectedPosition, 0.001);
}

// From 10.0: rewind off, or an amount of 0, keeps 10.0; 1 s gives 9.0 and 5 s gives 5.0. The
// region start 9.5 stops a 1 s rewind at 9.5. From 1.0, a 2 s rewind stops at the item start, 0.0.
// Paused at 5.0, before a region that starts at 8.0, only the item start bounds it, so 4.0.
INSTANTIATE_TEST_SUITE_P(
    PauseKey, RewindOnResume,
    testing::Values(ResumeCase{"Off", false, 1.0, 0, 10.0, 10.0}, ResumeCase{"OneSecond", true, 1.0, 0, 10.0, 9.0},
                    ResumeCase{"FiveSeconds", true, 5.0, 0, 10.0, 5.0}, ResumeCase{"Zero", true, 0, 0, 10.0, 10.0},
                    ResumeCase{"BoundedByTheRegionStart", true, 1.0, 9.5f, 10.0, 9.5},
                    ResumeCase{"BoundedByTheItemStart", true, 2.0, 0, 1.0, 0.0},
                    ResumeCase{"BeforeTheRegionOnlyTheItemStartBounds", true, 1.0, 8.0f, 5.0, 4.0}),
    [](const testing::TestParamInfo<ResumeCase>& info) { return std::string(info.param.name); });

// After a stop, the pause key starts from 0 whatever the rewind option says.
TEST(RewindOnResume, AStoppedPlayerStartsFromTheBeginningAsAlways) {
  TypingOptions options;
  options.rewindOnResume = true;
  TypingOnFakeClock clock(options);
  clock.playFrom(10.0);
  clock.player.stop();
  clock.typing.pauseOrContinue();
  EXPECT_EQ(clock.playState(), ps::kPlaying);
  EXPECT_NEAR(clock.position(), 0.0, 0.001);
}

}  // namespace
