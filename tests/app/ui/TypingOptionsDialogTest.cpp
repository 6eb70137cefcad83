// SPDX-License-Identifier: GPL-3.0-or-later
// The settings dialog on real Qt (offscreen) and the option file behind it: values kept within
// their bounds, OK keeps them in the file, Cancel changes nothing.
#include "app/ui/practice/TypingOptionsDialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <functional>

#include "app/core/practice/TypingOptions.h"
#include "app/core/settings/OptionFile.h"
#include "app/ui/practice/TypingAwarePlayback.h"
#include "tests/app/ui/TestApplication.h"
#include "tests/support/TempDir.h"

namespace {

using loopora::TypingAwarePlayback;
using loopora::TypingOptions;
using loopora::TypingOptionsDialog;

using Script = std::function<void(TypingOptionsDialog&)>;

// Shows the dialog modally, as the main window does, and plays `script` on it once it is up.
std::optional<TypingOptions> answer(const TypingOptions& current, const Script& script) {
  // ask() blocks in its own event loop. The script is therefore queued with a zero-delay timer
  // that fires only once that loop runs, when the dialog is up; calling it before ask() would act
  // on a dialog that is not shown yet.
  TypingOptionsDialog dialog(current);
  QTimer::singleShot(0, [&] { script(dialog); });
  return dialog.ask();
}

// Focus, then select all, so the key clicks replace the whole value instead of inserting into it.
// For example, typing "1.2" over 0.8 gives 1.2.
void typeInto(QDoubleSpinBox& box, const char* text) {
  box.setFocus();
  box.selectAll();
  QTest::keyClicks(&box, text);
}

// Return is sent from inside a spin box, as after typing a time, and must still accept the dialog
// with what was typed.
void pressEnter(TypingOptionsDialog& d) { QTest::keyClick(&d.stillness(), Qt::Key_Return); }
// Escape goes to the dialog itself.
void pressEscape(TypingOptionsDialog& d) { QTest::keyClick(&d.dialog(), Qt::Key_Escape); }

class TypingOptionsDialogTest : public testing::Test {
 protected:
  // Makes sure the single QApplication exists, with its font setup, before any widget is built.
  TypingOptionsDialogTest() { loopora_test::testApplication(); }

  // The part of the main window that owns the options, asking with the real dialog and `script`.
  std::unique_ptr<TypingAwarePlayback> playbackAnswering(Script script) {
    // The player getter returns nullptr, since editing options needs no player. The state and file
    // are the fixture's, so tests can read the file afterwards.
    return std::make_unique<TypingAwarePlayback>(
        state, [] { return nullptr; }, file,
        [script](const TypingOptions& current) { return answer(current, script); });
  }

