// SPDX-License-Identifier: GPL-3.0-or-later
// Saves that cannot be written: the learner is told what failed and where, the old file stays as it
// was, and the text keeps counting as changed, for every command that saves.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "tests/app/ui/DictationTestFixture.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/ReadOnlyFolder.h"

namespace {

using components::MessageButtons;
using components::MessageIcon;
using components::MessageResult;
using loopora::AskSaveForm;
using loopora::SaveAnswer;
using loopora_test::DictationTest;

// A folder the save cannot write into, and the reason the learner is given.
struct Failure {
  const char* name;
  // Makes the condition for the file "lesson1.txt" in `folder`; it lasts as long as the result.
  std::function<std::shared_ptr<void>(const std::filesystem::path& folder)> arrange;
  // The words the failure message must contain.
  const char* reason;
};

// How the save is asked for.
struct Command {
  const char* name;
  std::function<void(DictationTest&, const std::string& target)> run;
};

const Failure kFailures[] = {
    {"ReadOnlyFolder",
     [](const std::filesystem::path& folder) { return std::make_shared<test_support::ReadOnlyFolder>(folder); },
     "没有访问权限"},
    {"FullDisk", [](const std::filesystem::path&) { return std::make_shared<test_support::FileSizeLimit>(16); },
     "文件太大"},
    {"VanishedFolder",
     [](const std::filesystem::path& folder) {
       // This removes `lesson1.txt` along with the folder, so the file checks at the end of the
       // test are skipped for this case.
       std::filesystem::remove_all(folder);
       // Nothing needs undoing, so an empty holder is returned.
       return std::shared_ptr<void>();
     },
     "文件或文件夹不存在"},
};

const Command kCommands[] = {
    {"CtrlS",
     [](DictationTest& t, const std::string& target) {
       t.document.setHasDictPath(true);
       t.document.setDictPath(target);
       t.document.mnuSave_Click();
     }},
    {"SaveAs",
     [](DictationTest& t, const std::string& target) {
       t.Cd.answerFile(target);
       // The target already exists, so Save As asks before overwriting it.
       t.messages.answer(MessageResult::Yes);  // overwrite the existing file
       t.document.mnuSaveAs_Click();
       // A failed Save As leaves the document without the new path.
       EXPECT_FALSE(t.document.hasDictPath());
     }},
    {"PromptYesWithAFile",
     [](DictationTest& t, const std::string& target) {
       t.document.setHasDictPath(true);
       t.document.setDictPath(target);
       t.messages.answer(MessageResult::Yes);
       // A failed save answers Cancel, so whatever closes the text does not drop it.
       EXPECT_EQ(t.document.AskSave(AskSaveForm::Media), SaveAnswer::Cancel) << "the caller must keep the text";
     }},
    {"PromptYesThroughTheDialog",
     [](DictationTest& t, const std::string& target) {
       // With no path set, Yes leads to the save dialog, which is answered with the target.
       t.messages.answer(MessageResult::Yes);
       t.Cd.answerFile(target);
       EXPECT_EQ(t.document.AskSave(AskSaveForm::Media), SaveAnswer::Cancel) << "the caller must keep the text";
     }},
};

class SaveFailureTest : public DictationTest, public testing::WithParamInterface<std::tuple<Failure, Command>> {};

TEST_P(SaveFailureTest, TellsWhatAndWhereAndKeepsTheTextChanged) {
  const auto& [failure, command] = GetParam();
  const auto folder = dir / "lessons";
  std::filesystem::create_directory(folder);
  const std::string target = (folder / "lesson1.txt").string();
  dir.write("lessons/lesson1.txt", "yesterday's work\r\n");
  loadMedia("lessons/lesson1.mp3");
  rtb2.setText("yesterday's work");
  // The 5000 added characters make the text larger than the limit set by `FullDisk`.
  rtb.setText("yesterday's work, and today's " + std::string(5000, 'x'));
  {
    // The block ends before the checks, so the condition is undone when the old file is read back.
    const auto condition = failure.arrange(folder);
    command.run(*this, target);
  }

  EXPECT_TRUE(document.changed());
  const auto& asked = messages.requests();
  ASSERT_FALSE(asked.empty());
  // Save As and the prompt commands ask a question first, so the failure message is the last
  // request.
  const auto& told = asked.back();
  EXPECT_EQ(told.title, "Loopora");
  EXPECT_EQ(told.buttons, MessageButtons::Ok);
  EXPECT_EQ(told.icon, MessageIcon::Exclamation);
  EXPECT_NE(told.text.find("保存失败"), std::string::npos) << told.text;
  EXPECT_NE(told.text.find(target), std::string::npos) << told.text;
  EXPECT_NE(told.text.find(failure.reason), std::string::npos) << told.text;
  // The folder is gone only in the `VanishedFolder` case.
  if (std::filesystem::exists(folder)) {
    EXPECT_EQ(test_support::TempDir::read(target), "yesterday's work\r\n");
    // Only `lesson1.txt` may remain in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1) << "no temporary file is left";
  }
}

// Combine runs every failure with every command: 3 × 4 = 12 tests.
INSTANTIATE_TEST_SUITE_P(Commands, SaveFailureTest, testing::Combine(testing::ValuesIn(kFailures), testing::ValuesIn(kCommands)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

TEST_F(DictationTest, SaveThatWorksSaysNothing) {
  rtb.setText("typed");
  document.setHasDictPath(true);
  document.setDictPath(path("lesson1.txt"));
  document.mnuSave_Click();
  EXPECT_TRUE(messages.requests().empty());
  EXPECT_FALSE(document.changed());
  // A successful save adds one `\r\n` line end.
  EXPECT_EQ(file("lesson1.txt"), "typed\r\n");
}

}  // namespace
