// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/core/regions/RegionFile.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>

#include "platform/components/textfile/TextEncoding.h"

namespace regions {
namespace {

// Only an exact first line counts as the header. Any other first line sets `headerMissing` and is
// still read as a region.
constexpr std::string_view kHeader = "regions 1";

// The whole text must be one number, read without regard to locale. Leading spaces, trailing
// characters and a leading '+' are refused, and `isfinite` turns away "inf" and "nan", which
// `from_chars` accepts.
std::optional<double> parseSeconds(std::string_view text) {
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace

std::string formatRegionFile(const RegionList& list) {
  std::string text = std::string(kHeader) + "\n";
  char times[64];
  for (const NamedRegion& region : list.regions()) {
    // Three decimals round times to milliseconds, so 1.23456 is written as "1.235".
    std::snprintf(times, sizeof times, "%.3f\t%.3f\t", region.start, region.end);
    // The name goes through `oneLineName`, so a tab or line end in it cannot split the line or
    // shift the fields.
    text += times + oneLineName(region.name) + "\n";
  }
  return text;
}

RegionFileRead parseRegionFile(std::string_view text) {
  RegionFileRead read;
  // A UTF-8 byte order mark is dropped before the header is compared.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  bool first = true;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // A last line without a line end is still read, because the rest of the text is taken.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (first) {
      first = false;
      if (line == kHeader) continue;
      read.headerMissing = true;
    }
    if (line.empty()) continue;
    const size_t tab1 = line.find('\t');
    // Only the first two tabs split the fields. Further tabs stay in the name and become spaces in
    // `add`.
    const size_t tab2 = tab1 == std::string_view::npos ? tab1 : line.find('\t', tab1 + 1);
    if (tab2 == std::string_view::npos) {
      ++read.damagedLines;
      continue;
    }
    const auto start = parseSeconds(line.substr(0, tab1));
    const auto finish = parseSeconds(line.substr(tab1 + 1, tab2 - tab1 - 1));
    // A name that is not UTF-8 is damage too, rather than text that shows as boxes.
    const std::string_view name = line.substr(tab2 + 1);
    // A stretch that `add` refuses, such as end before start, counts as damage just like a field
    // that cannot be read.
    if (!start || !finish || !text_encoding::isValidUtf8(name) || !read.list.add(name, *start, *finish)) {
      ++read.damagedLines;
    }
  }
  return read;
}

}  // namespace regions
