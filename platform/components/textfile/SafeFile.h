// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading and replacing whole files without ever leaving a half-written one: the new content
// goes to a temporary file in the same folder, is flushed to disk, and only then takes the old
// file's name. A failure at any point leaves the old file as it was.
//
// The temporary file of "NAME" is the hidden ".NAME.saving-XXXXXX" beside it, locked while
// it is written. One left behind by a process that died mid-save is removed by the next save of
// the same file, or by removeStaleTemporaries; nothing else in the folder is ever touched.
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace safe_file {

// Larger files are refused rather than read into memory.
inline constexpr size_t kDefaultMaxBytes = 64u << 20;

std::optional<std::string> readAll(const std::string& path, size_t maxBytes = kDefaultMaxBytes);
// The same, saying why nothing came back: the system's reason, std::errc::file_too_large for a
// file over `maxBytes` and std::errc::is_a_directory for anything but a regular file.
std::optional<std::string> readAll(const std::string& path, std::error_code& error,
                                   size_t maxBytes = kDefaultMaxBytes);

// True when the file holds exactly `bytes` afterwards.
bool replaceContents(const std::string& path, std::string_view bytes);
// The same, saying why not: no error when the file holds exactly `bytes` afterwards.
std::error_code writeWhole(const std::string& path, std::string_view bytes);

// The name pattern of the temporary files of `path`, without the six random characters.
std::string temporaryPrefixOf(const std::string& path);
// Removes the temporary files of `path` that no living save holds; the number removed.
size_t removeStaleTemporaries(const std::string& path);

}  // namespace safe_file
