// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading the mount table (/proc/self/mounts) and the file-system table (/etc/fstab): both hold one
// file system a line as "source mount-point type options ...", with blanks in names written as octal
// escapes such as "\040".
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace components {

struct MountEntry {
  std::string source;
  std::string mountPoint;
  std::string type;
};

// The entries of a table's text; comment lines and lines with fewer than three fields are skipped.
std::vector<MountEntry> parseMountTable(std::string_view text);

// The entries of a table file; none when the file cannot be read.
std::vector<MountEntry> readMountTable(const std::filesystem::path& file);

// Replaces the octal escapes "\ooo" of a table field by the bytes they name.
std::string unescapeMountField(std::string_view field);

}  // namespace components
