// SPDX-License-Identifier: GPL-3.0-or-later
// The sentence list in the main window: hidden at first with the window laid out as without it,
// shown from the repeat menu beside a narrower dictation area, filled from the subtitle file beside
// the item with the texts hidden until revealed, and a chosen line played by the real player.
#include <chrono>
#include <string>
#include <vector>

#include "platform/components/textfile/SafeFile.h"
#include "platform/forms/ListControls.h"
#include "tests/app/ui/MainWindowFixture.h"
#include "tests/platform/components/player/TestMedia.h"
#include "tests/support/TempDir.h"

namespace {

using namespace std::chrono_literals;

class MainWindowSentenceList : public loopora_test::MainWindowTest {
 protected:
  forms::ListBox& list() { return form1().get<forms::ListBox>("lstSentences"); }
  forms::Control& rtb() { return form1().get<forms::Control>("rtb"); }
  const loopora::PracticeState& practice() { return form1().practice(); }
  double position() { return form1().Mp0().currentPosition().value_or(-1); }

  // An eight-second item with three subtitles beside it.
  void openSubtitledItem() {
    const auto tone = test_media::makeTone(media.path(), "wav", 8.0);
    ASSERT_FALSE(tone.empty());
    media.write("tone.srt",
                "1\r\n00:00:01,000 --> 00:00:02,500\r\nGood morning.\r\n\r\n"
                "2\r\n00:00:03,000 --> 00:00:04,200\r\nHow are you?\r\n\r\n"
                "3\r\n00:00:05,000 --> 00:00:07,000\r\nFine, thanks.\r\n");
    window->openMedia(tone.string());
    ASSERT_TRUE(test_media::waitForPlaying(form1().Mp0()));
    ASSERT_TRUE(runUntil([&] { return list().listCount() == 3; }, 5s));
  }

  test_support::TempDir media;
};

TEST_F(MainWindowSentenceList, HiddenAtFirstAndTheWindowLaidOutAsWithoutIt) {
  start();
  ASSERT_TRUE(form1().move({0, 0, 9000, 8000}));
  EXPECT_FALSE(list().visible());
  EXPECT_FALSE(menu("mnuSentenceList").checked());
  EXPECT_EQ(rtb().bounds(), (forms::Bounds{90, 750, 8680, 5200}));
}

TEST_F(MainWindowSentenceList, ShownTheDictationAreaIsNarrowerAndTheChoiceIsKept) {
  start();
  ASSERT_TRUE(form1().move({0, 0, 9000, 8000}));
  menu("mnuSentenceList").click();
  EXPECT_TRUE(list().visible());
  EXPECT_TRUE(menu("mnuSentenceList").checked());
  EXPECT_EQ(rtb().width(), 8680 - list().width() - 60);
  EXPECT_EQ(list().left(), 90 + rtb().width() + 60);
  EXPECT_EQ(safe_file::readAll((settingsFolder / "Sentences.set").string()), "list=1\n");
  // Shift+F8 hides it again, also while the dictation area has the focus.
  ASSERT_TRUE(form1().pressShortcut(*forms::Shortcut::parse("Shift+F8")));
  EXPECT_FALSE(list().visible());
  EXPECT_EQ(rtb().width(), 8680);
}

TEST_F(MainWindowSentenceList, ShownAtStartWhenItWasShownLastTime) {
  settingsFolder.write("Sentences.set", "snap=1\nlist=1\n");
  start();
  EXPECT_TRUE(list().visible());
  EXPECT_TRUE(menu("mnuSentenceList").checked());
  EXPECT_EQ(rtb().width() + list().width() + 60, form1().width() - 320);
  EXPECT_FALSE(std::filesystem::exists(settingsFile())) << "Settings.set is not the list's business";
}

TEST_F(MainWindowSentenceList, TheSubtitlesAreTheLinesTheirTextsRevealedOnRequest) {
  start();
  menu("mnuSentenceList").click();
  openSubtitledItem();
  EXPECT_EQ(list().items(), (std::vector<std::string>{"1\t00:01.0–00:02.5\t……", "2\t00:03.0–00:04.2\t……",
                                                      "3\t00:05.0–00:07.0\t……"}));
  // Ctrl+F9 in the second sentence reveals its text, and only its.
  ASSERT_TRUE(form1().Mp0().setCurrentPosition(3.2));
  ASSERT_TRUE(runUntil([&] { return list().listIndex() == 1; }, 2s));
  ASSERT_TRUE(form1().pressShortcut(*forms::Shortcut::parse("Ctrl+F9")));
  EXPECT_EQ(list().list(0), "1\t00:01.0–00:02.5\t……");
  EXPECT_EQ(list().list(1), "2\t00:03.0–00:04.2\tHow are you?");
  menu("mnuRevealAll").click();
  EXPECT_EQ(list().list(2), "3\t00:05.0–00:07.0\tFine, thanks.");
}

TEST_F(MainWindowSentenceList, AChosenLineIsTheRegionAndPlaysAndTheMarkFollowsPlayback) {
  start();
  menu("mnuSentenceList").click();
  openSubtitledItem();
  // The whole item loops: the mark moves on with the position.
  ASSERT_TRUE(form1().Mp0().setCurrentPosition(4.6));
  ASSERT_TRUE(runUntil([&] { return list().listIndex() == 1; }, 2s));
  ASSERT_TRUE(runUntil([&] { return list().listIndex() == 2; }, 3s)) << "at 5 s the third sentence begins";

  ASSERT_TRUE(list().choose(0));
  EXPECT_FLOAT_EQ(practice().repStart, 1.0f);
  EXPECT_FLOAT_EQ(practice().repEnd, 2.5f);
  runFor(300);
  EXPECT_EQ(form1().Mp0().playState(), components::play_state::kPlaying);
  EXPECT_GE(position(), 1.0 - 0.05);
  EXPECT_LE(position(), 2.5 + 0.1);
  EXPECT_EQ(list().listIndex(), 0) << "the line of the region stays marked";

  // The marked line chosen again starts it again from its start.
  runFor(600);
  ASSERT_TRUE(list().choose(0));
  EXPECT_NEAR(position(), 1.0, 0.06);
}

}  // namespace
