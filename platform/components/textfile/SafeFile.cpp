// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/components/textfile/SafeFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string_view>
#include <utility>
#include <vector>

namespace safe_file {
namespace {

// A file descriptor closed when done.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  bool closeChecked() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

std::error_code lastError() { return {errno, std::generic_category()}; }

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return false;
    if (written == 0) {
      errno = ENOSPC;  // a write that makes no progress is a full disk
      return false;
    }
    bytes.remove_prefix(size_t(written));
  }
  return true;
}

// Where the content really goes: a name that is a symbolic link keeps being one.
std::string targetOf(const std::string& path) {
  std::error_code error;
  if (std::filesystem::is_symlink(path, error)) {
    const auto resolved = std::filesystem::weakly_canonical(path, error);
    if (!error) return resolved.string();
  }
  return path;
}

constexpr std::string_view kTemporaryMark = ".saving-";
constexpr size_t kRandomLength = 6;  // mkstemp's XXXXXX
constexpr size_t kLongestName = 255;

// The folder and the name pattern of a resolved target's temporary files. A very long name is cut
// so that the temporary name still fits in a folder entry.
struct TemporaryPattern {
  std::filesystem::path folder;
  std::string prefix;
};

TemporaryPattern temporaryPatternOf(const std::string& target) {
  const std::filesystem::path path(target);
  std::string name = path.filename().string();
  const size_t room = kLongestName - 1 - kTemporaryMark.size() - kRandomLength;
  if (name.size() > room) name.resize(room);
  std::filesystem::path folder = path.parent_path();
  if (folder.empty()) folder = ".";
  return {folder, "." + name + std::string(kTemporaryMark)};
}

bool isRandomPart(std::string_view text) {
  if (text.size() != kRandomLength) return false;
  for (const char c : text) {
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
  }
  return true;
}

// Removes one temporary file unless a living save holds its lock. The name must still be the file
// that was locked, so a file put there meanwhile is left alone.
bool removeIfStale(const std::filesystem::path& candidate) {
  Descriptor file(::open(candidate.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (file.get() < 0) return false;
  struct stat locked {};
  if (::fstat(file.get(), &locked) != 0 || !S_ISREG(locked.st_mode)) return false;
  if (::flock(file.get(), LOCK_EX | LOCK_NB) != 0) return false;
  struct stat named {};
  if (::lstat(candidate.c_str(), &named) != 0 || named.st_dev != locked.st_dev || named.st_ino != locked.st_ino)
    return false;
  return ::unlink(candidate.c_str()) == 0;
}

size_t removeStaleOf(const std::string& target) {
  const auto pattern = temporaryPatternOf(target);
  std::error_code error;
  std::filesystem::directory_iterator entries(pattern.folder, error);
  if (error) return 0;
  size_t removed = 0;
  for (const auto& entry : entries) {
    const std::string name = entry.path().filename().string();
    if (!name.starts_with(pattern.prefix) || !isRandomPart(std::string_view(name).substr(pattern.prefix.size())))
      continue;
    if (removeIfStale(entry.path())) ++removed;
  }
  return removed;
}

// A new temporary file for `target`, locked for as long as it stays open. A cleaner of another
// process may take a file in the moment between its creation and its lock; such a file has lost
// its name by the time the lock is ours, and another one is made.
std::optional<std::pair<std::string, int>> newTemporaryFor(const std::string& target) {
  const auto pattern = temporaryPatternOf(target);
  for (int attempt = 0; attempt < 3; ++attempt) {
    std::string name = (pattern.folder / (pattern.prefix + std::string(kRandomLength, 'X'))).string();
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat info {};
    if (::flock(fd, LOCK_EX) == 0 && ::fstat(fd, &info) == 0 && info.st_nlink > 0) return std::pair(name, fd);
    const int saved = errno;
    ::close(fd);
    errno = saved;
  }
  errno = EAGAIN;
  return std::nullopt;
}

}  // namespace

std::string temporaryPrefixOf(const std::string& path) {
  const auto pattern = temporaryPatternOf(targetOf(path));
  return (pattern.folder / pattern.prefix).string();
}

size_t removeStaleTemporaries(const std::string& path) {
  if (path.empty()) return 0;
  return removeStaleOf(targetOf(path));
}

std::optional<std::string> readAll(const std::string& path, size_t maxBytes) {
  std::error_code ignored;
  return readAll(path, ignored, maxBytes);
}

std::optional<std::string> readAll(const std::string& path, std::error_code& error, size_t maxBytes) {
  error.clear();
  const auto failed = [&error](std::error_code reason) {
    error = reason;
    return std::nullopt;
  };
  Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (file.get() < 0) return failed(lastError());
  struct stat info {};
  if (::fstat(file.get(), &info) != 0) return failed(lastError());
  if (!S_ISREG(info.st_mode)) return failed(std::make_error_code(std::errc::is_a_directory));
  if (size_t(info.st_size) > maxBytes) return failed(std::make_error_code(std::errc::file_too_large));
  std::string content;
  std::vector<char> buffer(64 * 1024);
  while (true) {
    const ssize_t got = ::read(file.get(), buffer.data(), buffer.size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return failed(lastError());
    if (got == 0) return content;
    if (content.size() + size_t(got) > maxBytes) return failed(std::make_error_code(std::errc::file_too_large));
    content.append(buffer.data(), size_t(got));
  }
}

bool replaceContents(const std::string& path, std::string_view bytes) { return !writeWhole(path, bytes); }

std::error_code writeWhole(const std::string& path, std::string_view bytes) {
  if (path.empty()) return std::make_error_code(std::errc::no_such_file_or_directory);
  const std::string target = targetOf(path);
  removeStaleOf(target);
  auto created = newTemporaryFor(target);
  if (!created) return lastError();
  const std::string temporary = created->first;
  Descriptor file(created->second);

  // A replaced file keeps its permissions; a new one gets the usual ones for the user's umask.
  struct stat old {};
  if (::stat(target.c_str(), &old) == 0) {
    ::fchmod(file.get(), old.st_mode & 07777);
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(file.get(), 0666 & ~mask);
  }

  std::error_code error;
  if (!writeAll(file.get(), bytes) || ::fsync(file.get()) != 0 || !file.closeChecked() ||
      std::rename(temporary.c_str(), target.c_str()) != 0) {
    error = lastError();
    ::unlink(temporary.c_str());
  }
  return error;
}

}  // namespace safe_file
