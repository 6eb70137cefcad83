// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/core/sentences/pauses/MediaIdentity.h"

#include "platform/base/StableHash.h"
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <system_error>

namespace pauses {

std::optional<std::string> mediaIdentity(const std::filesystem::path& media) {
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(media, error);
  if (error) return std::nullopt;
  const auto size = std::filesystem::file_size(absolute, error);
  if (error) return std::nullopt;
  const auto modified = std::filesystem::last_write_time(absolute, error);
  if (error) return std::nullopt;
  return absolute.string() + "\t" + std::to_string(size) + "\t" + std::to_string(modified.time_since_epoch().count());
}

std::filesystem::path entryName(const std::filesystem::path& media, const char* extension) {
  std::error_code error;
  const std::string absolute = std::filesystem::absolute(media, error).string();
  char name[48];
  std::snprintf(name, sizeof name, "%016" PRIx64 "%s", base::stableHash(absolute), extension);
  return name;
}

}  // namespace pauses
