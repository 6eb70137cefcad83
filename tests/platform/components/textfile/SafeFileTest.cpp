// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/components/textfile/SafeFile.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <thread>
#include <vector>

#include "tests/support/FileSizeLimit.h"
#include "tests/support/TempDir.h"

namespace {

using test_support::TempDir;

size_t filesIn(const std::filesystem::path& folder) {
  return size_t(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()));
}

// The temporary files of `target` now in its folder: the prefix and six random characters.
std::vector<std::filesystem::path> temporariesOf(const std::filesystem::path& target) {
  const std::string prefix = std::filesystem::path(safe_file::temporaryPrefixOf(target.string())).filename().string();
  std::vector<std::filesystem::path> found;
  for (const auto& entry : std::filesystem::directory_iterator(target.parent_path())) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with(prefix) && name.size() == prefix.size() + 6) found.push_back(entry.path());
  }
  return found;
}

// A child process that saves `target` over and over with large contents, stopped (SIGSTOP) at a
// moment when one of its temporary files exists: a save caught in the middle.
class SavingChild {
 public:
  explicit SavingChild(const std::filesystem::path& target) {
    pid_ = ::fork();
    if (pid_ == 0) {
      const std::string big(8u << 20, 'n');
      for (;;) safe_file::writeWhole(target.string(), big);
    }
  }
  ~SavingChild() {
    if (pid_ > 0) kill(SIGKILL);
  }
  SavingChild(const SavingChild&) = delete;
  SavingChild& operator=(const SavingChild&) = delete;

  // Stops the child mid-save; false when no save was caught within ten seconds.
  bool stopMidSave(const std::filesystem::path& target) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < end) {
      if (!temporariesOf(target).empty()) {
        ::kill(pid_, SIGSTOP);
        int status = 0;
        ::waitpid(pid_, &status, WUNTRACED);
        // Stopped between creating its file and locking it, the save would look abandoned.
        if (const auto held = temporariesOf(target); !held.empty() && lockedByAnother(held.front())) return true;
        ::kill(pid_, SIGCONT);
      }
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return false;
  }

  static bool lockedByAnother(const std::filesystem::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    ::close(fd);
    return locked;
  }

  void kill(int signal) {
    ::kill(pid_, signal);
    if (signal == SIGKILL) {
      ::waitpid(pid_, nullptr, 0);
      pid_ = -1;
    }
  }

 private:
  pid_t pid_ = -1;
};

TEST(SafeFileTest, CreatesAndReplaces) {
  TempDir dir;
  const auto path = (dir / "notes.txt").string();
  ASSERT_TRUE(safe_file::replaceContents(path, "first"));
  ASSERT_TRUE(safe_file::replaceContents(path, "second, longer"));
  EXPECT_EQ(safe_file::readAll(path), "second, longer");
  EXPECT_EQ(filesIn(dir.path()), 1u);  // no temporary file left behind
}

TEST(SafeFileTest, InterruptedWriteLeavesTheOldFileWhole) {
  TempDir dir;
  const auto path = dir.write("lesson1.txt", "what I typed yesterday\r\n").string();
  bool written = true;
  {
    test_support::FileSizeLimit limit(8);
    written = safe_file::replaceContents(path, std::string(4096, 'x'));
  }
  EXPECT_FALSE(written);
  EXPECT_EQ(TempDir::read(path), "what I typed yesterday\r\n");
  EXPECT_EQ(filesIn(dir.path()), 1u);
}

