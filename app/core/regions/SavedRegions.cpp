// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/core/regions/SavedRegions.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "app/core/dictation/FileProblems.h"
#include "app/core/practice/SentenceCommands.h"
#include "app/core/practice/TimeText.h"

namespace loopora {
namespace {

std::string fileName(const std::filesystem::path& media) { return media.filename().string(); }

}  // namespace

std::string defaultRegionName(double start, double end) { return tenthsText(start) + "\xE2\x80\x93" + tenthsText(end); }

// The same path does nothing, so the loaded list and any waiting problem survive being called on
// every tick. A new path empties everything, and the next request reads the new item's file.
void SavedRegions::follow(const std::filesystem::path& media) {
  if (media == media_) return;
  media_ = media;
  loaded_ = false;
  unreadable_ = false;
  list_ = {};
  problem_.reset();
}

const regions::RegionList& SavedRegions::list() {
  load();
  return list_;
}

std::optional<std::string> SavedRegions::takeProblem() {
  load();
  // `load` runs first so that a problem found by the read is reported. The exchange makes each
  // problem come out only once.
  return std::exchange(problem_, std::nullopt);
}

void SavedRegions::load() {
  if (loaded_ || media_.empty()) return;
  // `loaded_` is set before the read, so a read that fails is not tried again on every call.
  loaded_ = true;
  std::error_code error;
  regions::RegionFileRead read = store_.load(media_, error);
  list_ = std::move(read.list);
  if (error) {
    // The store returns an empty list in this case, and `unreadable_` keeps every later change
    // from writing that empty list over the file.
    unreadable_ = true;
    problem_ = "无法读取“" + fileName(media_) + "”的已保存区域（" + reasonText(error) +
               "）。在文件能够读取之前，区域列表不会被改写。";
  } else if (read.damagedLines > 0 || read.headerMissing) {
    problem_ = "“" + fileName(media_) + "”的区域文件已损坏，读出了 " + std::to_string(list_.size()) + " 个区域，" +
               std::to_string(read.damagedLines) +
               " 行无法读取。在你添加、改名或删除区域之前，这个文件不会被改写；改写时原文件另存为 .damaged 副本。";
  }
}

RegionChange SavedRegions::saved() {
  // `changed` is true even when the write fails, because the list in memory has already changed.
  if (const std::error_code error = store_.save(media_, list_)) {
    return {true, "区域列表没有保存（" + reasonText(error) + "）。本次运行中仍可使用。"};
  }
  return {true, {}};
}

RegionChange SavedRegions::addCurrent(const PracticeState& state) {
  if (media_.empty()) return {false, "只有本机上的听力文件才能保存区域。"};
  load();
  if (unreadable_) return {false, "区域文件无法读取，为免覆盖其中的区域，没有保存新的区域。"};
  const double start = state.repStart;
  // A `repEnd` of 0 means up to the end of the item: with start 12, `repEnd` 0 and length 95, the
  // region is 12 to 95. If the length is also 0, `add` refuses the stretch.
  const double end = state.repEnd > 0 ? state.repEnd : state.mediaLength;
  if (!list_.add(defaultRegionName(start, end), start, end)) return {false, "当前没有可保存的复读区域。"};
  return saved();
}

RegionChange SavedRegions::rename(size_t index, std::string_view name) {
  load();
  // Renaming to the name already held, after the same one-line cut, writes nothing and reports no
  // change.
  if (unreadable_ || index >= list_.size() || list_[index].name == regions::oneLineName(name)) return {};
  list_.rename(index, name);
  return saved();
}

RegionChange SavedRegions::remove(size_t index) {
  load();
  if (unreadable_ || !list_.remove(index)) return {};
  return saved();
}

bool SavedRegions::jump(size_t index, PracticeState& state, components::MediaPlayer* player) {
  load();
  if (!player || index >= list_.size()) return false;
  const regions::NamedRegion& region = list_[index];
  // A region kept for a longer version of the file is cut to the item as it is now.
  const bool lengthKnown = state.mediaLength > 0;
  // In a 100 s item, a region from 80 to 120 plays 80 to 100, and one starting at 100 or later is
  // refused. When the length is unknown, the region is used as kept.
  if (lengthKnown && region.start >= state.mediaLength) return false;
  playRegionFromStart(state, player, region.start,
                      lengthKnown ? std::min(region.end, double(state.mediaLength)) : region.end);
  return true;
}

}  // namespace loopora
