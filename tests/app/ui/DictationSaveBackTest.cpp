// SPDX-License-Identifier: GPL-3.0-or-later
// Where Ctrl+S puts the learner's text, on the whole main window: back into the file the text came
// from in that file's format, beside the media for a text that has no file yet (or through the
// save-as dialog where that cannot be), and byte for byte the same file when nothing was typed.
#include "tests/app/ui/MainWindowFixture.h"

#include <QTextCursor>
#include <QTextEdit>

#include <filesystem>
#include <string>

#include "platform/components/richtext/QtRichTextBox.h"
#include "platform/forms/MenuItem.h"
#include "tests/support/ReadOnlyFolder.h"
#include "tests/support/TempDir.h"

namespace {

using namespace std::string_literals;
using components::DialogKind;
using loopora_test::MainWindowTest;

forms::Shortcut key(const char* text) { return *forms::Shortcut::parse(text); }

class DictationSaveBack : public MainWindowTest {
 protected:
  // A media item the player is asked to open (it need not play for the dictation to follow it).
  std::filesystem::path openItem(const char* name) {
    const auto item = media.write(name, "");
    EXPECT_TRUE(window->openMedia(item.string()));
    return item;
  }
  void pressSave() {
    runFor(40);  // the tick refreshes which commands are enabled
    EXPECT_TRUE(menu("mnuSave").enabled());
    form1().pressShortcut(key("Ctrl+S"));
  }

  test_support::TempDir media;
};

TEST_F(DictationSaveBack, AnRtfDictationIsSavedBackAsRtfAndTheNextLoadShowsTheEdit) {
  media.write("lesson1.rtf", "{\\rtf1 {\\b bold words}\\par}");
  start();
  openItem("lesson1.mp3");
  ASSERT_EQ(form1().rtb().text(), "bold words");
  // Typed at the end, as the learner would.
  QTextCursor cursor = form1().rtb().widget()->textCursor();
  cursor.movePosition(QTextCursor::End);
  cursor.insertText(" and more");
  pressSave();

  EXPECT_FALSE(std::filesystem::exists(media / "lesson1.txt")) << "nothing written where the program never looks";
  EXPECT_FALSE(window->dictation().changed());
  components::QtRichTextBox reread;
  ASSERT_TRUE(reread.loadFile((media / "lesson1.rtf").string()));
  EXPECT_EQ(reread.text(), "bold words and more");
  reread.setSelStart(0);
  reread.setSelLength(4);
  EXPECT_TRUE(reread.selBold()) << "the formatting is kept";

  // The next load of the item shows the edit, and a second save goes to the same file.
  openItem("lesson1.mp3");
  EXPECT_EQ(form1().rtb().text(), "bold words and more");
  form1().rtb().setText("rewritten");
  pressSave();
  ASSERT_TRUE(reread.loadFile((media / "lesson1.rtf").string()));
  EXPECT_EQ(reread.text(), "rewritten");
  EXPECT_FALSE(std::filesystem::exists(media / "lesson1.txt"));
}

TEST_F(DictationSaveBack, ATextLoadedWithTheTextCommandIsSavedIntoThatFileInItsFormat) {
  struct Case {
    const char* name;
    std::string bytes;
    const char* written;  // after " more" was typed; empty: RTF, checked by reading it back
  };
  const Case cases[] = {
      {"notes.rtf", "{\\rtf1 {\\i notes}\\par}", ""},
      {"notes.TXT", "notes\r\n", "notes more\r\n"},
      // A file of any other name that was read as plain text is written back as plain text.
      {"notes.md", "notes\r\n", "notes more\r\n"},
  };
  start();
  for (const Case& c : cases) {
    const auto file = media.write(c.name, c.bytes);
    dialog.answerFile(file.string());
    ASSERT_TRUE(menu("mnuLoadTxt").click());
    form1().rtb().setText(form1().rtb().text() + " more");
    pressSave();
    EXPECT_TRUE(messages.requests().empty()) << c.name << ": " << messages.requests()[0].text;
    if (*c.written) {
      EXPECT_EQ(test_support::TempDir::read(file), c.written) << c.name;
    } else {
      EXPECT_TRUE(test_support::TempDir::read(file).starts_with("{\\rtf1")) << c.name;
      components::QtRichTextBox reread;
      ASSERT_TRUE(reread.loadFile(file.string()));
      EXPECT_EQ(reread.text(), "notes more") << c.name;
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(media.path()), {}), 1) << c.name;
    std::filesystem::remove(file);
  }
}

