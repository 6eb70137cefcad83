// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/forms/Form.h"
#include "platform/forms/ListControls.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using forms::matchesPatternList;

// A list of wildcard patterns separated by semicolons. *.mp*g matches both .mpg and .mpeg.
constexpr const char* kMediaPattern = "*.wma;*.mp3;*.wav;*.au;*.rm;*.ram;*.cda;*.mp*g;*.dat;*.avi";

// a.WMA is listed, so matching ignores case. The hidden .hidden.mp3, the folder folder.mp3 and
// notes.txt are all left out. Names are sorted: a, b, c.
TEST(FileListBox, ListsMatchingPlainFilesSortedByName) {
  test_support::TempDir dir;
  for (const char* name : {"b.mp3", "a.WMA", "notes.txt", "c.mpeg", ".hidden.mp3"}) dir.write(name, "x");
  std::filesystem::create_directory(dir / "folder.mp3");

  forms::Form form("Form1");
  auto& files = form.add<forms::FileListBox>("File1");
  files.setPattern("*.wma;*.mp3;*.mp*g");
  files.setPath(dir.path().string());

  EXPECT_EQ(files.items(), (std::vector<std::string>{"a.WMA", "b.mp3", "c.mpeg"}));
}

TEST(FileListBox, RefreshSeesNewFilesAndUnreadableFolderGivesEmptyList) {
  test_support::TempDir dir;
  dir.write("one.wav", "x");
  forms::Form form("Form1");
  auto& files = form.add<forms::FileListBox>("File1");
  files.setPattern(kMediaPattern);
  files.setPath(dir.path().string());
  ASSERT_EQ(files.listCount(), 1);
  dir.write("two.avi", "x");
  // The listing is kept until refresh(), so a file written after setPath is not seen yet.
  EXPECT_EQ(files.listCount(), 1);  // the listing is taken when asked for
  files.refresh();
  EXPECT_EQ(files.listCount(), 2);

  // A folder that does not exist gives an empty list rather than a failure.
  files.setPath((dir / "no such folder").string());
  EXPECT_EQ(files.listCount(), 0);
}

TEST(FileListBox, PatternMatching) {
  struct Case {
    const char* name;
    const char* patterns;
    bool matches;
  };
  // Spaces around patterns are trimmed, and an empty list or one made only of separators matches
  // nothing. The last case sets many stars against a long run of a's with no c anywhere, so the
  // match must return false.
  const Case cases[] = {
      {"lesson.MPG", kMediaPattern, true},
      {"lesson.mpeg", kMediaPattern, true},
      {"lesson.mp4", kMediaPattern, false},  // *.mp*g needs the final g
      {"track01.cda", kMediaPattern, true},
      {"readme", "*.*", true},
      {"a.b.c", "*.c", true},
      {"abc", "a?c", true},
      {"abbc", "a?c", false},
      {"x.mp3", " *.wav ; *.MP3 ", true},
      {"x.mp3", "", false},
      {"x.mp3", ";;", false},
      {"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaab", "*a*a*a*a*a*a*a*a*a*a*a*a*c", false},
  };
  for (const Case& c : cases) EXPECT_EQ(matchesPatternList(c.name, c.patterns), c.matches) << c.name << " / " << c.patterns;
}

}  // namespace
