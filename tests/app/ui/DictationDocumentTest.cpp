// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/dictation/DictationDocument.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include <QTest>
#include <QTextEdit>

#include "platform/components/textfile/SafeFile.h"

#include "tests/app/ui/DictationTestFixture.h"
#include "tests/support/FileSizeLimit.h"

namespace {

using components::DialogKind;
using components::MessageResult;
using loopora::AskSaveForm;
using loopora::Ls;
using loopora::SaveAnswer;
using loopora_test::DictationTest;

// ---- Ls ----

struct LsCase {
  // An input path and what Ls must return for it.
  const char* fn;
  const char* expected;
};

class LsTest : public testing::TestWithParam<LsCase> {};

// Ls cuts at the last dot anywhere in the string, even inside a folder name. "/home/v1.2/notes"
// becomes "/home/v1", a string with no dot is kept whole, and "" stays "".
TEST_P(LsTest, CutsAtTheLastDot) { EXPECT_EQ(Ls(GetParam().fn), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(Paths, LsTest,
                         testing::Values(LsCase{"C:\\Listen\\lesson1.mp3", "C:\\Listen\\lesson1"},
                                         LsCase{"/home/learner/lesson1.mp3", "/home/learner/lesson1"},
                                         LsCase{"", ""},
                                         LsCase{"notes", "notes"},
                                         LsCase{"/home/v1.2/notes", "/home/v1"},
                                         LsCase{"archive.tar.gz", "archive.tar"},
                                         LsCase{"file:///m/a.b/c.wav", "file:///m/a.b/c"}));

// ---- The state table ----

struct Start {
  // The state set before the event. rtbText goes to the learner's box; rtb2Text goes to the box
  // that the table's loads and saves make equal to it.
  const char* rtbText;
  const char* rtb2Text;
  bool hasDictPath;
  // An empty name means no path, and it is set as "" rather than as the folder.
  const char* dictPath;  // a name inside the test's folder, or ""
};

struct Expected {
  const char* rtbText;
  const char* rtb2Text;
  bool hasDictPath;
  const char* dictPath;
};

struct StateCase {
  const char* name;
  Start start;
  // The event runs after setup and may check its own results, such as files written or the
  // prompt's answer.
  std::function<void(DictationTest&)> event;
  Expected expected;
};

class DictationStateTableTest : public DictationTest, public testing::WithParamInterface<StateCase> {};

TEST_P(DictationStateTableTest, EventLeavesTheDocumentAsTheTableSays) {
  DictationTest& t = *this;
  const auto& c = GetParam();
  // The second box is filled before the first, and the media is loaded last, after the path fields
  // are set.
  t.rtb2.setText(c.start.rtb2Text);
  t.rtb.setText(c.start.rtbText);
  t.document.setHasDictPath(c.start.hasDictPath);
  // The first character is tested, so only a non-empty name is joined to the test's folder.
  t.document.setDictPath(*c.start.dictPath ? t.path(c.start.dictPath) : "");
  t.loadMedia("lesson1.mp3");
  c.event(t);
  EXPECT_EQ(t.rtb.text(), c.expected.rtbText);
  EXPECT_EQ(t.rtb2.text(), c.expected.rtb2Text);
  EXPECT_EQ(t.document.hasDictPath(), c.expected.hasDictPath);
  EXPECT_EQ(t.document.dictPath(), *c.expected.dictPath ? t.path(c.expected.dictPath) : "");
}

INSTANTIATE_TEST_SUITE_P(
    Events, DictationStateTableTest,
    testing::Values(
        StateCase{"StartUp", {"", "", false, ""}, [](DictationTest&) {}, {"", "", false, ""}},
        StateCase{"TextLoadCommand",
                  {"typed", "typed", false, ""},
                  [](DictationTest& t) {
                    // The text-load command reads the file back with its closing CRLF, and the
                    // expected text drops it.
                    t.dir.write("notes.txt", "from the file\r\n");
                    t.Cd.answerFile(t.path("notes.txt"));
                    // A load sets the path to the loaded file and marks it as present, whatever
                    // the start row held.
                    t.document.mnuLoadTxt_Click();
                  },
                  // The line end that closes the file is the writer's, not part of the text.
                  {"from the file", "from the file", true, "notes.txt"}},
        StateCase{"SaveCommand",
                  {"typed more", "typed", true, "lesson1.txt"},
                  [](DictationTest& t) { t.document.mnuSave_Click(); },
                  {"typed more", "typed more", true, "lesson1.txt"}},
        StateCase{"SaveAsCommand",
                  {"typed more", "typed", false, "old.txt"},
                  [](DictationTest& t) {
                    // Save As on a row whose path flag is off still replaces old.txt with the
                    // chosen file and turns the flag on.
                    t.Cd.answerFile(t.path("chosen.rtf"));
                    t.document.mnuSaveAs_Click();
                  },
                  {"typed more", "typed more", true, "chosen.rtf"}},
        StateCase{"AskSaveAnsweredYesWithAFile",
                  {"typed more", "typed", true, "lesson1.txt"},
                  [](DictationTest& t) {
                    // With a path already set, a Yes at the prompt writes the file at once. The
                    // second box keeps "typed", so unlike the save command this does not refresh
                    // it.
                    t.messages.answer(MessageResult::Yes);
                    EXPECT_EQ(t.document.AskSave(AskSaveForm::Plain), SaveAnswer::Yes);
                    EXPECT_EQ(t.file("lesson1.txt"), "typed more\r\n");
                  },
                  {"typed more", "typed", true, "lesson1.txt"}},
        StateCase{"AskSaveAnsweredYesThroughTheDialog",
                  {"typed more", "typed", false, ""},
                  [](DictationTest& t) {
                    // Without a path, Yes opens the save dialog and writes the picked file, yet
                    // the document's path fields stay unset.
                    t.messages.answer(MessageResult::Yes);
                    t.Cd.answerFile(t.path("picked.txt"));
                    EXPECT_EQ(t.document.AskSave(AskSaveForm::Media), SaveAnswer::Yes);
                    EXPECT_EQ(t.file("picked.txt"), "typed more\r\n");
                  },
                  {"typed more", "typed", false, ""}},
        StateCase{"MediaLoadWithAFileLoadsBothBoxes",
                  {"typed", "", false, ""},
                  [](DictationTest& t) { t.document.loadBoth(t.dir.write("lesson1.rtf", R"({\rtf1 rich\par})").string()); },
                  {"rich", "rich", false, ""}},
        StateCase{"MediaLoadWithoutAFileEmptiesBoth",
                  {"typed", "old", true, "x.txt"},
                  [](DictationTest& t) { t.document.clearBoth(); },
                  {"", "", true, "x.txt"}}),
    [](const auto& info) { return info.param.name; });

// ---- savf ----

enum class Written { PlainText, RichText, Nothing };

// A file name to save under, and which format, if any, must appear there; "" stands for no path at
// all.
struct SavfCase {
  const char* name;
  Written written;
};

class SavfTest : public DictationTest, public testing::WithParamInterface<SavfCase> {};

// The format is chosen by the last three letters in any case. "atxt" has no dot but is still
// written as plain text, while ".doc", a bare name and an empty path write nothing.
TEST_P(SavfTest, FormatFollowsTheLastThreeLetters) {
  rtb.setText("听写 line");
  document.savf(GetParam().name[0] ? path(GetParam().name) : "");
  switch (GetParam().written) {
    case Written::PlainText: EXPECT_EQ(file(GetParam().name), "听写 line\r\n"); break;
    case Written::RichText: EXPECT_TRUE(file(GetParam().name).starts_with("{\\rtf1")); break;
    case Written::Nothing: EXPECT_TRUE(std::filesystem::is_empty(dir.path())); break;
  }
}

INSTANTIATE_TEST_SUITE_P(Endings, SavfTest,
                         testing::Values(SavfCase{"a.txt", Written::PlainText}, SavfCase{"a.TXT", Written::PlainText},
                                         SavfCase{"a.rtf", Written::RichText}, SavfCase{"a.RtF", Written::RichText},
                                         SavfCase{"a.doc", Written::Nothing}, SavfCase{"atxt", Written::PlainText},
                                         SavfCase{"notes", Written::Nothing}, SavfCase{"", Written::Nothing}),
                         [](const auto& info) {
                           // Test names may hold only letters, digits and underscores, so dots
                           // become underscores and the empty row is named "empty". "a.TXT" and
                           // "a.txt" stay distinct.
                           std::string name = info.param.name[0] ? info.param.name : "empty";
                           for (char& c : name) {
                             if (c == '.') c = '_';
                           }
                           return name;
                         });

// One CRLF is always appended, even when the text already ends with one: "abc\r\n" is written as
// "abc\r\n\r\n".
TEST_F(DictationTest, PlainTextFileAlwaysEndsWithOneMoreLineEnd) {
  rtb.setText("abc");
  document.savf(path("a.txt"));
  EXPECT_EQ(file("a.txt"), "abc\r\n");
  rtb.setText("abc\r\n");
  document.savf(path("a.txt"));
  EXPECT_EQ(file("a.txt"), "abc\r\n\r\n");
}

// Under a 16-byte size limit the 5000-character writes fail. Both files must keep their old bytes,
// and the count of 2 shows no partial or extra file is left in the folder.
TEST_F(DictationTest, InterruptedSaveLeavesTheOldFilesWhole) {
  dir.write("lesson1.txt", "yesterday's work\r\n");
  dir.write("lesson1.rtf", "{\\rtf1 yesterday}");
  rtb.setText(std::string(5000, 'x'));
  {
    test_support::FileSizeLimit limit(16);
    document.savf(path("lesson1.txt"));
    document.savf(path("lesson1.rtf"));
  }
  EXPECT_EQ(file("lesson1.txt"), "yesterday's work\r\n");
  EXPECT_EQ(file("lesson1.rtf"), "{\\rtf1 yesterday}");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 2);
}

// ---- The change test and the prompt ----

TEST_F(DictationTest, FormattingAloneIsNoChange) {
  // Bold, colour, font size and background all change formatting but not the words. So the
  // document stays unchanged, and AskSave returns without prompting.
  dir.write("lesson1.txt", "same words");
  document.loadBoth(path("lesson1.txt"));
  loadMedia("lesson1.mp3");
  rtb.setSelStart(0);
  rtb.setSelLength(4);
  rtb.setSelBold(true);
  rtb.setSelColor(0x0000FF);
  rtb.setFontSize(20);
  rtb.setBackColor(0x00FFFF);
  EXPECT_FALSE(document.changed());
  EXPECT_EQ(document.AskSave(AskSaveForm::Plain), SaveAnswer::Unchanged);
  EXPECT_TRUE(messages.requests().empty());
}

// What the tick asks (mayHaveChanged) never builds the text; the exact answer (changed) is built
// once per change and then known until either box changes again.
TEST_F(DictationTest, ACharacterTypedAndDeletedAgainIsNoChangeAndTheTickLearnsItWithoutTheText) {
  dir.write("lesson1.txt", "same words");
  ASSERT_TRUE(document.loadBoth(path("lesson1.txt")));
  // builds counts how often either box has built its full text, which shows whether a question
  // needed the text.
  const auto builds = [&] { return rtb.textBuilds() + rtb2.textBuilds(); };
  auto before = builds();
  EXPECT_FALSE(document.mayHaveChanged());
  // "same words" has 10 characters, so the caret sits at the end and the typed x is appended.
  rtb.setSelStart(10);
  QTest::keyClicks(rtb.widget(), "x");
  EXPECT_TRUE(document.mayHaveChanged());
  EXPECT_EQ(builds(), before) << "the cheap question built the text";
  EXPECT_TRUE(document.changed());
  QTest::keyClick(rtb.widget(), Qt::Key_Backspace);
  // After the Backspace the words match again, but mayHaveChanged stays true until changed()
  // compares them.
  EXPECT_TRUE(document.mayHaveChanged()) << "not known without comparing";
  EXPECT_FALSE(document.changed()) << "the same words again";
  // The comparison just made is remembered, so neither question builds the text again until a box
  // changes.
  before = builds();
  EXPECT_FALSE(document.mayHaveChanged());
  EXPECT_FALSE(document.changed());
  EXPECT_EQ(builds(), before) << "the comparison is remembered";
  EXPECT_EQ(document.AskSave(AskSaveForm::Plain), SaveAnswer::Unchanged);
}

TEST_F(DictationTest, LoadsSavesAndEmptyingAreKnownUnchangedWithoutAnotherComparison) {
  const std::function<void()> steps[] = {
      [&] { document.loadBoth(path("lesson1.txt")); },
      [&] { document.clearBoth(); },
      [&] {
        rtb.setText("typed");
        document.setHasDictPath(true);
        document.setDictPath(path("saved.txt"));
        document.mnuSave_Click();
      },
  };
  // The lambdas capture by reference and run only in the loop, so the file exists before the first
  // step loads it.
  dir.write("lesson1.txt", "words");
  for (const auto& step : steps) {
    step();
    const auto before = rtb.textBuilds() + rtb2.textBuilds();
    EXPECT_FALSE(document.mayHaveChanged());
    EXPECT_FALSE(document.changed());
    EXPECT_EQ(rtb.textBuilds() + rtb2.textBuilds(), before);
  }
  EXPECT_EQ(file("saved.txt"), "typed\r\n");
  // Emptiness, for the save commands, is known without the text too.
  const auto before = rtb.textBuilds();
  // Saving is enabled while the learner's box has text, with or without a path, and turns off when
  // it is emptied. Emptiness is known without building the text.
  EXPECT_TRUE(document.saveEnabled());
  document.setHasDictPath(false);
  EXPECT_TRUE(document.saveEnabled());
  rtb.setText("");
  EXPECT_FALSE(document.saveEnabled());
  EXPECT_EQ(rtb.textBuilds(), before);
}

TEST_F(DictationTest, MediaFormAsksOnlyWhileAnItemIsLoaded) {
  rtb.setText("typed before any item");
  // The Media form does not prompt while no item is loaded and reports Unchanged, even though text
  // was typed.
  EXPECT_EQ(document.AskSave(AskSaveForm::Media), SaveAnswer::Unchanged);
  EXPECT_TRUE(messages.requests().empty());
  messages.answer(MessageResult::No);
  // The Plain form prompts regardless and passes the learner's No through.
  EXPECT_EQ(document.AskSave(AskSaveForm::Plain), SaveAnswer::No);
  ASSERT_EQ(messages.requests().size(), 1u);
  EXPECT_EQ(messages.requests()[0],
            (components::MessageRequest{"是否保存更改？", "Loopora", components::MessageButtons::YesNoCancel,
                                        components::MessageIcon::Question, components::DefaultButton::First}));
}

TEST_F(DictationTest, PromptAnswersCancel) {
  loadMedia("lesson1.mp3");
  rtb.setText("typed");
  messages.answer(MessageResult::Cancel);
  EXPECT_EQ(document.AskSave(AskSaveForm::Media), SaveAnswer::Cancel);
}

// Cancelling the save dialog after Yes saves nothing but still returns Yes, so the caller goes on.
TEST_F(DictationTest, YesWithTheSaveDialogCancelledSavesNothingAndGoesOn) {
  loadMedia("lesson1.mp3");
  rtb.setText("typed");
  messages.answer(MessageResult::Yes);
  Cd.answerCancel();
  EXPECT_EQ(document.AskSave(AskSaveForm::Media), SaveAnswer::Yes);
  ASSERT_EQ(Cd.shown().size(), 1u);
  EXPECT_EQ(Cd.shown()[0].kind, DialogKind::Save);
  // The offered name is the item's path with its extension cut, as Ls does.
  EXPECT_EQ(Cd.shown()[0].fileName, path("lesson1"));  // the item's path without "file://" and extension
  // The filter lists the txt entry first and the rtf entry second. The later tests pick these as
  // indexes 1 and 2.
  EXPECT_EQ(Cd.shown()[0].filter, "文本文件(*.txt)|*.txt|RichText文件(*.rtf)|*.rtf");
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

// ---- The commands ----

TEST_F(DictationTest, TextLoadCancelledByThePromptOpensNoDialog) {
  // Cancel at the prompt ends the command before any open dialog is shown.
  rtb.setText("changed");
  messages.answer(MessageResult::Cancel);
  document.mnuLoadTxt_Click();
  EXPECT_TRUE(Cd.shown().empty());
}

TEST_F(DictationTest, TextLoadOffersAnEmptyNameAndStopsOnCancel) {
  // A name left in the dialog from earlier use is cleared, so the open dialog offers an empty one.
  Cd.setFileName("left over");
  Cd.answerCancel();
  document.mnuLoadTxt_Click();
  ASSERT_EQ(Cd.shown().size(), 1u);
  EXPECT_EQ(Cd.shown()[0].kind, DialogKind::Open);
  EXPECT_EQ(Cd.shown()[0].fileName, "");
  EXPECT_FALSE(document.hasDictPath());
}

struct EncodingCase {
  const char* name;
  std::string bytes;
  const char* text;
};

class TextLoadEncodingTest : public DictationTest, public testing::WithParamInterface<EncodingCase> {};

// A freshly loaded file counts as unchanged, whichever encoding it was read from.
TEST_P(TextLoadEncodingTest, LoadsFilesFromEitherSystem) {
  Cd.answerFile(dir.write("notes.txt", GetParam().bytes).string());
  document.mnuLoadTxt_Click();
  EXPECT_EQ(rtb.text(), GetParam().text);
  EXPECT_FALSE(document.changed());
}

// Only a trailing CRLF that closes the file is dropped. The CRLF inside the Utf8 row stays part of
// the text.
INSTANTIATE_TEST_SUITE_P(Files, TextLoadEncodingTest,
                         testing::Values(EncodingCase{"Utf8", "听写练习\r\n第二行", "听写练习\r\n第二行"},
                                         // The line end that closes the file is the writer's, not the text's.
                                         EncodingCase{"GbkFromChineseWindows", "\xCC\xFD\xD0\xB4\xC1\xB7\xCF\xB0\r\n",
                                                      "听写练习"}),
                         [](const auto& info) { return info.param.name; });

// A file the text-load command could not load: how it is made, and the reason the learner is given.
struct UnloadableCase {
  const char* name;
  std::function<void(const std::filesystem::path&)> make;
  const char* reason;
};

class UnloadableFileTest : public DictationTest, public testing::WithParamInterface<UnloadableCase> {};

TEST_P(UnloadableFileTest, IsNamedEmptiesTheDocumentAndIsNeverSavedOver) {
  // The target is made by the row: not at all, as a folder, or as an oversized file.
  const auto target = dir / "notes.txt";
  GetParam().make(target);
  const bool existed = exists("notes.txt");
  // A size is taken only for a regular file; otherwise 0 stands in. existed records whether the
  // later save may have created or removed it.
  const auto before = std::filesystem::exists(target) && std::filesystem::is_regular_file(target)
                          ? std::filesystem::file_size(target)
                          : 0;
  rtb.setText("the last lesson's notes");
  rtb2.setText("the last lesson's notes");
  Cd.answerFile(target.string());
  document.mnuLoadTxt_Click();

  // A failed load raises one message naming the path and the row's reason. It empties both boxes
  // and clears the path.
  ASSERT_EQ(messages.requests().size(), 1u);
  const auto& told = messages.requests()[0];
  EXPECT_EQ(told.title, "Loopora");
  EXPECT_NE(told.text.find("无法载入"), std::string::npos) << told.text;
  EXPECT_NE(told.text.find(target.string()), std::string::npos) << told.text;
  EXPECT_NE(told.text.find(GetParam().reason), std::string::npos) << told.text;
  EXPECT_EQ(rtb.text(), "");
  EXPECT_EQ(rtb2.text(), "");
  EXPECT_FALSE(document.hasDictPath());

  // Saving after the failure must leave the target's size and existence as they were, and the
  // document must still count as changed.
  rtb.setText("typed afterwards");
  document.mnuSave_Click();
  if (std::filesystem::is_regular_file(target)) {
    EXPECT_EQ(std::filesystem::file_size(target), before);
  }
  EXPECT_EQ(exists("notes.txt"), existed);
  EXPECT_TRUE(document.changed()) << "nothing was saved";
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnloadableFileTest,
    testing::Values(UnloadableCase{"Missing", [](const std::filesystem::path&) {}, "不存在"},
                    UnloadableCase{"Folder", [](const std::filesystem::path& p) { std::filesystem::create_directory(p); },
                                   "文件夹"},
                    UnloadableCase{"TooLarge",
                                   [](const std::filesystem::path& p) {
                                     // The file is written, then grown to one byte over
                                     // safe_file::kDefaultMaxBytes, so it trips the size limit.
                                     std::ofstream(p) << "notes";
                                     std::filesystem::resize_file(p, safe_file::kDefaultMaxBytes + 1);
                                   },
                                   "文件太大"}),
    [](const auto& info) { return info.param.name; });

TEST_F(DictationTest, SaveAfterLoadingRtfWritesTheRtfFileBackAndNothingBesideIt) {
  dir.write("notes.rtf", "{\\rtf1 {\\b rich} notes\\par}");
  Cd.answerFile(path("notes.rtf"));
  document.mnuLoadTxt_Click();
  // The save then goes back to notes.rtf as RTF; no notes.txt is made, and rereading gives the
  // plain words with the markup gone.
  rtb.setText(rtb.text() + " more");
  document.mnuSave_Click();
  EXPECT_FALSE(exists("notes.txt"));
  components::QtRichTextBox reread;
  ASSERT_TRUE(reread.loadFile(path("notes.rtf")));
  EXPECT_EQ(reread.text(), "rich notes more");
  EXPECT_FALSE(document.changed());
}

// Answers are consumed in order. The first dialog picks old.txt and the overwrite prompt gets No.
// The second dialog offers the item's name again, picks old.txt once more, and the prompt gets
// Yes.
TEST_F(DictationTest, SaveAsOntoAnExistingFileAsksAndOffersTheItemNameAgain) {
  loadMedia("lesson1.mp3");
  dir.write("old.txt", "old");
  rtb.setText("new text");
  Cd.answerFile(path("old.txt"));
  messages.answer(MessageResult::No);
  Cd.answerFile(path("old.txt"));
  messages.answer(MessageResult::Yes);
  document.mnuSaveAs_Click();
  ASSERT_EQ(Cd.shown().size(), 2u);
  EXPECT_EQ(Cd.shown()[1].fileName, path("lesson1"));
  ASSERT_EQ(messages.requests().size(), 2u);
  EXPECT_EQ(messages.requests()[0].text, "文件已存在，是否覆盖?");
  // The overwrite prompt offers Yes and No only, with no Cancel.
  EXPECT_EQ(messages.requests()[0].buttons, components::MessageButtons::YesNo);
  EXPECT_EQ(file("old.txt"), "new text\r\n");
  EXPECT_EQ(document.dictPath(), path("old.txt"));
}

// After declining the overwrite, cancelling the second dialog leaves the old file, the changed
// state and the unset path all as they were.
TEST_F(DictationTest, SaveAsCancelledOnTheSecondDialogChangesNothing) {
  dir.write("old.txt", "old");
  rtb.setText("new text");
  Cd.answerFile(path("old.txt"));
  messages.answer(MessageResult::No);
  Cd.answerCancel();
  document.mnuSaveAs_Click();
  EXPECT_EQ(file("old.txt"), "old");
  EXPECT_TRUE(document.changed());
  EXPECT_FALSE(document.hasDictPath());
}

struct ExtensionCase {
  const char* name;
  // 1 selects the txt entry and 2 the rtf entry, in the order of the dialog's filter.
  int filterIndex;  // the entry of the dialog's filter the learner chose
  const char* written;
  bool rich;
};

class SaveWithoutExtensionTest : public DictationTest, public testing::WithParamInterface<ExtensionCase> {
 public:
  // Only the bare name must be absent and the file with the added extension present. At most one
  // message is allowed, because the prompt test raises its own Yes/No/Cancel prompt.
  void expectWritten() {
    const auto& c = GetParam();
    EXPECT_FALSE(exists("notes"));
    ASSERT_TRUE(exists(c.written));
    if (c.rich) {
      EXPECT_TRUE(file(c.written).starts_with("{\\rtf1"));
    } else {
      EXPECT_EQ(file(c.written), "typed\r\n");
    }
    EXPECT_TRUE(messages.requests().size() <= 1u) << "only the prompt itself is shown";
  }
};

TEST_P(SaveWithoutExtensionTest, SaveAsAddsTheExtensionOfTheChosenFilter) {
  rtb.setText("typed");
  Cd.answerFile(path(GetParam().name), GetParam().filterIndex);
  document.mnuSaveAs_Click();
  expectWritten();
  EXPECT_FALSE(document.changed());
  EXPECT_EQ(document.dictPath(), path(GetParam().written));
}

// The same filter index decides the extension when the save runs through AskSave's dialog.
TEST_P(SaveWithoutExtensionTest, ThePromptsSaveDialogAddsItToo) {
  loadMedia("lesson1.mp3");
  rtb.setText("typed");
  messages.answer(MessageResult::Yes);
  Cd.answerFile(path(GetParam().name), GetParam().filterIndex);
  EXPECT_EQ(document.AskSave(AskSaveForm::Media), SaveAnswer::Yes);
  expectWritten();
}

INSTANTIATE_TEST_SUITE_P(Filters, SaveWithoutExtensionTest,
                         testing::Values(ExtensionCase{"notes", 1, "notes.txt", false},
                                         ExtensionCase{"notes", 2, "notes.rtf", true}),
                         [](const auto& info) { return info.param.rich ? "RichText" : "PlainText"; });

// "notes" with filter 1 leads to the existing notes.txt, so the overwrite prompt is shown before
// anything is written. No, then a cancelled dialog, leaves the file and the changed state alone.
TEST_F(DictationTest, SaveAsAsksBeforeReplacingTheFileTheExtensionLeadsTo) {
  dir.write("notes.txt", "old");
  rtb.setText("typed");
  Cd.answerFile(path("notes"), 1);
  messages.answer(MessageResult::No);
  Cd.answerCancel();
  document.mnuSaveAs_Click();
  ASSERT_EQ(messages.requests().size(), 1u);
  EXPECT_EQ(messages.requests()[0].text, "文件已存在，是否覆盖?");
  EXPECT_EQ(file("notes.txt"), "old");
  EXPECT_TRUE(document.changed());
}

// The prompt's path asks about overwriting too. A No there makes AskSave return Cancel so the text
// is kept, unlike the cancelled dialog at 418, which returns Yes.
TEST_F(DictationTest, ThePromptAsksBeforeReplacingAFileOnlyTheAddedExtensionNamed) {
  loadMedia("lesson1.mp3");
  dir.write("lesson1.txt", "a file that was never loaded");
  rtb.setText("typed");
  messages.answer(MessageResult::Yes);
  Cd.answerFile(path("lesson1"), 1);
  messages.answer(MessageResult::No);
  EXPECT_EQ(document.AskSave(AskSaveForm::Media), SaveAnswer::Cancel) << "the text is kept";
  ASSERT_EQ(messages.requests().size(), 2u);
  EXPECT_EQ(messages.requests()[1].text, "文件已存在，是否覆盖?");
  EXPECT_EQ(file("lesson1.txt"), "a file that was never loaded");
}

// An ending other than txt or rtf writes no file and leaves the path unset. The single message
// names the chosen path and both accepted endings.
TEST_F(DictationTest, SaveAsToAnotherEndingWritesNothingSaysSoAndSavesNothing) {
  rtb.setText("typed");
  Cd.answerFile(path("notes.doc"));
  document.mnuSaveAs_Click();
  EXPECT_FALSE(exists("notes.doc"));
  EXPECT_TRUE(document.changed());
  EXPECT_FALSE(document.hasDictPath());
  ASSERT_EQ(messages.requests().size(), 1u);
  EXPECT_NE(messages.requests()[0].text.find(path("notes.doc")), std::string::npos);
  EXPECT_NE(messages.requests()[0].text.find(".txt"), std::string::npos);
  EXPECT_NE(messages.requests()[0].text.find(".rtf"), std::string::npos);
}

// The first four characters, "bold", are made bold. The file is read back through loadf into a
// separate box, so the check rests on the saved RTF alone.
TEST_F(DictationTest, SaveAsRtfKeepsTheFormatting) {
  rtb.setText("bold words");
  rtb.setSelStart(0);
  rtb.setSelLength(4);
  rtb.setSelBold(true);
  Cd.answerFile(path("rich.rtf"));
  document.mnuSaveAs_Click();
  components::QtRichTextBox loaded;
  document.loadf(loaded, path("rich.rtf"));
  EXPECT_EQ(loaded.text(), "bold words");
  loaded.setSelStart(0);
  loaded.setSelLength(1);
  EXPECT_TRUE(loaded.selBold());
}

}  // namespace
