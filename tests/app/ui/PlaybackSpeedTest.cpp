// SPDX-License-Identifier: GPL-3.0-or-later
// Slower and faster playback: the steps and bounds, the per-file memory in real files, and the keys
// in the main window on the real player (no sound, no picture).
#include "app/ui/practice/PlaybackSpeed.h"

#include <gtest/gtest.h>

#include <chrono>

#include "platform/components/textfile/SafeFile.h"
#include "tests/app/ui/MainWindowFixture.h"
#include "tests/platform/components/player/TestMedia.h"
#include "tests/support/TempDir.h"

namespace {

using namespace std::chrono_literals;
using loopora::steppedSpeed;

// One table row: the speed to start from, the number of steps to take (negative means slower) and
// the speed expected.
struct StepCase {
  double from;
  int steps;
  double to;
};

class SpeedSteps : public testing::TestWithParam<StepCase> {};

TEST_P(SpeedSteps, LandOnTheGridWithinTheBounds) {
  EXPECT_NEAR(steppedSpeed(GetParam().from, GetParam().steps), GetParam().to, 1e-9);
}

// The rows show a 0.05 grid bounded by 0.5 and 2.0. For example, 1.0 taking -5 steps gives 1.0 -
// 5×0.05 = 0.75. Steps past a bound stop there: 0.55 taking -3 steps gives 0.5, and 1.95 taking +4
// gives 2.0. With zero steps, an off-grid 0.77 snaps to 0.75, and 9.0 and -1.0 clamp to 2.0 and
// 0.5.
INSTANTIATE_TEST_SUITE_P(Table, SpeedSteps,
                         testing::Values(StepCase{1.0, -1, 0.95}, StepCase{1.0, +1, 1.05}, StepCase{1.0, -5, 0.75},
                                         StepCase{0.5, -1, 0.5}, StepCase{0.55, -3, 0.5}, StepCase{2.0, +1, 2.0},
                                         StepCase{1.95, +4, 2.0}, StepCase{0.5, +30, 2.0},
                                         StepCase{0.77, 0, 0.75},  // off the grid: the nearest step
                                         StepCase{9.0, 0, 2.0}, StepCase{-1.0, 0, 0.5}));

// Twenty single steps up and back must land exactly on 2.0 and 1.0. The tight 1e-12 tolerance
// shows that repeated stepping does not build up rounding drift.
TEST(SpeedSteps, TwentyStepsUpAndDownComeBackExactly) {
  double speed = 1.0;
  for (int i = 0; i < 20; ++i) speed = steppedSpeed(speed, +1);
  EXPECT_NEAR(speed, 2.0, 1e-12);
  for (int i = 0; i < 20; ++i) speed = steppedSpeed(speed, -1);
  EXPECT_NEAR(speed, 1.0, 1e-12);
  EXPECT_EQ(loopora::speedText(0.75), "0.75×");
}

// The inner scope ends the first SpeedMemory before a second one reads the same file. This checks
// that speeds survive a fresh load.
TEST(SpeedMemory, RemembersEachFileAcrossRunsAndForgetsNormalSpeed) {
  test_support::TempDir folder;
  const auto file = folder / "Speeds.set";
  {
    loopora::SpeedMemory memory(file);
    EXPECT_DOUBLE_EQ(memory.speedOf("/m/a.mp3"), 1.0);
    EXPECT_TRUE(memory.remember("/m/a.mp3", 0.75));
    EXPECT_TRUE(memory.remember("/m/b b.mp3", 1.5));
    EXPECT_TRUE(memory.remember("/m/c.mp3", 0.6));
    // Setting c.mp3 back to 1.0 removes its entry. That is why the file ends with only two lines.
    EXPECT_TRUE(memory.remember("/m/c.mp3", 1.0));
  }
  loopora::SpeedMemory again(file);
  EXPECT_DOUBLE_EQ(again.speedOf("/m/a.mp3"), 0.75);
  EXPECT_DOUBLE_EQ(again.speedOf("/m/b b.mp3"), 1.5);
  EXPECT_DOUBLE_EQ(again.speedOf("/m/c.mp3"), 1.0);
  // Each line is the speed with two decimals (1.5 is written "1.50"), a tab, then the whole path,
  // spaces included.
  EXPECT_EQ(safe_file::readAll(file.string()), "0.75\t/m/a.mp3\n1.50\t/m/b b.mp3\n");
}

TEST(SpeedMemory, DamagedLinesAreSkippedAndSpeedsOutOfBoundsClamped) {
  test_support::TempDir folder;
  // The damaged lines are a non-number speed, a line with no path, an empty speed, an out-of-range
  // 9, "nan" and trailing text "1.2x". The last line has no final newline.
  folder.write("Speeds.set",
               "0.75\t/ok.mp3\nfast\t/bad.mp3\n0.8\n\t/none.mp3\n9\t/huge.mp3\nnan\t/nan.mp3\n1.2x\t/x.mp3");
  loopora::SpeedMemory memory(folder / "Speeds.set");
  EXPECT_DOUBLE_EQ(memory.speedOf("/ok.mp3"), 0.75);
  EXPECT_DOUBLE_EQ(memory.speedOf("/bad.mp3"), 1.0);
  EXPECT_DOUBLE_EQ(memory.speedOf("/none.mp3"), 1.0);
  // An out-of-range speed is clamped to 2.0 rather than dropped, while "nan" and "1.2x" count as
  // damage and read as 1.0.
  EXPECT_DOUBLE_EQ(memory.speedOf("/huge.mp3"), 2.0);
  EXPECT_DOUBLE_EQ(memory.speedOf("/nan.mp3"), 1.0);
  EXPECT_DOUBLE_EQ(memory.speedOf("/x.mp3"), 1.0);
}

// Writing kRemembered + 3 entries pushes out the three oldest, /m/0 to /m/2. Entries from /m/3
// onward survive a reload.
TEST(SpeedMemory, KeepsTheFilesChangedLast) {
  test_support::TempDir folder;
  loopora::SpeedMemory memory(folder / "Speeds.set");
  const std::size_t total = loopora::SpeedMemory::kRemembered + 3;
  for (std::size_t i = 0; i < total; ++i) memory.remember("/m/" + std::to_string(i), 0.75);
  loopora::SpeedMemory again(folder / "Speeds.set");
  EXPECT_DOUBLE_EQ(again.speedOf("/m/0"), 1.0);
  EXPECT_DOUBLE_EQ(again.speedOf("/m/2"), 1.0);
  EXPECT_DOUBLE_EQ(again.speedOf("/m/3"), 0.75);
  EXPECT_DOUBLE_EQ(again.speedOf("/m/" + std::to_string(total - 1)), 0.75);
}

class MainWindowSpeed : public loopora_test::MainWindowTest {
 protected:
  // Dereferences the parse result, so the text must be a shortcut that parses.
  forms::Shortcut key(const char* text) { return *forms::Shortcut::parse(text); }
  test_support::TempDir media;
};

TEST_F(MainWindowSpeed, KeysChangeThePlayersSpeedShowItAndKeepItForTheFile) {
  start();
  const auto tone = test_media::makeTone(media.path(), "wav", 20.0);
  const auto other = test_media::makeTone(media.path(), "mp3", 20.0);
  ASSERT_FALSE(tone.empty());
  ASSERT_FALSE(other.empty());
  window->openMedia(tone.string());
  ASSERT_TRUE(test_media::waitForPlaying(form1().Mp0()));
  runFor(100);
  // At normal speed the speed label is hidden.
  EXPECT_FALSE(form1().get<forms::Label>("lblSpeed").visible());

  // Shift+F9 five times: 0.75×, heard as such, shown beside the time labels.
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(form1().pressShortcut(key("Shift+F9")));
  // Five presses of Shift+F9 step 1.0 down by 0.05 each time, giving 0.75.
  EXPECT_NEAR(form1().Mp0().speed(), 0.75, 1e-9);
  EXPECT_TRUE(form1().get<forms::Label>("lblSpeed").visible());
  EXPECT_EQ(caption("lblSpeed"), "0.75×");
  const auto& speedLabel = form1().get<forms::Label>("lblSpeed");
  // The label sits on the same row as cmd2, and its right edge stays inside the form.
  EXPECT_EQ(speedLabel.top(), form1().get<forms::Label>("cmd2").top());
  EXPECT_LE(speedLabel.left() + speedLabel.width(), form1().scaleWidth()) << "cut off at the window's edge";
  // Gives the new speed time to take effect before the rate is measured.
  runFor(200);
  const double from = form1().Mp0().currentPosition().value_or(-1);
  const auto start = std::chrono::steady_clock::now();
  runFor(1500);
  // The rate is the position advance divided by wall time. At 0.75× over about 1.5 s, the position
  // should move about 1.125 s.
  const double rate = (form1().Mp0().currentPosition().value_or(-1) - from) /
                      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_NEAR(rate, 0.75, 0.15);

  // Another file plays at its own speed, and the first gets its speed back.
  window->openMedia(other.string());
  ASSERT_TRUE(test_media::waitForPlaying(form1().Mp0()));
  runFor(100);
  // The mp3 has no remembered speed, so it plays at 1.0 with the label hidden.
  EXPECT_NEAR(form1().Mp0().speed(), 1.0, 1e-9);
  EXPECT_FALSE(form1().get<forms::Label>("lblSpeed").visible());
  window->openMedia(tone.string());
  ASSERT_TRUE(test_media::waitForPlaying(form1().Mp0()));
  runFor(100);
  // Reopening the wav brings back its remembered 0.75.
  EXPECT_NEAR(form1().Mp0().speed(), 0.75, 1e-9);

  // Shift+F11 is normal speed again, and the file forgets its speed.
  ASSERT_TRUE(form1().pressShortcut(key("Shift+F11")));
  EXPECT_NEAR(form1().Mp0().speed(), 1.0, 1e-9);
  // Returning to 1.0 drops the only entry, which leaves Speeds.set empty.
  EXPECT_EQ(safe_file::readAll((settingsFolder / "Speeds.set").string()), "");
  // Settings.set is not touched by any of it.
  EXPECT_FALSE(std::filesystem::exists(settingsFile()));
}

}  // namespace