TEST_F(DictationSaveBack, TheFirstCtrlSOfANewTextSavesItBesideTheMedia) {
  start();
  openItem("lesson 2.mp3");
  runFor(40);
  EXPECT_FALSE(menu("mnuSave").enabled()) << "nothing typed, nothing to save";
  form1().rtb().setText("first words");
  pressSave();

  EXPECT_TRUE(dialog.shown().empty());
  EXPECT_EQ(test_support::TempDir::read(media / "lesson 2.txt"), "first words\r\n");
  EXPECT_FALSE(window->dictation().changed());
  EXPECT_TRUE(window->dictation().hasDictPath());
  EXPECT_EQ(window->dictation().dictPath(), (media / "lesson 2.txt").string());
}

TEST_F(DictationSaveBack, WhereTheMediaFolderCannotBeWrittenSaveAsOpensWithTheNameFilledIn) {
  start();
  openItem("lesson1.mp3");
  test_support::TempDir elsewhere;
  dialog.answerFile((elsewhere / "lesson1.txt").string());
  form1().rtb().setText("typed on a disc");
  {
    test_support::ReadOnlyFolder disc(media.path());
    pressSave();
  }
  EXPECT_TRUE(messages.requests().empty()) << "no failure to tell: the learner chooses another place";

  ASSERT_EQ(dialog.shown().size(), 1u);
  EXPECT_EQ(dialog.shown()[0].kind, DialogKind::Save);
  EXPECT_EQ(dialog.shown()[0].fileName, (media / "lesson1").string());
  EXPECT_EQ(test_support::TempDir::read(elsewhere / "lesson1.txt"), "typed on a disc\r\n");
  EXPECT_EQ(window->dictation().dictPath(), (elsewhere / "lesson1.txt").string());
}

TEST_F(DictationSaveBack, WithoutAnItemCtrlSAsksForAName) {
  start();
  form1().rtb().setText("typed with nothing open");
  dialog.answerFile((media / "mine.txt").string());
  pressSave();
  ASSERT_EQ(dialog.shown().size(), 1u);
  EXPECT_EQ(dialog.shown()[0].kind, DialogKind::Save);
  EXPECT_EQ(test_support::TempDir::read(media / "mine.txt"), "typed with nothing open\r\n");
}

// ---- a load and a save of unchanged text ----

struct RoundTripCase {
  const char* name;
  std::string bytes;
};

class PlainTextRoundTrip : public loopora_test::MainWindowTest, public testing::WithParamInterface<RoundTripCase> {};

TEST_P(PlainTextRoundTrip, SavingUnchangedTextGivesTheSameBytesEveryTime) {
  test_support::TempDir media;
  media.write("lesson1.txt", GetParam().bytes);
  const auto item = media.write("lesson1.mp3", "");
  start();
  for (int cycle = 0; cycle < 4; ++cycle) {
    ASSERT_TRUE(window->openMedia(item.string()));
    window->dictation().mnuSave_Click();
    EXPECT_EQ(test_support::TempDir::read(media / "lesson1.txt"), GetParam().bytes) << "cycle " << cycle;
  }
  EXPECT_TRUE(messages.requests().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Encodings, PlainTextRoundTrip,
    testing::Values(RoundTripCase{"Utf8", "听写练习\r\nsecond line\r\n"},
                    RoundTripCase{"Utf8WithBom", "\xEF\xBB\xBF听写练习\r\nsecond line\r\n"},
                    RoundTripCase{"Gbk", "\xCC\xFD\xD0\xB4\xC1\xB7\xCF\xB0\r\nsecond line\r\n"},
                    RoundTripCase{"EndsInAnEmptyLine", "words\r\n\r\n"},
                    RoundTripCase{"OnlyALineEnd", "\r\n"}),
    [](const auto& info) { return info.param.name; });

TEST_F(MainWindowTest, AFileWithoutAFinalLineEndGetsOneOnceAndThenKeepsItsBytes) {
  test_support::TempDir media;
  media.write("lesson1.txt", "no line end");
  const auto item = media.write("lesson1.mp3", "");
  start();
  for (int cycle = 0; cycle < 3; ++cycle) {
    ASSERT_TRUE(window->openMedia(item.string()));
    EXPECT_EQ(form1().rtb().text(), "no line end");
    window->dictation().mnuSave_Click();
    EXPECT_EQ(test_support::TempDir::read(media / "lesson1.txt"), "no line end\r\n") << "cycle " << cycle;
  }
}

}  // namespace