TEST(SafeFileTest, KeepsPermissionsOfTheReplacedFile) {
  TempDir dir;
  const auto path = dir.write("private.txt", "a").string();
  ASSERT_EQ(chmod(path.c_str(), 0600), 0);
  ASSERT_TRUE(safe_file::replaceContents(path, "b"));
  struct stat info {};
  ASSERT_EQ(stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST(SafeFileTest, WritesThroughASymbolicLink) {
  TempDir dir;
  const auto real = dir.write("real.txt", "old");
  std::filesystem::create_symlink(real, dir / "link.txt");
  ASSERT_TRUE(safe_file::replaceContents((dir / "link.txt").string(), "new"));
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.txt"));
  EXPECT_EQ(TempDir::read(real), "new");
}

TEST(SafeFileTest, FailuresReportedAndNothingCreated) {
  TempDir dir;
  EXPECT_FALSE(safe_file::replaceContents((dir / "missing-folder" / "a.txt").string(), "x"));
  EXPECT_FALSE(safe_file::replaceContents("", "x"));
  EXPECT_FALSE(safe_file::readAll((dir / "absent.txt").string()).has_value());
  EXPECT_FALSE(safe_file::readAll(dir.path().string()).has_value());  // a folder is no file
}

TEST(SafeFileTest, TemporaryFileIsHiddenBesideTheTargetAndNamedAfterIt) {
  TempDir dir;
  const auto prefix = safe_file::temporaryPrefixOf((dir / "doc.txt").string());
  EXPECT_EQ(prefix, (dir / ".doc.txt.saving-").string());
  // A name too long for the mark still gets a temporary name that fits in a folder entry.
  const std::string longName(250, 'a');
  ASSERT_TRUE(safe_file::replaceContents((dir / longName).string(), "long"));
  EXPECT_EQ(TempDir::read(dir / longName), "long");
}

TEST(SafeFileTest, SaveKilledMidwayLeavesATemporaryThatTheNextSaveRemoves) {
  TempDir dir;
  const auto target = dir.write("doc.txt", "before");
  // Files that are not temporaries of this target, some of them looking much like one.
  const std::vector<std::string> others{"doc.txt.AbC123",
                                        ".doc.txt.saving-",
                                        ".doc.txt.saving-abc",
                                        ".doc.txt.saving-abcdefg",
                                        ".doc.rtf.saving-AbC123",
                                        ".other.txt.saving-AbC123",
                                        "doc.txt.saving-AbC123"};
  for (const auto& name : others) dir.write(name, "keep");

  SavingChild child(target);
  ASSERT_TRUE(child.stopMidSave(target));
  const auto caught = temporariesOf(target);
  ASSERT_EQ(caught.size(), 1u);
  // A save that is still going on (the child only stopped) keeps its file.
  EXPECT_EQ(safe_file::removeStaleTemporaries(target.string()), 0u);
  EXPECT_TRUE(std::filesystem::exists(caught.front()));

  child.kill(SIGKILL);
  EXPECT_TRUE(std::filesystem::exists(caught.front()));  // what a killed save leaves behind
  const std::string content = TempDir::read(target);
  EXPECT_TRUE(content == "before" || content == std::string(8u << 20, 'n'));  // never torn

  ASSERT_TRUE(safe_file::replaceContents(target.string(), "after"));
  EXPECT_TRUE(temporariesOf(target).empty());
  EXPECT_EQ(TempDir::read(target), "after");
  for (const auto& name : others) EXPECT_EQ(TempDir::read(dir / name), "keep") << name;
}

TEST(SafeFileTest, StaleTemporariesRemovedWithoutASave) {
  TempDir dir;
  const auto target = dir.write("Settings.set", "settings");
  {
    SavingChild child(target);
    ASSERT_TRUE(child.stopMidSave(target));
    child.kill(SIGKILL);
  }
  ASSERT_EQ(temporariesOf(target).size(), 1u);
  EXPECT_EQ(safe_file::removeStaleTemporaries(target.string()), 1u);
  EXPECT_TRUE(temporariesOf(target).empty());
  EXPECT_TRUE(std::filesystem::exists(target));
}

TEST(SafeFileTest, RefusesFilesBeyondTheLimit) {
  TempDir dir;
  const auto path = dir.write("big.txt", std::string(100, 'x')).string();
  EXPECT_FALSE(safe_file::readAll(path, 99).has_value());
  EXPECT_EQ(safe_file::readAll(path, 100)->size(), 100u);
}

}  // namespace
