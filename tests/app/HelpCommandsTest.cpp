/*
 * Checks the help commands and the shared-file lookup without opening anything. RecordingShell
 * collects each target that would be opened. Temporary folders lay out a program folder and a
 * share/loopora tree, so helpTarget and sharedFile run against real files. The cases show the chm
 * beside the program taking precedence over the help page, and no target when neither file exists.
 */
#include "app/HelpCommands.h"

#include "app/SharedFiles.h"
#include "platform/forms/Form.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class RecordingShell : public components::Shell {
 public:
  bool open(const std::string& target) override {
    opened.push_back(target);
    return true;
  }
  std::vector<std::string> opened;
};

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
    // helpTarget looks for Loopora.chm in the bin folder, and only the file's presence matters.
    // When c.page is false the page path names a file that does not exist.
    if (c.chm) dir.write("bin/Loopora.chm", "ITSF");
    const auto page = c.page ? dir.write("share/loopora/help/index.html", "<html>") : dir / "missing.html";
    const auto target = loopora::helpTarget(dir / "bin", page);
    // An expected empty name matches a target whose file name is empty, as an empty path's is.
    EXPECT_EQ(target.filename().string(), c.expected) << c.what;
  }
}

TEST(HelpCommands, WebPagesOpenTheirOwnSecureAddresses) {
  RecordingShell shell;
  forms::Form about("Form2");
  loopora::HelpCommands commands(shell, about);
  commands.mnuDaily_Click();
  commands.mnuBBS_Click();
  commands.mnuDaily_Click();  // each click opens another page
  ASSERT_EQ(shell.opened.size(), 3u);
  EXPECT_EQ(shell.opened[0], loopora::kDailyListeningAddress);
  EXPECT_EQ(shell.opened[1], loopora::kForumAddress);
  EXPECT_NE(shell.opened[0], shell.opened[1]);
  for (const auto& address : shell.opened) EXPECT_TRUE(address.starts_with("https://")) << address;
}

TEST(HelpCommands, HelpOpensTheStagedHelpPageFromTheBuildTree) {
  RecordingShell shell;
  forms::Form about("Form2");
  loopora::HelpCommands(shell, about).mnuHelp_Click();
  ASSERT_EQ(shell.opened.size(), 1u);
  // The page is found through the build tree's staged share folder, whose location varies, so only
  // the end of the path is compared.
  EXPECT_TRUE(shell.opened[0].ends_with("share/loopora/help/index.html")) << shell.opened[0];
}

TEST(HelpCommands, AboutShowsItsWindowWithoutBlocking) {
  RecordingShell shell;
  forms::Form about("Form2");
  loopora::HelpCommands commands(shell, about);
  commands.mnuAbout_Click();
  EXPECT_TRUE(about.visible());
  EXPECT_TRUE(shell.opened.empty());
}

TEST(SharedFiles, FindsShareLooporaInTheFolderOrUpToThreeLevelsAbove) {
  test_support::TempDir dir;
  dir.write("share/loopora/pictures/logo.png", "png");
  EXPECT_EQ(loopora::sharedFile("pictures/logo.png", dir.path()), dir / "share/loopora/pictures/logo.png");
  std::filesystem::create_directories(dir / "a/b/c");
  // From a/b/c the shared tree is three levels up and is found. From a/b/c/d it is four levels up,
  // and it is not.
  EXPECT_TRUE(loopora::sharedFile("pictures/logo.png", dir / "a/b/c").has_value());
  std::filesystem::create_directories(dir / "a/b/c/d");
  EXPECT_FALSE(loopora::sharedFile("pictures/logo.png", dir / "a/b/c/d").has_value());
  EXPECT_FALSE(loopora::sharedFile("pictures/none.png", dir.path()).has_value());
}

}  // namespace
