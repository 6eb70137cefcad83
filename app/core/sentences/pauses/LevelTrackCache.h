// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Level tracks kept in a cache folder, one binary file per item, checked against the item's path,
// size and modification time. A level is stored in hundredths of a decibel in two bytes, so an hour
// (360 000 windows) takes about 700 kB and reads back exactly enough to find the same pauses.
#include <filesystem>
#include <optional>

#include "app/core/sentences/pauses/LevelTrack.h"

namespace pauses {

class LevelTrackCache {
 public:
  explicit LevelTrackCache(std::filesystem::path folder) : folder_(std::move(folder)) {}

  // Nothing when there is no entry, or it is for another version of the file, or it is damaged.
  std::optional<LevelTrack> find(const std::filesystem::path& media) const;
  // False when the cache could not be written; the track is then simply decoded again next time.
  bool store(const std::filesystem::path& media, const LevelTrack& track) const;

  std::filesystem::path entryFile(const std::filesystem::path& media) const;

 private:
  std::filesystem::path folder_;
};

}  // namespace pauses
