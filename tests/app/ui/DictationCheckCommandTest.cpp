// SPDX-License-Identifier: GPL-3.0-or-later
// Checking the dictation: which text it is checked against (real files beside the media), and the
// command in the main window, which shows the result and leaves the learner's text as it was.
#include <gtest/gtest.h>

#include "app/core/sentences/TranscriptSource.h"
#include "tests/app/ui/MainWindowFixture.h"
#include "tests/platform/components/player/TestMedia.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/QtImage.h"
#include "tests/support/TempDir.h"

#include <QTest>
#include <QWidget>

namespace {

using loopora::PracticeState;
using loopora::TranscriptOrigin;

// Three cues of two seconds each cover 0 to 6 s. The third line is not Latin script, so the
// AllLines rows show such lines are kept as they are, each ending in a line feed.
constexpr const char* kSubtitles =
    "1\n00:00:00,000 --> 00:00:02,000\nGood morning, everyone.\n\n"
    "2\n00:00:02,000 --> 00:00:04,000\nToday we talk about rivers.\n\n"
    "3\n00:00:04,000 --> 00:00:06,000\n我们今天讲河流。\n";

// One row of the table: which files sit beside the media, the practice region, and what lookup
// must give. An empty origin means no transcript is expected, and the text is then never compared.
struct SourceCase {
  const char* name;
  bool subtitles, transcriptFile;
  PracticeState region;
  std::optional<TranscriptOrigin> origin;
  std::string text;
};

class TranscriptSources : public testing::TestWithParam<SourceCase> {};

// The media file holds no real audio, yet transcripts are still found, so only its path and the
// files named after it decide the result.
TEST_P(TranscriptSources, PickTheTextToCheckAgainst) {
  const auto& c = GetParam();
  test_support::TempDir folder;
  const auto media = folder.write("lesson.mp3", "not read");
  if (c.subtitles) folder.write("lesson.srt", kSubtitles);
  if (c.transcriptFile) folder.write("lesson.transcript.txt", "The whole transcript.\n");
  const auto transcript = loopora::transcriptFor(media, c.region);
  // Presence is compared first. The early return then keeps the NothingBesideTheMedia row from
  // dereferencing its empty origin.
  ASSERT_EQ(transcript.has_value(), c.origin.has_value());
  if (!transcript) return;
  EXPECT_EQ(transcript->origin, *c.origin);
  EXPECT_EQ(transcript->text, c.text);
}

// kWholeItem spans 0 to 6 s, the full mediaLength. In kSecondLine, 1.9 to 4.1 s holds cue 2 (2 to
// 4 s) whole, while cues 1 and 3 each overlap it by only 0.1 s, and the expected text holds cue 2
// alone.
const PracticeState kWholeItem{.repStart = 0, .repEnd = 6, .mediaLength = 6};
const PracticeState kSecondLine{.repStart = 1.9f, .repEnd = 4.1f, .mediaLength = 6};

// The rows fix the order of preference. Lines in a partial region come before the transcript file,
// and the file wins for the whole item or when there are no subtitles. All lines are used without
// a file, or when no region is set. Each row's name becomes the test's suffix.
INSTANTIATE_TEST_SUITE_P(
    Table, TranscriptSources,
    testing::Values(SourceCase{"RegionLinesFirst", true, true, kSecondLine, TranscriptOrigin::RegionLines,
                               "Today we talk about rivers.\n"},
                    SourceCase{"TranscriptFileForTheWholeItem", true, true, kWholeItem,
                               TranscriptOrigin::TranscriptFile, "The whole transcript.\n"},
                    SourceCase{"TranscriptFileWithoutSubtitles", false, true, kSecondLine,
                               TranscriptOrigin::TranscriptFile, "The whole transcript.\n"},
                    SourceCase{"AllLinesWithoutATranscriptFile", true, false, kWholeItem, TranscriptOrigin::AllLines,
                               "Good morning, everyone.\nToday we talk about rivers.\n我们今天讲河流。\n"},
                    SourceCase{"NoRegionSetYet", true, false, PracticeState{}, TranscriptOrigin::AllLines,
                               "Good morning, everyone.\nToday we talk about rivers.\n我们今天讲河流。\n"},
                    SourceCase{"NothingBesideTheMedia", false, false, kSecondLine, std::nullopt, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// A file of only blanks and line ends counts as no transcript. transcriptFileOf replaces only the
// last extension, so "/a/b.c.mp3" keeps its inner dot and becomes "/a/b.c.transcript.txt".
TEST(TranscriptSources, AnEmptyTranscriptFileIsNoTranscript) {
  test_support::TempDir folder;
  const auto media = folder.write("talk.wav", "");
  folder.write("talk.transcript.txt", " \n\n");
  EXPECT_FALSE(loopora::transcriptFor(media, kWholeItem));
  EXPECT_EQ(loopora::transcriptFileOf("/a/b.c.mp3"), "/a/b.c.transcript.txt");
}

class MainWindowCheck : public loopora_test::MainWindowTest {
 protected:
  // The text must parse as a shortcut, because the parse result is dereferenced without a check.
  forms::Shortcut key(const char* text) { return *forms::Shortcut::parse(text); }
  test_support::TempDir media;
};

// An empty path from makeTone means the tone could not be made, so the test stops there rather
// than opening nothing.
TEST_F(MainWindowCheck, F12ShowsTheMarkedResultAndLeavesTheDictationAlone) {
  start();
  const auto tone = test_media::makeTone(media.path(), "wav", 6.0);
  ASSERT_FALSE(tone.empty());
  // The transcript must share the tone's stem in the same folder, or the check finds no text to
  // compare against.
  media.write("tone.transcript.txt", "I want to go home, she said.");
  window->openMedia(tone.string());
  ASSERT_TRUE(test_media::waitForPlaying(form1().Mp0()));
  runFor(60);
  const std::string written = "i want to go hone she";
  form1().rtb().setText(written);

  ASSERT_TRUE(form1().pressShortcut(key("F12")));
  ASSERT_TRUE(window->checkWindow().visible());
  const std::string shown = window->checkWindow().shownText();
  // The transcript has seven words and the learner wrote i, want, to, go and she correctly, so 5 /
  // 7 = 0.714 is shown as 71.
  EXPECT_NE(shown.find("得分: 71"), std::string::npos) << shown;  // 5 of 7 places
  EXPECT_NE(shown.find("hone(home)"), std::string::npos) << shown;
  EXPECT_NE(shown.find("[said]"), std::string::npos) << shown;
  // The check must neither rewrite the learner's box nor raise any message box.
  EXPECT_EQ(form1().rtb().text(), written);
  EXPECT_TRUE(messages.requests().empty());
  // The marks as the learner sees them: colours, strikes and underlines.
  EXPECT_TRUE(test_support::matchesGolden(test_support::imageOf(window->checkWindow().window()->grab().toImage()),
                                          "app/dictation-check"));
}

// The media here is not real audio and playback is never awaited, so the check command works from
// the transcript file alone.
TEST_F(MainWindowCheck, EscClosesTheCheckWindow) {
  start();
  const auto lesson = media.write("lesson.mp3", "");
  media.write("lesson.transcript.txt", "I want to go home.");
  window->openMedia(lesson.string());
  form1().rtb().setText("i want to go");
  window->checkDictation();
  ASSERT_TRUE(window->checkWindow().visible());
  QWidget* shown = window->checkWindow().window();
  // The window must be active first, or the key click may not reach it.
  ASSERT_TRUE(QTest::qWaitForWindowActive(shown));
  // As the key reaches the focused text in the window.
  QTest::keyClick(shown->focusWidget() ? shown->focusWidget() : shown, Qt::Key_Escape);
  EXPECT_FALSE(window->checkWindow().visible());
}

// Neither subtitles nor a transcript file sit beside the tone. The menu command must then raise
// exactly one message that names the expected file ending, and leave the check window hidden.
TEST_F(MainWindowCheck, WithoutATranscriptTheLearnerIsToldWhereToPutOne) {
  start();
  const auto tone = test_media::makeTone(media.path(), "wav", 2.0);
  ASSERT_FALSE(tone.empty());
  window->openMedia(tone.string());
  ASSERT_TRUE(test_media::waitForPlaying(form1().Mp0()));
  menu("mnuCheckDictation").click();
  ASSERT_EQ(messages.requests().size(), 1u);
  EXPECT_EQ(messages.requests()[0].title, "Loopora");
  EXPECT_NE(messages.requests()[0].text.find(".transcript.txt"), std::string::npos);
  EXPECT_FALSE(window->checkWindow().visible());
}

}  // namespace
