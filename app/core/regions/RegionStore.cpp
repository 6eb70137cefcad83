// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/core/regions/RegionStore.h"

#include "platform/base/StableHash.h"
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "platform/components/textfile/SafeFile.h"

namespace regions {
namespace {

constexpr const char* kSuffix = ".regions";
// The item's own name in a data-folder file name is cut to this many bytes: the name, the hash
// before it and the endings after it (".regions", ".damaged", and the safe writer's temporary
// ".NAME.saving-XXXXXX") must stay within the 255 bytes a file name may have.
constexpr std::size_t kLongestNameInDataFolder = 160;

// `name` cut to at most `bytes` bytes, never inside a UTF-8 character.
std::string cutName(const std::string& name, std::size_t bytes) {
  if (name.size() <= bytes) return name;
  std::size_t end = bytes;
  while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80) --end;
  return name.substr(0, end);
}
// A region list is a few lines; a larger file is not one of ours.
constexpr size_t kMaxBytes = 4u << 20;

std::optional<std::filesystem::file_time_type> modified(const std::filesystem::path& file) {
  std::error_code error;
  if (!std::filesystem::exists(file, error)) return std::nullopt;
  const auto time = std::filesystem::last_write_time(file, error);
  if (error) return std::nullopt;
  return time;
}

}  // namespace

std::filesystem::path RegionStore::besideMedia(const std::filesystem::path& media) const {
  return media.string() + kSuffix;
}

std::filesystem::path RegionStore::inDataFolder(const std::filesystem::path& media) const {
  std::error_code error;
  const std::string absolute = std::filesystem::absolute(media, error).string();
  char prefix[24];
  std::snprintf(prefix, sizeof prefix, "%016" PRIx64 "-", base::stableHash(absolute));
  // The item's own name after the hash, so that a person looking in the folder knows what is what;
  // the hash alone tells items apart, so a long name may be cut.
  return dataFolder_ / "regions" / (prefix + cutName(media.filename().string(), kLongestNameInDataFolder) + kSuffix);
}

RegionFileRead RegionStore::load(const std::filesystem::path& media, std::error_code& error) const {
  error.clear();
  const std::filesystem::path beside = besideMedia(media);
  const std::filesystem::path kept = inDataFolder(media);
  const auto besideTime = modified(beside);
  const auto keptTime = modified(kept);
  if (!besideTime && !keptTime) return {};
  const std::filesystem::path& chosen = !keptTime || (besideTime && *besideTime >= *keptTime) ? beside : kept;
  const auto bytes = safe_file::readAll(chosen.string(), error, kMaxBytes);
  if (!bytes) return {};
  return parseRegionFile(*bytes);
}

// Before a damaged list is replaced, its bytes are kept beside it once ("....regions.damaged"), so
// that lines the reader could not make sense of can still be mended by hand.
static void keepDamagedCopy(const std::filesystem::path& file) {
  const auto bytes = safe_file::readAll(file.string(), kMaxBytes);
  if (!bytes) return;
  const RegionFileRead read = parseRegionFile(*bytes);
  if (read.damagedLines == 0 && !read.headerMissing) return;
  const std::filesystem::path copy = file.string() + ".damaged";
  std::error_code error;
  if (!std::filesystem::exists(copy, error)) safe_file::writeWhole(copy.string(), *bytes);
}

std::error_code RegionStore::save(const std::filesystem::path& media, const RegionList& list) const {
  const std::string text = formatRegionFile(list);
  const std::filesystem::path beside = besideMedia(media);
  const std::filesystem::path kept = inDataFolder(media);
  keepDamagedCopy(beside);
  keepDamagedCopy(kept);
  std::error_code error = safe_file::writeWhole(beside.string(), text);
  if (!error) {
    // The copy in the data folder is older now; left there, it could win over this one later.
    std::error_code ignored;
    std::filesystem::remove(kept, ignored);
    return {};
  }
  std::filesystem::create_directories(kept.parent_path(), error);
  if (error) return error;
  return safe_file::writeWhole(kept.string(), text);
}

}  // namespace regions
