// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/core/regions/NamedRegion.h"

#include <algorithm>
#include <cmath>

namespace regions {

// Each line end and tab becomes a space, then spaces at both ends are cut while inner runs stay:
// "\tIntro\r\n" becomes " Intro  " and then "Intro". A name of only spaces and line ends gives an
// empty string.
std::string oneLineName(std::string_view name) {
  std::string line;
  for (const char c : name) line.push_back(c == '\n' || c == '\r' || c == '\t' ? ' ' : c);
  const size_t first = line.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return line.substr(first, line.find_last_not_of(' ') - first + 1);
}

std::optional<size_t> RegionList::add(std::string_view name, double start, double end) {
  // Infinite or NaN times, a negative start and a stretch of zero length or less are all refused.
  // A name that is already taken is accepted.
  if (!std::isfinite(start) || !std::isfinite(end) || start < 0 || end <= start) return std::nullopt;
  regions_.push_back({oneLineName(name), start, end});
  return regions_.size() - 1;
}

bool RegionList::rename(size_t index, std::string_view name) {
  if (index >= regions_.size()) return false;
  regions_[index].name = oneLineName(name);
  return true;
}

bool RegionList::remove(size_t index) {
  if (index >= regions_.size()) return false;
  regions_.erase(regions_.begin() + long(index));
  return true;
}

// Names are compared byte for byte with the stored names, which are already one line. A name with
// a tab or surrounding spaces only matches after `oneLineName`.
std::optional<size_t> RegionList::find(std::string_view name) const {
  const auto found =
      std::find_if(regions_.begin(), regions_.end(), [&](const NamedRegion& r) { return r.name == name; });
  if (found == regions_.end()) return std::nullopt;
  return size_t(found - regions_.begin());
}

std::string RegionList::freshName(std::string_view stem) const {
  // Counting starts at the list's size plus one and goes up until a name is free. With "Region 1"
  // and "Region 3" in the list, "Region 3" is tried first and taken, so "Region 4" is returned.
  for (size_t number = regions_.size() + 1;; ++number) {
    std::string name = std::string(stem) + " " + std::to_string(number);
    if (!find(name)) return name;
  }
}

}  // namespace regions
