// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where an item's saved regions are kept: in a file beside the media ("lesson.mp3" ->
// "lesson.mp3.regions"), or, when that folder cannot be written (a disc, a shared folder), in the
// user's data folder under a name made from the item's full path. Written through the safe-file
// writer, so a failed save never leaves a half-written list.
#include <filesystem>
#include <string>
#include <system_error>

#include "app/core/regions/RegionFile.h"

namespace regions {

class RegionStore {
 public:
  explicit RegionStore(std::filesystem::path dataFolder) : dataFolder_(std::move(dataFolder)) {}

  std::filesystem::path besideMedia(const std::filesystem::path& media) const;
  std::filesystem::path inDataFolder(const std::filesystem::path& media) const;

  // The item's regions from whichever of the two files was written last; an empty list when
  // neither exists. `error` is set when a file exists but cannot be read.
  RegionFileRead load(const std::filesystem::path& media, std::error_code& error) const;
  // Saves beside the media, else in the data folder; the error of the last place tried when neither
  // could be written.
  std::error_code save(const std::filesystem::path& media, const RegionList& list) const;

 private:
  std::filesystem::path dataFolder_;
};

}  // namespace regions
