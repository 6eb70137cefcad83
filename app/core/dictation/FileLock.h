// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An exclusive lock on a small lock file (flock), held for as long as the object lives: the
// operating system drops it when the holder ends, however it ends, so a lock that can be taken
// names an owner that is gone. A holder that is done removes the lock file while still holding it;
// whoever opened the old file before it went sees that it is no longer the one at that name and
// tries again.
#include <filesystem>
#include <optional>

namespace loopora {

class FileLock {
 public:
  // The lock on `file` (created when missing); nothing when another holder has it or the file
  // cannot be made.
  static std::optional<FileLock> tryTake(const std::filesystem::path& file);

  FileLock(FileLock&& other) noexcept;
  FileLock& operator=(FileLock&& other) noexcept;
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  ~FileLock();

  // Removes the lock file, then lets the lock go.
  void removeAndRelease();
  const std::filesystem::path& file() const { return file_; }

 private:
  FileLock(std::filesystem::path file, int descriptor) : file_(std::move(file)), descriptor_(descriptor) {}
  void release();

  std::filesystem::path file_;
  int descriptor_ = -1;
};

}  // namespace loopora
