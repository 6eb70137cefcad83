// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/core/settings/RecentFiles.h"

#include <algorithm>

#include "platform/components/textfile/SafeFile.h"

namespace loopora {
namespace {

// Far more than a few paths: a larger file is not ours.
constexpr std::size_t kMaxBytes = 256 * 1024;

// A listed path has to fit on one line of the file, so it must be non-empty and contain neither CR
// nor LF.
bool fitsOnALine(const std::string& path) { return !path.empty() && path.find_first_of("\r\n") == std::string::npos; }

}  // namespace

std::vector<std::string> parseRecentList(std::string_view text, std::size_t limit) {
  std::vector<std::string> paths;
  // Stops once `limit` paths are kept; skipped lines do not count, so with limit 6 and one repeat
  // among the first seven lines there are still six paths.
  while (!text.empty() && paths.size() < limit) {
    const std::size_t end = text.find('\n');
    std::string line(text.substr(0, end));
    // Without another LF this was the last line and the view empties; a trailing LF also leaves it
    // empty, so no empty last line is read.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    // Drops the CR of a CR LF ending, so files written with either ending read alike.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Lines the program never writes (a hand-edited file) are passed over.
    if (!fitsOnALine(line) || std::find(paths.begin(), paths.end(), line) != paths.end()) continue;
    paths.push_back(std::move(line));
  }
  return paths;
}

std::string recentListText(const std::vector<std::string>& paths) {
  std::string text;
  for (const std::string& path : paths) text += path + "\n";
  return text;
}

RecentFiles::RecentFiles(std::filesystem::path file, std::size_t limit) : file_(std::move(file)), limit_(limit) {
  reload();
}

void RecentFiles::reload() {
  const auto text = safe_file::readAll(file_.string(), kMaxBytes);
  paths_ = text ? parseRecentList(*text, limit_) : std::vector<std::string>{};
}

bool RecentFiles::add(const std::string& path) {
  // A limit of 0 could keep nothing, so it is refused like an unusable path.
  if (!fitsOnALine(path) || limit_ == 0) return false;
  // Reads the file again first so that paths another running copy added since the last read are
  // kept, then removes any earlier place of `path` before putting it first.
  reload();
  std::erase(paths_, path);
  paths_.insert(paths_.begin(), path);
  // With limit 6 and six paths listed, a new path makes seven and the last, oldest one is dropped.
  if (paths_.size() > limit_) paths_.resize(limit_);
  return safe_file::replaceContents(file_.string(), recentListText(paths_));
}

}  // namespace loopora
