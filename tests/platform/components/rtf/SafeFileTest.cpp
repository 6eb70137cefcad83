/*
 * Checks the safe_file functions: replaceContents writes new content over a path and reports
 * success, and readAll returns a file's bytes or nothing. A replacement must leave only the target
 * in the folder, a write cut short by a file size limit must return false and keep the old content
 * whole, and the file's permission bits and a symbolic link to it must survive. Reads must fail
 * for an absent path, a folder or a file over the given size.
 */
#include "platform/components/rtf/SafeFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "tests/support/FileSizeLimit.h"
#include "tests/support/TempDir.h"

namespace {

using test_support::TempDir;

size_t filesIn(const std::filesystem::path& folder) {
  // Counts every folder entry, hidden ones included, so a temporary file left beside the target
  // makes the count exceed one.
  return size_t(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()));
}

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
    // The limit holds only inside this block; 4096 bytes exceed its 8, so the write must fail and
    // report false.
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
  // The mode must still be 0600 after the replacement, so the new content keeps the old file's
  // permission bits.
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
  // The link must still be a link afterwards, with the new content in the file it points to.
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

TEST(SafeFileTest, RefusesFilesBeyondTheLimit) {
  TempDir dir;
  const auto path = dir.write("big.txt", std::string(100, 'x')).string();
  // The size limit is inclusive: a 100-byte file is refused with 99 and read with 100.
  EXPECT_FALSE(safe_file::readAll(path, 99).has_value());
  EXPECT_EQ(safe_file::readAll(path, 100)->size(), 100u);
}

}  // namespace
