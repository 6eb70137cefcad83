/*
 * Reads whole files under a size cap, and replaces a file's contents by writing a temporary file
 * beside it and renaming that file over it. Reading opens the path, confirms through fstat that it
 * is a regular file no larger than the cap, then reads 64 KiB at a time and checks the cap again
 * as the content grows. Writing resolves a symbolic link to its target, gives the temporary file
 * the target's permissions, then writes, syncs, closes and renames, stopping at the first failure.
 * On that failure it removes the temporary file and returns errno as an error code. Descriptor
 * closes the file on every early return.
 */
#include "platform/components/rtf/SafeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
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
  // fd_ is set to -1 before closing, so the destructor does not close the descriptor a second
  // time, and a failing close is reported instead of being lost.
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
    // An interrupted call wrote nothing, so it is simply tried again.
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return false;
    if (written == 0) {
      errno = ENOSPC;  // a write that makes no progress is a full disk
      return false;
    }
    // A write may take only part of the bytes; the loop goes on with the rest.
    bytes.remove_prefix(size_t(written));
  }
  return true;
}

// Where the content really goes: a name that is a symbolic link keeps being one.
std::string targetOf(const std::string& path) {
  std::error_code error;
  // is_symlink reports errors through `error` and is then false, so an unreadable or missing path
  // is used as given.
  if (std::filesystem::is_symlink(path, error)) {
    const auto resolved = std::filesystem::weakly_canonical(path, error);
    if (!error) return resolved.string();
  }
  return path;
}

}  // namespace

std::optional<std::string> readAll(const std::string& path, size_t maxBytes) {
  std::error_code ignored;
  return readAll(path, ignored, maxBytes);
}

std::optional<std::string> readAll(const std::string& path, std::error_code& error, size_t maxBytes) {
  error.clear();
  // Returns std::nullopt, which converts to the empty optional<string> at each `return
  // failed(...)`.
  const auto failed = [&error](std::error_code reason) {
    error = reason;
    return std::nullopt;
  };
  Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (file.get() < 0) return failed(lastError());
  struct stat info {};
  if (::fstat(file.get(), &info) != 0) return failed(lastError());
  // Directories, pipes and devices are all refused with the same is_a_directory code.
  if (!S_ISREG(info.st_mode)) return failed(std::make_error_code(std::errc::is_a_directory));
  if (size_t(info.st_size) > maxBytes) return failed(std::make_error_code(std::errc::file_too_large));
  std::string content;
  std::vector<char> buffer(64 * 1024);
  while (true) {
    const ssize_t got = ::read(file.get(), buffer.data(), buffer.size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return failed(lastError());
    if (got == 0) return content;
    // The size seen by fstat can be out of date if the file grows. With maxBytes 100, a file of 80
    // bytes at fstat that yields 120 bytes in one read fails here.
    if (content.size() + size_t(got) > maxBytes) return failed(std::make_error_code(std::errc::file_too_large));
    content.append(buffer.data(), size_t(got));
  }
}

// True exactly when writeWhole returns an empty error code.
bool replaceContents(const std::string& path, std::string_view bytes) { return !writeWhole(path, bytes); }

std::error_code writeWhole(const std::string& path, std::string_view bytes) {
  if (path.empty()) return std::make_error_code(std::errc::no_such_file_or_directory);
  const std::string target = targetOf(path);
  // The temporary file sits in the target's folder, so the rename stays within one file system;
  // mkstemp overwrites the XXXXXX in `temporary` with a unique suffix.
  std::string temporary = target + ".XXXXXX";
  Descriptor file(::mkstemp(temporary.data()));
  if (file.get() < 0) return lastError();

  // A replaced file keeps its permissions; a new one gets the usual ones for the user's umask.
  struct stat old {};
  // The mask 07777 keeps the setuid, setgid and sticky bits along with the permissions.
  if (::stat(target.c_str(), &old) == 0) {
    ::fchmod(file.get(), old.st_mode & 07777);
  } else {
    // umask can only be read by setting it, so it is set to 0 and put back at once.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(file.get(), 0666 & ~mask);
  }

  std::error_code error;
  // The rename happens only after the data is synced and the file closed without error, so the
  // target holds either the old content or the whole new content.
  if (!writeAll(file.get(), bytes) || ::fsync(file.get()) != 0 || !file.closeChecked() ||
      std::rename(temporary.c_str(), target.c_str()) != 0) {
    error = lastError();
    ::unlink(temporary.c_str());
  }
  return error;
}

}  // namespace safe_file
