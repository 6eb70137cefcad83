// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/core/sentences/pauses/LevelTrackCache.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <system_error>

#include "app/core/sentences/pauses/MediaIdentity.h"
#include "platform/components/textfile/SafeFile.h"

namespace pauses {
namespace {

// Changes whenever the way levels are measured changes, so that old tracks are not reused.
constexpr const char* kHeader = "loopora-levels 1";
constexpr const char* kTrailer = "end\n";
// Ten hours of 10 ms windows, and a little for the text around them.
constexpr std::size_t kLargestEntry = 2 * 3'600'000 + 4096;

std::int16_t centiDb(float db) {
  return std::int16_t(std::lround(std::clamp(double(db), double(kSilenceDb), 0.0) * 100.0));
}

}  // namespace

std::filesystem::path LevelTrackCache::entryFile(const std::filesystem::path& media) const {
  return folder_ / entryName(media, ".levels");
}

std::optional<LevelTrack> LevelTrackCache::find(const std::filesystem::path& media) const {
  const auto key = mediaIdentity(media);
  if (!key) return std::nullopt;
  const auto bytes = safe_file::readAll(entryFile(media).string(), kLargestEntry);
  if (!bytes) return std::nullopt;
  const std::string prefix = std::string(kHeader) + "\n" + *key + "\n";
  if (bytes->compare(0, prefix.size(), prefix) != 0) return std::nullopt;
  std::size_t at = prefix.size();
  const std::size_t lineEnd = bytes->find('\n', at);
  if (lineEnd == std::string::npos) return std::nullopt;
  std::size_t count = 0;
  char extra = 0;
  if (std::sscanf(bytes->substr(at, lineEnd - at).c_str(), "levels %zu %c", &count, &extra) != 1) return std::nullopt;
  at = lineEnd + 1;
  // The count, the data and the trailer must all agree, so that a cut-off entry is never taken whole.
  if (count == 0 || bytes->size() != at + 2 * count + std::char_traits<char>::length(kTrailer) ||
      bytes->compare(at + 2 * count, std::string::npos, kTrailer) != 0) {
    return std::nullopt;
  }
  LevelTrack track;
  track.levelsDb.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    const auto low = std::uint8_t((*bytes)[at + 2 * i]);
    const auto high = std::uint8_t((*bytes)[at + 2 * i + 1]);
    const auto value = std::int16_t(std::uint16_t(low | (high << 8)));
    if (value > 0 || value < std::int16_t(kSilenceDb * 100)) return std::nullopt;
    track.levelsDb.push_back(float(value) / 100.0f);
  }
  return track;
}

bool LevelTrackCache::store(const std::filesystem::path& media, const LevelTrack& track) const {
  const auto key = mediaIdentity(media);
  if (!key || track.levelsDb.empty() || track.windowSeconds != kLevelWindowSeconds) return false;
  std::error_code error;
  std::filesystem::create_directories(folder_, error);
  if (error) return false;
  std::string data = std::string(kHeader) + "\n" + *key + "\nlevels " + std::to_string(track.levelsDb.size()) + "\n";
  data.reserve(data.size() + 2 * track.levelsDb.size() + 8);
  for (const float db : track.levelsDb) {
    const auto value = std::uint16_t(centiDb(db));
    data.push_back(char(value & 0xFF));
    data.push_back(char(value >> 8));
  }
  data += kTrailer;
  return !safe_file::writeWhole(entryFile(media).string(), data);
}

}  // namespace pauses
