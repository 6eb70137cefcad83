// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/core/settings/FilesBesideProgram.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using test_support::TempDir;

// root is declared first so it exists before program and settings are built from it. Only the
// program folder is created, and the settings folder is left missing, so the adopt call has to
// create it itself.
struct Folders {
  TempDir root;
  fs::path program = root / "bin";
  fs::path settings = root / "config" / "loopora";
  Folders() { fs::create_directories(program); }
  void besideProgram(const std::string& name, const std::string& text) const { root.write("bin/" + name, text); }
};

// The six known names are copied, including the Recovery subfolder entry, and notes.txt is not.
// Every original stays beside the program.
TEST(FilesBesideProgram, AnEarlierVersionsFilesAreTakenIntoTheUserFolderAndLeftInPlace) {
  Folders folders;
  folders.besideProgram("Settings.set", "settings");
  folders.besideProgram("Recent.set", "recent");
  folders.besideProgram("Sentences.set", "snap=0\n");
  folders.besideProgram("Speeds.set", "speeds");
  folders.besideProgram("Dictation.recovery.txt", "typed before the crash");
  folders.besideProgram("Recovery/lesson1.txt", "recovered");
  folders.besideProgram("notes.txt", "not ours");

  const auto copied = loopora::adoptFilesBesideProgram(folders.program, folders.settings);

  EXPECT_EQ(copied.size(), 6u);
  EXPECT_EQ(copied.back(), "Settings.set");  // last: its presence marks the copy as complete
  for (const char* name : {"Settings.set", "Recent.set", "Sentences.set", "Speeds.set", "Dictation.recovery.txt",
                           "Recovery/lesson1.txt"}) {
    // Each copy is compared with its source byte for byte.
    EXPECT_EQ(TempDir::read(folders.settings / name), TempDir::read(folders.program / name)) << name;
    EXPECT_TRUE(fs::exists(folders.program / name)) << name;
  }
  EXPECT_FALSE(fs::exists(folders.settings / "notes.txt"));
}

// A Settings.set already in the user folder stops the whole adoption, so Recent.set is not taken
// even though the user folder lacks it.
TEST(FilesBesideProgram, NothingIsTakenOnceTheUserFolderHasSettings) {
  Folders folders;
  folders.besideProgram("Settings.set", "old");
  folders.besideProgram("Recent.set", "old recent");
  folders.root.write("config/loopora/Settings.set", "new");

  EXPECT_TRUE(loopora::adoptFilesBesideProgram(folders.program, folders.settings).empty());
  EXPECT_EQ(TempDir::read(folders.settings / "Settings.set"), "new");
  EXPECT_FALSE(fs::exists(folders.settings / "Recent.set"));
}

// A user folder with Recent.set but no Settings.set counts as an unfinished copy. Only the missing
// Settings.set is returned and copied, and the newer Recent.set is kept.
TEST(FilesBesideProgram, ACopyCutShortIsFinishedWithoutOverwritingWhatIsThere) {
  Folders folders;
  folders.besideProgram("Settings.set", "old settings");
  folders.besideProgram("Recent.set", "old recent");
  // A first run of this version that ended before Settings.set was copied, having written a recent list.
  folders.root.write("config/loopora/Recent.set", "recent of this version");

  const auto copied = loopora::adoptFilesBesideProgram(folders.program, folders.settings);

  EXPECT_EQ(copied, std::vector<std::string>{"Settings.set"});
  EXPECT_EQ(TempDir::read(folders.settings / "Recent.set"), "recent of this version");
  EXPECT_EQ(TempDir::read(folders.settings / "Settings.set"), "old settings");
}

// An empty program folder creates no Settings.set. Passing the same folder as both source and
// destination copies nothing, even when known files are there.
TEST(FilesBesideProgram, ANewInstallationOrTheSameFolderCopiesNothing) {
  Folders folders;
  EXPECT_TRUE(loopora::adoptFilesBesideProgram(folders.program, folders.settings).empty());
  EXPECT_FALSE(fs::exists(folders.settings / "Settings.set"));

  folders.besideProgram("Recent.set", "recent");
  EXPECT_TRUE(loopora::adoptFilesBesideProgram(folders.program, folders.program).empty());
}

// The test is skipped for root because taking away write permission does not stop root. The final
// line gives the permission back so the temporary folder can be removed, and it still runs after a
// failed EXPECT.
TEST(FilesBesideProgram, AFolderThisUserCannotWriteHoldsAnotherUsersFilesAndIsLeftAlone) {
  if (::geteuid() == 0) GTEST_SKIP() << "root can write every folder";
  Folders folders;
  folders.besideProgram("Settings.set", "root's settings");
  folders.besideProgram("Recent.set", "root's recent files");
  fs::permissions(folders.program, fs::perms::owner_write, fs::perm_options::remove);

  EXPECT_TRUE(loopora::adoptFilesBesideProgram(folders.program, folders.settings).empty());
  EXPECT_FALSE(fs::exists(folders.settings / "Recent.set"));
  fs::permissions(folders.program, fs::perms::owner_write, fs::perm_options::add);
}

// The linked Recent.set is not copied, yet Settings.set still is, so passing over one link does
// not stop the rest.
TEST(FilesBesideProgram, ASymbolicLinkBesideTheProgramIsNotFollowed) {
  Folders folders;
  const fs::path secret = folders.root.write("secret", "someone else's file");
  fs::create_symlink(secret, folders.program / "Recent.set");
  folders.besideProgram("Settings.set", "settings");

  loopora::adoptFilesBesideProgram(folders.program, folders.settings);

  EXPECT_FALSE(fs::exists(folders.settings / "Recent.set"));
  EXPECT_TRUE(fs::exists(folders.settings / "Settings.set"));
}

}  // namespace
