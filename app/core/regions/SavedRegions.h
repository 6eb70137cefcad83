// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The saved regions of the item being played: named stretches the learner keeps to come back to,
// added from the repeat region, renamed, removed and jumped to. The list is read when first needed
// for an item and written at once after every change. A file that could only partly be read is left
// untouched until the learner changes the list; then the regions that were read are written.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "app/core/practice/PracticeState.h"
#include "app/core/regions/RegionStore.h"
#include "platform/components/playback/MediaPlayer.h"

namespace loopora {

// The name a new region gets: its times, "01:02.3–01:05.8".
std::string defaultRegionName(double start, double end);

// What a change did: whether the list changed, and what the learner should be told (empty when all
// went well). A list that changed but could not be written says so.
struct RegionChange {
  bool changed = false;
  std::string problem;
};

class SavedRegions {
 public:
  explicit SavedRegions(regions::RegionStore store) : store_(std::move(store)) {}

  // The item playing now: its local file, or empty when there is none. Cheap; call on every tick.
  void follow(const std::filesystem::path& media);
  const std::filesystem::path& media() const { return media_; }

  // The item's list, read from its file the first time it is asked for.
  const regions::RegionList& list();
  // Once for each read that found a damaged or unreadable file: what to tell the learner.
  std::optional<std::string> takeProblem();

  RegionChange addCurrent(const PracticeState& state);
  RegionChange rename(size_t index, std::string_view name);
  RegionChange remove(size_t index);
  // Makes region `index` the repeat region and plays it from its start.
  bool jump(size_t index, PracticeState& state, components::MediaPlayer* player);

 private:
  void load();
  RegionChange saved();

  regions::RegionStore store_;
  std::filesystem::path media_;
  bool loaded_ = false;
  // A file that exists but could not be read at all: writing the list would replace what it holds.
  bool unreadable_ = false;
  regions::RegionList list_;
  std::optional<std::string> problem_;
};

}  // namespace loopora
