// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/core/settings/RecentFiles.h"

#include <gtest/gtest.h>

#include "tests/support/ReadOnlyFolder.h"
#include "tests/support/TempDir.h"

namespace {

using loopora::parseRecentList;
using loopora::RecentFiles;
using Paths = std::vector<std::string>;

// Blank lines and later repeats are dropped, and reading stops after limit paths. A line with an
// extra carriage return is dropped whole, not trimmed. Non-ASCII paths come back unchanged.
TEST(RecentListText, ReadsNewestFirstWithoutBlanksRepeatsOrMoreThanTheLimit) {
  struct Case {
    const char* text;
    std::size_t limit;
    Paths paths;
  };
  const std::vector<Case> cases{
      {"", 6, {}},
      {"/a.wav\n/b.mp3\n", 6, {"/a.wav", "/b.mp3"}},
      {"/a.wav\r\n/b.mp3", 6, {"/a.wav", "/b.mp3"}},  // written on another system, no last line end
      {"\n/a.wav\n\n/a.wav\n/b.mp3\n", 6, {"/a.wav", "/b.mp3"}},
      {"/1\n/2\n/3\n/4\n", 3, {"/1", "/2", "/3"}},
      {"/a\r\r\n/b\n", 6, {"/b"}},  // a stray carriage return is no part of a path the program wrote
      {"/课文/第一课 听力.mp3\n", 6, {"/课文/第一课 听力.mp3"}},
  };
  for (const Case& c : cases) EXPECT_EQ(parseRecentList(c.text, c.limit), c.paths) << c.text;
}

// Each test gets its own temporary folder, and the list file sits in it under the program's own
// file name.
class RecentFilesTest : public testing::Test {
 protected:
  std::filesystem::path file() const { return folder / loopora::kRecentFileName; }
  test_support::TempDir folder;
};

// A missing file reads as an empty list. add returns true when the path is kept, and adding a path
// again moves it to the front instead of listing it twice.
TEST_F(RecentFilesTest, NewestComeFirstAndARepeatMovesToTheFront) {
  RecentFiles recent(file());
  EXPECT_TRUE(recent.paths().empty()) << "no file yet";
  for (const char* path : {"/m/a.wav", "/m/b.wav", "/m/c.wav", "/m/a.wav"}) ASSERT_TRUE(recent.add(path));
  EXPECT_EQ(recent.paths(), (Paths{"/m/a.wav", "/m/c.wav", "/m/b.wav"}));
}

// With a limit of 3, the first two of five adds fall off. The file holds one path per line, newest
// first, each ending in a plain newline.
TEST_F(RecentFilesTest, TheOldestFallOffBeyondTheLimit) {
  RecentFiles recent(file(), 3);
  for (const char* path : {"/1", "/2", "/3", "/4", "/5"}) recent.add(path);
  EXPECT_EQ(recent.paths(), (Paths{"/5", "/4", "/3"}));
  EXPECT_EQ(test_support::TempDir::read(file()), "/5\n/4\n/3\n");
}

// The inner scope ends the first object, so the second one can only get the paths from the file.
TEST_F(RecentFilesTest, TheListSurvivesARestart) {
  {
    RecentFiles recent(file());
    recent.add("/media/课文 一/lesson 1.wav");
    recent.add("/media/unit2");
  }
  EXPECT_EQ(RecentFiles(file()).paths(), (Paths{"/media/unit2", "/media/课文 一/lesson 1.wav"}));
}

// Paths that are empty or hold a line feed or carriage return make add return false. The file
// keeps only the earlier path.
TEST_F(RecentFilesTest, PathsThatALineCannotHoldAreNotKept) {
  RecentFiles recent(file());
  recent.add("/m/a.wav");
  EXPECT_FALSE(recent.add(""));
  EXPECT_FALSE(recent.add("/m/two\nlines.wav"));
  EXPECT_FALSE(recent.add("/m/return\r.wav"));
  EXPECT_EQ(RecentFiles(file()).paths(), (Paths{"/m/a.wav"})) << "the file is not split into false entries";
}

// first never saw b, yet b survives first's later add. This shows that add merges with what is in
// the file and does not write back only its own memory.
TEST_F(RecentFilesTest, TwoCopiesOfTheProgramBothKeepWhatTheyOpened) {
  RecentFiles first(file());
  RecentFiles second(file());
  first.add("/m/a.wav");
  second.add("/m/b.wav");
  first.add("/m/c.wav");
  EXPECT_EQ(RecentFiles(file()).paths(), (Paths{"/m/c.wav", "/m/b.wav", "/m/a.wav"}));
}

// While the folder is read-only, add reports false. After write access returns, the file still
// holds only the earlier path.
TEST_F(RecentFilesTest, AFolderThatCannotBeWrittenIsReportedAndLeftAlone) {
  RecentFiles recent(file());
  recent.add("/m/a.wav");
  {
    test_support::ReadOnlyFolder readOnly(folder.path());
    EXPECT_FALSE(recent.add("/m/b.wav"));
  }
  EXPECT_EQ(RecentFiles(file()).paths(), (Paths{"/m/a.wav"}));
}

// A folder where the list file should be reads as an empty list instead of an error.
TEST_F(RecentFilesTest, AFileThatIsNotAListReadsAsEmpty) {
  std::filesystem::create_directory(file());  // a folder in the list's place
  EXPECT_TRUE(RecentFiles(file()).paths().empty());
}

}  // namespace
