// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/core/settings/UserFolders.h"

#include <cstdlib>

namespace loopora {
namespace {

// Pairs a folder kind's XDG environment variable with its fallback path below HOME.
struct Convention {
  const char* variable;
  const char* underHome;
};

Convention conventionOf(UserFolder kind) {
  switch (kind) {
    case UserFolder::Config: return {"XDG_CONFIG_HOME", ".config"};
    case UserFolder::Data: return {"XDG_DATA_HOME", ".local/share"};
    case UserFolder::Cache: return {"XDG_CACHE_HOME", ".cache"};
  }
  // Reached only for a value that is none of the enumerators; it takes the cache convention.
  return {"XDG_CACHE_HOME", ".cache"};
}

std::string_view environment(const char* name) {
  const char* value = std::getenv(name);
  // An unset variable reads as empty, which userFolderFrom passes over just like an unusable
  // value.
  return value ? value : "";
}

}  // namespace

std::optional<std::filesystem::path> userFolderFrom(UserFolder kind, std::string_view xdgHome, std::string_view home) {
  // A relative value such as "cfg" fails the leading-slash test and falls through to HOME.
  if (!xdgHome.empty() && xdgHome.front() == '/') return std::filesystem::path(xdgHome) / kUserFolderName;
  if (!home.empty()) return std::filesystem::path(home) / conventionOf(kind).underHome / kUserFolderName;
  return std::nullopt;
}

std::filesystem::path userFolder(UserFolder kind) {
  if (auto folder = userFolderFrom(kind, environment(conventionOf(kind).variable), environment("HOME"))) return *folder;
  // With no absolute XDG value and no HOME, the folder goes under the system's temporary folder.
  return std::filesystem::temp_directory_path() / kUserFolderName;
}

}  // namespace loopora
