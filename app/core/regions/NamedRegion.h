// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Regions of a media item the learner keeps to come back to: a name and a stretch of time in
// seconds, and the list of them for one item (add the current region, rename, remove, find one
// to jump to).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace regions {

struct NamedRegion {
  std::string name;
  double start = 0;
  double end = 0;

  bool operator==(const NamedRegion&) const = default;
};

class RegionList {
 public:
  RegionList() = default;
  explicit RegionList(std::vector<NamedRegion> regions) : regions_(std::move(regions)) {}

  const std::vector<NamedRegion>& regions() const { return regions_; }
  size_t size() const { return regions_.size(); }
  const NamedRegion& operator[](size_t index) const { return regions_[index]; }

  // Adds a region and gives its index; nothing when the stretch is empty or backwards, or its times
  // are not real times. Names are one line: line ends and tabs become spaces.
  std::optional<size_t> add(std::string_view name, double start, double end);
  bool rename(size_t index, std::string_view name);
  bool remove(size_t index);
  // The first region with this name.
  std::optional<size_t> find(std::string_view name) const;

  // A name for the next region that no region has yet: "Region 1", "Region 2", ...
  std::string freshName(std::string_view stem) const;

 private:
  std::vector<NamedRegion> regions_;
};

// The name as it can be kept: one line, without surrounding spaces.
std::string oneLineName(std::string_view name);

}  // namespace regions
