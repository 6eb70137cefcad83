// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The file a region list is kept in: UTF-8 text, a header line, then one region a line as
// "start<TAB>end<TAB>name" with times in seconds. Read leniently: a line that cannot be read is
// skipped and counted, and every other region is kept.
#include <string>
#include <string_view>
#include <system_error>

#include "app/core/regions/NamedRegion.h"

namespace regions {

struct RegionFileRead {
  RegionList list;
  int damagedLines = 0;  // lines that were skipped; the learner is told the file was damaged
  bool headerMissing = false;
};

std::string formatRegionFile(const RegionList& list);
RegionFileRead parseRegionFile(std::string_view text);

}  // namespace regions
