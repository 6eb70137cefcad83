// SPDX-License-Identifier: GPL-3.0-or-later
// The sentence list beside the dictation area, on the form's own model: its lines, texts hidden until
// revealed, the line of the sentence the learner is on as the position moves, a chosen line, and the
// options kept in their file.
#include "app/ui/sentences/SentenceList.h"

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/components/textfile/SafeFile.h"
#include "platform/forms/Form.h"
#include "platform/forms/ListControls.h"
#include "platform/forms/MenuItem.h"
#include "tests/support/TempDir.h"

namespace {

using subtitles::Sentence;

TEST(SentenceListLine, NumberTimeAndTextOrDots) {
  const double open = subtitles::kUntilItemEnd;
  struct Case {
    size_t index;
    Sentence sentence;
    double mediaLength;
    loopora::TextShown shown;
    std::string line;
  };
  const Case cases[] = {
      {11, {62.34, 65.8, "Where is the station?"}, 0, loopora::TextShown::Revealed,
       "12\t01:02.3–01:05.8\tWhere is the station?"},
      {11, {62.34, 65.8, "Where is the station?"}, 0, loopora::TextShown::Hidden, "12\t01:02.3–01:05.8\t……"},
      {0, {0, 1.25, ""}, 0, loopora::TextShown::Hidden, "1\t00:00.0–00:01.3"},
      {0, {0, 1.25, ""}, 0, loopora::TextShown::Revealed, "1\t00:00.0–00:01.3"},
      // Two lines of a subtitle make one line of the list.
      {2, {5, 7, "Two\nlines"}, 0, loopora::TextShown::Revealed, "3\t00:05.0–00:07.0\tTwo lines"},
      // The last line of lyrics runs to the item's end, once its length is known.
      {4, {70, open, "la"}, 0, loopora::TextShown::Revealed, "5\t01:10.0–\tla"},
      {4, {70, open, "la"}, 95.04f, loopora::TextShown::Revealed, "5\t01:10.0–01:35.0\tla"},
      // An hour and more stays in minutes, as the labels do.
      {99, {3725.06, 3727.99, ""}, 0, loopora::TextShown::Hidden, "100\t62:05.1–62:08.0"},
  };
  for (const Case& c : cases) EXPECT_EQ(loopora::sentenceLine(c.index, c.sentence, c.mediaLength, c.shown), c.line);
}

// Three subtitles with texts and a gap before the second.
const std::vector<Sentence> kSubtitles = {
    {1.0, 2.5, "Good morning."}, {3.0, 4.2, "How are you?"}, {4.2, 6.0, "Fine, thanks."}};

struct ListForm {
  test_support::TempDir folder;
  forms::Form form{"Form1"};
  forms::ListBox& list = form.add<forms::ListBox>("lstSentences");
  forms::MenuItem& repeat = form.add<forms::MenuItem>("mnuRepeat");
  forms::MenuItem& show = form.add<forms::MenuItem>("mnuSentenceList", {}, &repeat);
  forms::MenuItem& revealCurrent = form.add<forms::MenuItem>("mnuRevealSentence", {}, &repeat);
  forms::MenuItem& revealAll = form.add<forms::MenuItem>("mnuRevealAll", {}, &repeat);
  int layouts = 0;
  std::vector<size_t> practised;
  std::optional<loopora::SentenceList> sentences;
  loopora::PracticeState state;

