// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the analysis caches know an item by: its absolute path, size and modification time, so that
// an edited or replaced file is analysed afresh; and the names of their entries.
#include <filesystem>
#include <optional>
#include <string>

namespace pauses {

// The item as a cache knows it; nothing when it cannot be looked at.
std::optional<std::string> mediaIdentity(const std::filesystem::path& media);

// The name of an item's entry in a cache folder: a hash of its absolute path and `extension`.
std::filesystem::path entryName(const std::filesystem::path& media, const char* extension);

}  // namespace pauses
