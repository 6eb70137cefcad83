// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/core/settings/FilesBesideProgram.h"

#include "app/core/settings/ProgramFiles.h"
#include "app/core/settings/SettingsFile.h"

#include <unistd.h>

#include <system_error>

namespace loopora {
namespace {

namespace fs = std::filesystem;

// symlink_status does not follow links, so a link to a file is not a plain file. An error also
// gives false.
bool isPlainFile(const fs::path& file) {
  std::error_code error;
  return fs::symlink_status(file, error).type() == fs::file_type::regular;
}

// Copies `from` to `to` unless `to` exists; true when a copy was made.
bool copyIfAbsent(const fs::path& from, const fs::path& to) {
  if (!isPlainFile(from)) return false;
  std::error_code error;
  // A failure here is not checked. The copy that follows then fails and returns false.
  fs::create_directories(to.parent_path(), error);
  // With skip_existing, an existing target is left alone and copy_file returns false, so the file
  // is not listed as copied.
  return fs::copy_file(from, to, fs::copy_options::skip_existing, error) && !error;
}

}  // namespace

std::vector<std::string> adoptFilesBesideProgram(const fs::path& programFolder, const fs::path& settingsFolder) {
  std::vector<std::string> copied;
  std::error_code error;
  // This stops when the settings folder already has settings, when both folders are one, or when
  // this user cannot write the program folder.
  if (fs::exists(settingsFolder / kSettingsFileName, error) || fs::equivalent(programFolder, settingsFolder, error) ||
      ::access(programFolder.c_str(), W_OK) != 0)
    return copied;
  const ProgramFiles earlier = programFilesBeside(programFolder / kSettingsFileName);
  const ProgramFiles now = programFilesBeside(settingsFolder / kSettingsFileName);
  const auto take = [&copied](const fs::path& from, const fs::path& to) {
    if (copyIfAbsent(from, to)) copied.push_back(from.filename().string());
  };
  take(earlier.sentences, now.sentences);
  take(earlier.speeds, now.speeds);
  take(earlier.recent, now.recent);
  take(earlier.legacyRecovery, now.legacyRecovery);
  // Recovery files are copied one at a time, and only from a real directory, not a link to one.
  // The walk stops at the first error.
  if (fs::symlink_status(earlier.recovery, error).type() == fs::file_type::directory) {
    for (fs::directory_iterator entry(earlier.recovery, error), end; !error && entry != end; entry.increment(error))
      take(entry->path(), now.recovery / entry->path().filename());
  }
  take(earlier.settings, now.settings);
  return copied;
}

}  // namespace loopora
