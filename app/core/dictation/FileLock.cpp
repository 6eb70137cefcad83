// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/core/dictation/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace loopora {
namespace {

// Whether `descriptor` is still the file called `file`: a holder that was done may have removed it
// between our open and our lock.
bool stillNamed(int descriptor, const std::filesystem::path& file) {
  struct stat opened {}, named {};
  if (::fstat(descriptor, &opened) != 0 || ::stat(file.c_str(), &named) != 0) return false;
  return opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

}  // namespace

std::optional<FileLock> FileLock::tryTake(const std::filesystem::path& file) {
  // A few rounds cover holders that remove the file just as we open it.
  for (int attempt = 0; attempt < 8; ++attempt) {
    const int descriptor = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (descriptor < 0) return std::nullopt;
    int result;
    do result = ::flock(descriptor, LOCK_EX | LOCK_NB);
    while (result != 0 && errno == EINTR);
    if (result != 0) {
      ::close(descriptor);
      return std::nullopt;
    }
    if (stillNamed(descriptor, file)) return FileLock(file, descriptor);
    ::close(descriptor);
  }
  return std::nullopt;
}

FileLock::FileLock(FileLock&& other) noexcept
    : file_(std::move(other.file_)), descriptor_(std::exchange(other.descriptor_, -1)) {}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
  if (this != &other) {
    release();
    file_ = std::move(other.file_);
    descriptor_ = std::exchange(other.descriptor_, -1);
  }
  return *this;
}

FileLock::~FileLock() { release(); }

void FileLock::removeAndRelease() {
  if (descriptor_ < 0) return;
  ::unlink(file_.c_str());
  release();
}

void FileLock::release() {
  if (descriptor_ >= 0) ::close(std::exchange(descriptor_, -1));
}

}  // namespace loopora