  std::filesystem::path options() const { return folder / "Sentences.set"; }
  void start() {
    list.setVisible(false);
    form.show();
    sentences.emplace(list, options(), [this] { ++layouts; });
    sentences->connect({show, revealCurrent, revealAll}, [this](size_t i) { practised.push_back(i); });
  }
  void at(double position) { sentences->follow(kSubtitles, state, position); }
};

TEST(SentenceList, HiddenByDefaultAndShownFromTheMenuWhichIsRemembered) {
  ListForm ui;
  ui.start();
  EXPECT_FALSE(ui.list.visible());
  EXPECT_FALSE(ui.show.checked());
  EXPECT_FALSE(std::filesystem::exists(ui.options()));

  ui.show.click();
  EXPECT_TRUE(ui.list.visible());
  EXPECT_TRUE(ui.show.checked());
  EXPECT_EQ(ui.layouts, 1) << "the window is laid out again with the list";
  EXPECT_EQ(safe_file::readAll(ui.options().string()), "list=1\n");

  // The next run shows it from the start.
  ListForm next;
  std::filesystem::copy_file(ui.options(), next.options());
  next.start();
  EXPECT_TRUE(next.list.visible());
  EXPECT_TRUE(next.show.checked());

  next.show.click();
  EXPECT_FALSE(next.list.visible());
  EXPECT_EQ(safe_file::readAll(next.options().string()), "list=0\n");
}

TEST(SentenceList, LinesAreTheSentencesWithTheirTextsHiddenUntilRevealed) {
  ListForm ui;
  ui.start();
  EXPECT_FALSE(ui.revealCurrent.enabled()) << "nothing to reveal before there are texts";
  ui.at(0);
  EXPECT_EQ(ui.list.items(), (std::vector<std::string>{"1\t00:01.0–00:02.5\t……", "2\t00:03.0–00:04.2\t……",
                                                       "3\t00:04.2–00:06.0\t……"}));
  EXPECT_TRUE(ui.revealCurrent.enabled());

  // Before the first sentence there is none to reveal.
  ui.revealCurrent.click();
  EXPECT_EQ(ui.list.list(0), "1\t00:01.0–00:02.5\t……");

  // In the second sentence, its text shows, and the list with it.
  ui.at(3.5);
  ui.revealCurrent.click();
  EXPECT_TRUE(ui.list.visible());
  EXPECT_EQ(ui.list.items(), (std::vector<std::string>{"1\t00:01.0–00:02.5\t……", "2\t00:03.0–00:04.2\tHow are you?",
                                                       "3\t00:04.2–00:06.0\t……"}));
  EXPECT_EQ(ui.list.listIndex(), 1) << "revealing keeps the mark";

  ui.revealAll.click();
  EXPECT_TRUE(ui.revealAll.checked());
  EXPECT_EQ(ui.list.list(0), "1\t00:01.0–00:02.5\tGood morning.");
  EXPECT_EQ(ui.list.list(2), "3\t00:04.2–00:06.0\tFine, thanks.");
  EXPECT_EQ(safe_file::readAll(ui.options().string()), "list=1\nreveal_all=1\n");

  // Back to hiding: what was revealed one by one stays revealed.
  ui.revealAll.click();
  EXPECT_EQ(ui.list.list(0), "1\t00:01.0–00:02.5\t……");
  EXPECT_EQ(ui.list.list(1), "2\t00:03.0–00:04.2\tHow are you?");

  // Another item's sentences start hidden again.
  ui.sentences->follow({{0.5, 1.0, "Other."}, {2.0, 3.0, "Item."}}, ui.state, 0.0);
  EXPECT_EQ(ui.list.items(), (std::vector<std::string>{"1\t00:00.5–00:01.0\t……", "2\t00:02.0–00:03.0\t……"}));
}

TEST(SentenceList, SentencesFoundLaterFillTheListWithoutTexts) {
  ListForm ui;
  ui.start();
  ui.sentences->follow({}, ui.state, 1.0);
  EXPECT_EQ(ui.list.listCount(), 0);
  EXPECT_EQ(ui.list.listIndex(), -1);
  // Found in the item's pauses a while later.
  ui.sentences->follow({{0.2, 1.4, ""}, {2.0, 3.1, ""}}, ui.state, 2.5);
  EXPECT_EQ(ui.list.items(), (std::vector<std::string>{"1\t00:00.2–00:01.4", "2\t00:02.0–00:03.1"}));
  EXPECT_EQ(ui.list.listIndex(), 1);
  EXPECT_FALSE(ui.revealCurrent.enabled());
  EXPECT_FALSE(ui.revealAll.enabled());
}

TEST(SentenceList, TheMarkFollowsThePositionOrTheSentenceThatIsTheRegion) {
  // Many sentences, so that keeping the mark in view scrolls.
  std::vector<Sentence> many;
  for (int i = 0; i < 40; ++i) many.push_back({i * 2.0, i * 2.0 + 1.5, ""});
  ListForm ui;
  ui.start();
  struct Case {
    double position;
    float repStart;
    float repEnd;
    int line;
    int top;
  };
  const Case cases[] = {
      {-1, 0, 0, -1, 0},      // before the first
      {0.0, 0, 0, 0, 0},      // at the first's start
      {1.7, 0, 0, 0, 0},      // in the gap after the first: still on it
      {2.0, 0, 0, 1, 0},
      {21.0, 0, 0, 10, 8},    // two lines above it stay in view
      {79.9, 0, 0, 39, 37},
      {5.0, 0, 0, 2, 0},      // back near the start
      // The region is sentence 31: that line, wherever the position is (a repeat gap, say).
      {5.0, 60.0f, 61.5f, 30, 28},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.position);
    ui.state.repStart = c.repStart;
    ui.state.repEnd = c.repEnd;
    ui.sentences->follow(many, ui.state, c.position);
    EXPECT_EQ(ui.list.listIndex(), c.line);
    EXPECT_EQ(ui.list.topIndex(), c.top);
  }
  EXPECT_TRUE(ui.practised.empty()) << "marking a line practises nothing";
}

TEST(SentenceList, ChoosingALinePractisesItsSentenceEvenTheMarkedOne) {
  ListForm ui;
  ui.start();
  ui.show.click();
  ui.at(3.5);
  ASSERT_EQ(ui.list.listIndex(), 1);
  EXPECT_TRUE(ui.list.choose(2));
  EXPECT_TRUE(ui.list.choose(1));
  EXPECT_EQ(ui.practised, (std::vector<size_t>{2, 1}));
}

TEST(SentenceList, AnOptionsFileThatCannotBeWrittenLosesOnlyTheOption) {
  ListForm ui;
  std::filesystem::create_directory(ui.options());  // a folder where the file should be
  ui.start();
  ui.show.click();
  EXPECT_TRUE(ui.list.visible());
  EXPECT_TRUE(ui.show.checked());
}

}  // namespace
