// The dictation commands on the real main window: its menu items, shortcuts and exit.
#include "app/Form1Dictation.h"

#include <gtest/gtest.h>

#include "app/SharedFiles.h"
#include "platform/components/dialogs/ScriptedCommonDialog.h"
#include "platform/components/dialogs/ScriptedMessageBox.h"
#include "platform/forms/FormFile.h"
#include "platform/forms/HeadlessDisplay.h"
#include "tests/app/TestApplication.h"
#include "tests/support/TempDir.h"

namespace {

using components::DialogKind;
using components::MessageResult;

// Reads Form1's form file from the shared files. A missing file or a parse failure throws, so the
// fixture constructor fails the test instead of building a form with no design.
std::shared_ptr<const forms::FormDesign> form1Design() {
  const auto file = loopora::sharedFile("forms/Form1.frm");
  if (!file) throw std::runtime_error("Form1.frm is not staged");
  auto result = forms::readFormFile(*file);
  if (!result) throw std::runtime_error(result.error);
  return result.design;
}

class Form1DictationTest : public testing::Test {
 protected:
  // testApplication runs before the form is made. The form gets the scripted dialogs, a settings
  // file in the temporary folder and a termination callback that only counts, so an exit can be
  // observed without ending the process.
  Form1DictationTest() {
    loopora_test::testApplication();
    form_ = std::make_unique<loopora::Form1>(
        form1Design(), loopora::Form1Services{Cd_, messages_, dir_ / "Settings.set", [this] { ++terminations_; },
                                              components::MediaOutput::Null});
    // Form1Dictation is built on the form, so it is declared after form_ and destroyed before it.
    dictation_ = std::make_unique<loopora::Form1Dictation>(*form_);
    form_->show();
  }

  forms::MenuItem& menu(const char* name) { return form_->get<forms::MenuItem>(name); }
  std::string path(const char* name) const { return (dir_ / name).string(); }

  // Members are destroyed in reverse order, so the dictation and the form go first, while the
  // display scope and the temporary folder they use still exist.
  test_support::TempDir dir_;
  forms::HeadlessDisplay display_;
  forms::DisplayScope scope_{display_};
  components::ScriptedCommonDialog Cd_;
  components::ScriptedMessageBox messages_;
  int terminations_ = 0;
  std::unique_ptr<loopora::Form1> form_;
  std::unique_ptr<loopora::Form1Dictation> dictation_;
};

TEST_F(Form1DictationTest, CommandsAreConnectedToTheirMenuItems) {
  for (const char* item : {"mnuLoadTxt", "mnuPrint", "mnuSetBackC", "mnuSetup"}) {
    EXPECT_TRUE(menu(item).enabled()) << item;
  }
  EXPECT_EQ(menu("mnuLoadTxt").caption(), "载入文本文件...(&T)");
  EXPECT_EQ(menu("mnuSetup").caption(), "设置字体...(&U)");
}

TEST_F(Form1DictationTest, LoadThenSaveThroughTheMenu) {
  dir_.write("notes.rtf", "{\\rtf1 {\\b notes}\\par}");
  // The scripted dialog answers the next file request with this path, so the click loads it
  // without a real dialog.
  Cd_.answerFile(path("notes.rtf"));
  ASSERT_TRUE(menu("mnuLoadTxt").click());
  // Only the RTF's text reaches the box, without the bold markup.
  EXPECT_EQ(form_->rtb().text(), "notes");
  form_->rtb().setText("notes and more");
  dictation_->document().mnuSave_Click();
  // Saving writes beside the loaded file under a .txt name and ends the text with CRLF, so
  // notes.rtf is saved as notes.txt.
  EXPECT_EQ(test_support::TempDir::read(dir_ / "notes.txt"), "notes and more\r\n");
}

TEST_F(Form1DictationTest, FontShortcutOpensTheFontDialog) {
  Cd_.answerCancel();
  EXPECT_TRUE(form_->pressShortcut(*forms::Shortcut::parse("Ctrl+F")));
  ASSERT_EQ(Cd_.shown().size(), 1u);
  EXPECT_EQ(Cd_.shown()[0].kind, DialogKind::Font);
}

TEST_F(Form1DictationTest, ExitWithChangedTextAsksToSaveAndCancelKeepsRunning) {
  form_->rtb().setText("typed but not saved");
  // Cancel is scripted first: the save prompt appears once and terminations_ stays 0. Answering No
  // to the next exit then calls the termination callback once.
  messages_.answer(MessageResult::Cancel);
  form_->UEnd();
  ASSERT_EQ(messages_.requests().size(), 1u);
  EXPECT_EQ(messages_.requests()[0].text, "是否保存更改？");
  EXPECT_EQ(terminations_, 0);
  messages_.answer(MessageResult::No);
  form_->UEnd();
  EXPECT_EQ(terminations_, 1);
}

}  // namespace
