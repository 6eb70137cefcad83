// SPDX-License-Identifier: GPL-3.0-or-later
#include "menuctl/ItemRecord.h"

#include <charconv>

namespace orvane {
namespace {

// The whole text must be the number. Empty text, leading spaces, trailing characters, and values
// out of T's range all fail.
template <class T>
bool parseNumber(std::string_view text, T& value) {
  if (text.empty()) return false;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

// Menu 12, text "Open", type 0, not top level, identifier 5 becomes 12, Open, 0, 0, 5 joined by
// the separator.
std::string FormatItemRecord(const ItemRecord& record) {
  std::string stored = std::to_string(record.menu);
  for (const std::string& field : {record.text, std::to_string(record.type), std::string(record.topLevel ? "1" : "0"),
                                   std::to_string(record.id)}) {
    stored += kItemRecordSeparator;
    stored += field;
  }
  return stored;
}

// The text may itself hold separators. The menu number ends at the first separator and the last
// three fields are found from the end, so text such as "a" sep "b" survives. Fewer than five
// fields fails.
std::optional<ItemRecord> ParseItemRecord(std::string_view stored) {
  const std::size_t first = stored.find(kItemRecordSeparator);
  if (first == std::string_view::npos) return std::nullopt;
  // The separators before the type, the top-level flag and the identifier, from the end.
  std::size_t at[3] = {};
  std::size_t searchFrom = std::string_view::npos;
  for (int field = 2; field >= 0; --field) {
    at[field] = stored.rfind(kItemRecordSeparator, searchFrom);
    if (at[field] == std::string_view::npos || at[field] <= first) return std::nullopt;
    searchFrom = at[field] - 1;
  }
  ItemRecord record;
  unsigned topLevel = 0;
  if (!parseNumber(stored.substr(0, first), record.menu) ||
      !parseNumber(stored.substr(at[0] + 1, at[1] - at[0] - 1), record.type) ||
      !parseNumber(stored.substr(at[1] + 1, at[2] - at[1] - 1), topLevel) ||
      !parseNumber(stored.substr(at[2] + 1), record.id))
    return std::nullopt;
  record.text = std::string(stored.substr(first + 1, at[0] - first - 1));
  // Any nonzero flag reads as top level, so "2" is written back as "1".
  record.topLevel = topLevel != 0;
  return record;
}

// "  Open \0junk" gives "Open". Only spaces are trimmed, not tabs, and text that is empty or all
// spaces gives an empty string.
std::string CleanItemText(std::string_view raw) {
  raw = raw.substr(0, raw.find('\0'));
  const std::size_t start = raw.find_first_not_of(' ');
  if (start == std::string_view::npos) return {};
  return std::string(raw.substr(start, raw.find_last_not_of(' ') - start + 1));
}

}  // namespace orvane
