// SPDX-License-Identifier: GPL-3.0-or-later
// A folder play list played in turn on Form1 with the real player (no sound, no picture): Timer1,
// driven by the headless display's clock, moves the list on when an item has played to its end.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <thread>

#include "platform/forms/ListControls.h"
#include "tests/app/ui/MainWindowFixture.h"
#include "tests/platform/components/player/TestMedia.h"
#include "tests/support/TempDir.h"

namespace {

using namespace std::chrono_literals;
namespace ps = components::play_state;

// The constructor calls start(), so each test begins with the main window running.
class RealPlayerPlayList : public loopora_test::MainWindowTest {
 protected:
  RealPlayerPlayList() { start(); }

  // Short tones named as the play list shows them.
  void makeItems(const std::vector<std::string>& names, double seconds = 1.0) {
    // makeTone picks its own file name, so each tone is renamed to the name the play list should
    // show.
    for (const auto& name : names) {
      const auto tone = test_media::makeTone(media_.path(), "wav", seconds);
      ASSERT_FALSE(tone.empty());
      std::filesystem::rename(tone, media_ / name);
    }
  }

  std::string urlOf(const std::string& name) { return "file://" + (media_ / name).string(); }

  test_support::TempDir media_;
};

// O2 selects playing the list in turn. Choosing index 0 starts a.wav, a 1 s tone, so a 5 s limit
// leaves room for the move to b.wav.
TEST_F(RealPlayerPlayList, PlayedInTurnTheListMovesOnByItselfAndStartsOverAfterTheLast) {
  makeItems({"a.wav", "b.wav"});
  folders.answerFolder(media_.path().string());
  form1().get<forms::MenuItem>("mnuOpenDir").click();
  auto& list = form1().get<forms::ComboBox>("Combo1");
  ASSERT_EQ(list.items(), (std::vector<std::string>{"a.wav", "b.wav"}));
  ASSERT_TRUE(form1().get<forms::OptionButton>("O2").click());
  ASSERT_TRUE(list.choose(0));
  ASSERT_EQ(form1().Mp0().URL(), urlOf("a.wav"));

  EXPECT_TRUE(runUntil([&] { return form1().Mp0().URL() == urlOf("b.wav"); }, 5s))
      << "the list stayed on a.wav, at " << form1().Mp0().currentPosition().value_or(-1);
  EXPECT_EQ(list.listIndex(), 1);
  // Waiting until b.wav is actually playing keeps the next wait from passing on a.wav before the
  // list has moved on.
  EXPECT_TRUE(runUntil([&] { return form1().Mp0().playState() == ps::kPlaying; }, 3s));
  EXPECT_TRUE(runUntil([&] { return form1().Mp0().URL() == urlOf("a.wav"); }, 5s)) << "after the last, the first";
  EXPECT_EQ(list.listIndex(), 0);
}

// The two items differ in length, 1.0 s and 1.6 s, so stale values from a.wav would show up in the
// region and the labels.
TEST_F(RealPlayerPlayList, EachItemPlayedInTurnShowsItsOwnLengthInTheRegion) {
  makeItems({"a.wav"}, 1.0);
  makeItems({"b.wav"}, 1.6);
  folders.answerFolder(media_.path().string());
  form1().get<forms::MenuItem>("mnuOpenDir").click();
  auto& list = form1().get<forms::ComboBox>("Combo1");
  ASSERT_TRUE(form1().get<forms::OptionButton>("O2").click());
  ASSERT_TRUE(list.choose(0));
  ASSERT_TRUE(runUntil([&] { return form1().Mp0().URL() == urlOf("b.wav"); }, 5s));
  // Ticks enough for the labels to follow the new item.
  ASSERT_TRUE(runUntil([&] { return form1().practice().repEnd > 0 && caption("cmd2") != "总时间: 00:01.000"; }, 3s));
  runFor(100);
  EXPECT_NEAR(form1().practice().repEnd, 1.6, 0.01) << "not the previous item's 1.0 s";
  EXPECT_EQ(caption("lblSE"), "复读区间: 00:00.000-00:01.600");
  EXPECT_EQ(caption("cmd2"), "总时间: 00:01.600");
}

// O1 repeats the chosen item instead of moving through the list.
TEST_F(RealPlayerPlayList, ASingleFileLoopsInsteadOfMovingOn) {
  makeItems({"a.wav", "b.wav"});
  folders.answerFolder(media_.path().string());
  form1().get<forms::MenuItem>("mnuOpenDir").click();
  ASSERT_TRUE(form1().get<forms::ComboBox>("Combo1").choose(0));
  ASSERT_TRUE(form1().get<forms::OptionButton>("O1").click());

  // A wrap is counted when the position falls more than 0.3 s below the highest position seen. The
  // 4 s window covers several rounds of the 1 s tone.
  double highest = 0;
  bool wrapped = false;
  runUntil([&] {
    const double now = form1().Mp0().currentPosition().value_or(0);
    wrapped = wrapped || now < highest - 0.3;
    highest = std::max(highest, now);
    return wrapped;
  }, 4s);
  EXPECT_TRUE(wrapped) << "the item did not start over";
  EXPECT_EQ(form1().Mp0().URL(), urlOf("a.wav"));
  EXPECT_EQ(form1().Mp0().playState(), ps::kPlaying);
}

}  // namespace
