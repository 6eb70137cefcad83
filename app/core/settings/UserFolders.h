// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Loopora's folders among the user's own (the XDG base directories): settings, kept data and caches.
// Only an absolute XDG_*_HOME counts, a relative one is ignored; without one, the folder under HOME.
#include <filesystem>
#include <optional>
#include <string_view>

namespace loopora {

// The name of Loopora's folder in each of the user's folders.
inline constexpr const char* kUserFolderName = "loopora";

enum class UserFolder {
  Config,  // $XDG_CONFIG_HOME/loopora or ~/.config/loopora
  Data,    // $XDG_DATA_HOME/loopora or ~/.local/share/loopora
  Cache,   // $XDG_CACHE_HOME/loopora or ~/.cache/loopora
};

// The folder from the values of the kind's XDG variable and of HOME; nothing when neither gives one.
std::optional<std::filesystem::path> userFolderFrom(UserFolder kind, std::string_view xdgHome, std::string_view home);

// The folder from this process's environment; the temporary folder's "loopora" without either.
std::filesystem::path userFolder(UserFolder kind);

}  // namespace loopora
