// SPDX-License-Identifier: GPL-3.0-or-later
// Recent.set is a text file anyone can edit. Whatever it holds, the list read from it has no empty
// entries, no repeats and no more than the limit, and written back it reads back the same.
#include "fuzz/ProcessorBudget.h"
#include "app/core/settings/RecentFiles.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fuzz_support::ProcessorBudget budget(size);
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::vector<std::string> paths = loopora::parseRecentList(text);
  if (paths.size() > loopora::kRecentLimit) std::abort();
  for (std::size_t i = 0; i < paths.size(); ++i) {
    if (paths[i].empty() || paths[i].find('\n') != std::string::npos) std::abort();
    if (std::find(paths.begin() + std::ptrdiff_t(i) + 1, paths.end(), paths[i]) != paths.end()) std::abort();
  }
  const std::vector<std::string> again = loopora::parseRecentList(loopora::recentListText(paths));
  if (again != paths) {
    std::fprintf(stderr, "the list written back reads differently\n");
    std::abort();
  }
  return 0;
}