  test_support::TempDir folder;
  // The same file holds other options, such as the plan's repeats, as the file cases below show.
  std::filesystem::path file = folder / "Sentences.set";
  loopora::PracticeState state;
};

TEST_F(TypingOptionsDialogTest, ShowsTheCurrentOptions) {
  // Fields in order: pause while typing, stillness, typing rewind, rewind on resume, resume
  // rewind. shown() reads back the same values.
  TypingOptions current{true, 1.5, 2.0, true, 0.5};
  TypingOptionsDialog dialog(current);
  EXPECT_TRUE(dialog.pauseWhileTyping().isChecked());
  EXPECT_DOUBLE_EQ(dialog.stillness().value(), 1.5);
  EXPECT_DOUBLE_EQ(dialog.typingRewind().value(), 2.0);
  EXPECT_TRUE(dialog.rewindOnResume().isChecked());
  EXPECT_DOUBLE_EQ(dialog.resumeRewind().value(), 0.5);
  EXPECT_EQ(dialog.shown(), current);
}

// With everything off, all three time boxes are disabled. Checking the typing pause enables only
// its two times; the resume rewind follows its own box.
TEST_F(TypingOptionsDialogTest, TheTimesOfAnOptionThatIsOffCannotBeChanged) {
  TypingOptionsDialog dialog(TypingOptions{});
  EXPECT_FALSE(dialog.stillness().isEnabled());
  EXPECT_FALSE(dialog.typingRewind().isEnabled());
  EXPECT_FALSE(dialog.resumeRewind().isEnabled());
  dialog.pauseWhileTyping().setChecked(true);
  EXPECT_TRUE(dialog.stillness().isEnabled());
  EXPECT_TRUE(dialog.typingRewind().isEnabled());
  EXPECT_FALSE(dialog.resumeRewind().isEnabled());
}

TEST_F(TypingOptionsDialogTest, EnterTakesWhatWasTyped) {
  const auto chosen = answer(TypingOptions{}, [](TypingOptionsDialog& d) {
    d.pauseWhileTyping().setChecked(true);
    typeInto(d.stillness(), "1.2");
    typeInto(d.typingRewind(), "2.5");
    pressEnter(d);
  });
  ASSERT_TRUE(chosen);
  // Untouched fields keep their defaults from TypingOptions{}: rewind on resume off, and a resume
  // rewind of 1.0.
  EXPECT_EQ(*chosen, (TypingOptions{true, 1.2, 2.5, false, 1.0}));
}

TEST_F(TypingOptionsDialogTest, TypedTimesBelowTheirBoundsSettleOnThem) {
  const auto chosen = answer(TypingOptions{true, 0.8, 1.0, true, 1.0}, [](TypingOptionsDialog& d) {
    typeInto(d.stillness(), "0.1");
    pressEnter(d);
  });
  ASSERT_TRUE(chosen);
  // A value under the bound, 0.1, is taken as the bound rather than rejected.
  EXPECT_DOUBLE_EQ(chosen->stillness, loopora::kShortestStillness);
}

TEST_F(TypingOptionsDialogTest, OptionsOutsideTheirBoundsShowWithinThem) {
  TypingOptionsDialog dialog(TypingOptions{true, 10.0, -2.0, true, 99.0});
  // Each value is clamped: 10 to 3.0, -2 to 0.0, and 99 to 5.0.
  EXPECT_EQ(dialog.shown(), (TypingOptions{true, 3.0, 0.0, true, 5.0}));
}

TEST_F(TypingOptionsDialogTest, OkKeepsTheOptionsInTheFileForTheNextRun) {
  auto playback = playbackAnswering([](TypingOptionsDialog& d) {
    d.pauseWhileTyping().setChecked(true);
    d.rewindOnResume().setChecked(true);
    typeInto(d.stillness(), "2");
    typeInto(d.resumeRewind(), "3.5");
    pressEnter(d);
  });
  // editOptions asks through the script, keeps the answer, and writes it to the file.
  playback->editOptions();
  // The typing rewind was not touched, so it keeps its default of 1.0.
  const TypingOptions expected{true, 2.0, 1.0, true, 3.5};
  EXPECT_EQ(playback->options(), expected);
  EXPECT_EQ(loopora::readTypingOptions(file), expected);
  // A fresh playback over the same file reports the saved options without any edit (its dialog is
  // cancelled), so it reads them from the file.
  auto nextRun = playbackAnswering([](TypingOptionsDialog& d) { pressEscape(d); });
  EXPECT_EQ(nextRun->options(), expected);
}

TEST_F(TypingOptionsDialogTest, CancelChangesNothing) {
  // A line from another option is written first, so the byte-for-byte comparison covers a file
  // that already has content.
  ASSERT_TRUE(loopora::writeOption(file, "repeats", "3"));
  const std::string before = test_support::TempDir::read(file);
  auto playback = playbackAnswering([](TypingOptionsDialog& d) {
    d.pauseWhileTyping().setChecked(true);
    typeInto(d.stillness(), "2.5");
    pressEscape(d);
  });
  playback->editOptions();
  // The checked box and the typed stillness are dropped; the options stay at their defaults.
  EXPECT_EQ(playback->options(), TypingOptions{});
  EXPECT_EQ(test_support::TempDir::read(file), before);
}

// The option file as another program, or a damaged disk, may leave it.
struct FileCase {
  // Used as the suffix of each generated test's name.
  const char* name;
  const char* text;
  TypingOptions expected;
};

class TypingOptionFile : public testing::TestWithParam<FileCase> {};

TEST_P(TypingOptionFile, ReadsAs) {
  test_support::TempDir folder;
  // write() returns the path of the file it wrote, which is read straight back.
  EXPECT_EQ(loopora::readTypingOptions(folder.write("Sentences.set", GetParam().text)), GetParam().expected);
}

// Times in the file are milliseconds, read as seconds: 1500 gives 1.5. Values out of range are
// clamped: 60000 to 3.0, -500 to 0.0, 99999999 to 5.0, and 0 to 0.3. Keys of other options and
// \r\n line ends do not disturb reading. Anything that is not a plain integer, or a flag other
// than 0 or 1, falls back to the default. So does a number too large to read, which is not clamped
// to 3.0.
INSTANTIATE_TEST_SUITE_P(
    Options, TypingOptionFile,
    testing::Values(
        FileCase{"Missing", "", TypingOptions{}},
        FileCase{"AllSet", "typingPause=1\ntypingStillMs=1500\ntypingRewindMs=0\nresumeRewind=1\nresumeRewindMs=4000\n",
                 TypingOptions{true, 1.5, 0.0, true, 4.0}},
        FileCase{"BesideThePlansOptions", "repeats=3\r\ntypingPause=1\r\ngap=50\r\n", TypingOptions{true, 0.8, 1.0}},
        FileCase{"TooLongAndNegative", "typingStillMs=60000\ntypingRewindMs=-500\nresumeRewindMs=99999999\n",
                 TypingOptions{false, 3.0, 0.0, false, 5.0}},
        FileCase{"TooShortStillness", "typingStillMs=0\n", TypingOptions{false, 0.3, 1.0}},
        FileCase{"NotNumbers", "typingPause=yes\ntypingStillMs=0.8s\ntypingRewindMs=\nresumeRewind=2\n",
                 TypingOptions{}},
        FileCase{"HugeNumber", "typingStillMs=99999999999999999999999\n", TypingOptions{}}),
    [](const testing::TestParamInfo<FileCase>& info) { return std::string(info.param.name); });

TEST(TypingOptionFileWriting, KeepsTheOtherOptionsLines) {
  test_support::TempDir folder;
  const auto file = folder.write("Sentences.set", "repeats=3\ngap=50\nsnap=0\n");
  // Writing rewrites only the typing keys; every other line keeps its value.
  ASSERT_TRUE(loopora::writeTypingOptions(file, TypingOptions{true, 1.0, 2.0, false, 1.0}));
  EXPECT_EQ(loopora::readOption(file, "repeats"), "3");
  EXPECT_EQ(loopora::readOption(file, "gap"), "50");
  EXPECT_EQ(loopora::readOption(file, "snap"), "0");
  EXPECT_EQ(loopora::readTypingOptions(file), (TypingOptions{true, 1.0, 2.0, false, 1.0}));
}

TEST(TypingOptionFileWriting, AFolderThatCannotBeWrittenIsReported) {
  test_support::TempDir folder;
  // A parent folder that does not exist gives false; it is not created.
  EXPECT_FALSE(loopora::writeTypingOptions(folder / "missing" / "Sentences.set", TypingOptions{}));
}

}  // namespace
