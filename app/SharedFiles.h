#pragma once
// Where Loopora finds what it ships (pictures, help page, forms): the folder share/loopora beside the
// program's own bin folder when installed, or the build tree's share/loopora when run from there.
#include <filesystem>
#include <optional>
#include <string_view>

namespace loopora {

// The folder that holds the running program.
std::filesystem::path programFolder();

// The file `relative` (such as "pictures/logo.png") in the first share/loopora found from
// `startFolder` upwards (the folder itself and up to three levels above it); nothing when none has it.
std::optional<std::filesystem::path> sharedFile(std::string_view relative, const std::filesystem::path& startFolder);
// The same, starting at the program's folder.
std::optional<std::filesystem::path> sharedFile(std::string_view relative);

}  // namespace loopora
