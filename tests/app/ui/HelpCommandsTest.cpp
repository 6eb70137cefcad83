// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/desktop/HelpCommands.h"

#include "app/ui/SharedFiles.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each case builds its own folder; when both files exist the chm beside the program wins, and an
// empty expected name means the returned path has no file name.
TEST(HelpCommands, OpensTheChmBesideTheProgramElseOurHelpPage) {
  struct Case {
    const char* what;
    bool chm;
    bool page;
    const char* expected;  // file name, or "" for nothing
  };
  const Case cases[] = {
      {"both there", true, true, "Loopora.chm"},
      {"only the chm", true, false, "Loopora.chm"},
      {"only our page", false, true, "index.html"},
      {"neither", false, false, ""},
  };
  for (const Case& c : cases) {
    test_support::TempDir dir;
    if (c.chm) dir.write("bin/Loopora.chm", "ITSF");
    const auto page = c.page ? dir.write("share/loopora/help/index.html", "<html>") : dir / "missing.html";
    const auto target = loopora::helpTarget(dir / "bin", page);
    EXPECT_EQ(target.filename().string(), c.expected) << c.what;
  }
}

// The search starts in the given folder and climbs: from a/b/c, three levels up, it finds the
// file; from a/b/c/d, four levels up, it does not; and a missing file gives no value even where
// share/loopora exists.
TEST(SharedFiles, FindsShareLooporaInTheFolderOrUpToThreeLevelsAbove) {
  test_support::TempDir dir;
  dir.write("share/loopora/pictures/logo.png", "png");
  EXPECT_EQ(loopora::sharedFile("pictures/logo.png", dir.path()), dir / "share/loopora/pictures/logo.png");
  std::filesystem::create_directories(dir / "a/b/c");
  EXPECT_TRUE(loopora::sharedFile("pictures/logo.png", dir / "a/b/c").has_value());
  std::filesystem::create_directories(dir / "a/b/c/d");
  EXPECT_FALSE(loopora::sharedFile("pictures/logo.png", dir / "a/b/c/d").has_value());
  EXPECT_FALSE(loopora::sharedFile("pictures/none.png", dir.path()).has_value());
}

}  // namespace
