// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The media files and folders opened last, newest first, kept in a small file of our own beside
// Settings.set (one path a line, UTF-8), so that Settings.set keeps its lines. Each change reads
// the file again first, so two copies of the program running at once both keep what they opened.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace loopora {

inline constexpr std::size_t kRecentLimit = 6;
inline constexpr const char* kRecentFileName = "Recent.set";

// The paths of a list file: newest first, without empty lines or repeats, at most `limit`.
std::vector<std::string> parseRecentList(std::string_view text, std::size_t limit = kRecentLimit);
std::string recentListText(const std::vector<std::string>& paths);

class RecentFiles {
 public:
  explicit RecentFiles(std::filesystem::path file, std::size_t limit = kRecentLimit);

  const std::vector<std::string>& paths() const { return paths_; }

  // Puts `path` first (moving it up when it is listed already) and drops the oldest beyond the
  // limit, then writes the file. Paths that a line cannot hold (empty, or with a line break) are
  // not kept. False when nothing was kept or the file could not be written.
  bool add(const std::string& path);
  // Reads the file again (another copy of the program may have changed it).
  void reload();

 private:
  std::filesystem::path file_;
  std::size_t limit_;
  std::vector<std::string> paths_;
};

}  // namespace loopora
