// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ole/PropertyBag.h"

#include "platform/ole/PropertyValueText.h"

#include <algorithm>

namespace ole {
namespace {

// ASCII-only folding: bytes outside 'A'–'Z', including UTF-8 bytes, pass through unchanged, so
// names that differ only in non-ASCII letters stay distinct.
char lower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

bool isNameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == ':' ||
         c == '.';
}

// The key form kept in positions_. Every lookup and insertion goes through it, so "Font" and
// "FONT" reach the same entry.
std::string lowered(std::string_view name) {
  std::string out(name);
  for (char& c : out) c = lower(c);
  return out;
}

}  // namespace

// Sizes are compared first, so the per-character fold only runs on strings of equal length.
bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return lower(x) == lower(y); });
}

bool isPropertyName(std::string_view name) { return !name.empty() && std::all_of(name.begin(), name.end(), isNameChar); }

// The pointer is into entries_, so a later write that erases or appends may invalidate it.
const PropertyBag::Entry* PropertyBag::find(std::string_view name) const {
  const auto it = positions_.find(lowered(name));
  return it == positions_.end() ? nullptr : &entries_[it->second];
}

// Rebuilds every position after an erase, because removing entry i shifts each later entry down by
// one. The cost grows with the size of the bag.
void PropertyBag::reindex() {
  positions_.clear();
  for (std::size_t i = 0; i < entries_.size(); ++i) positions_.emplace(lowered(entries_[i].name), i);
}

PropertyValue PropertyBag::readProperty(std::string_view name, const PropertyValue& defaultValue) const {
  const Entry* entry = find(name);
  return entry ? entry->value : defaultValue;
}

bool PropertyBag::writeProperty(std::string_view name, PropertyValue value, const std::optional<PropertyValue>& defaultValue) {
  // Name and value are checked before anything changes. A refused write leaves the bag as it was,
  // even when it would have been a removal.
  if (!isPropertyName(name) || !formatValue(value)) return false;
  const auto position = positions_.find(lowered(name));
  // When the value equals the given default, any stored entry is dropped. If none is stored there
  // is nothing to do, and the write still succeeds.
  if (defaultValue && value == *defaultValue) {
    if (position != positions_.end()) {
      entries_.erase(entries_.begin() + std::ptrdiff_t(position->second));
      reindex();
    }
    return true;
  }
  if (position != positions_.end()) {
    // Replacing keeps the entry's place and the spelling of the name first written: writing "FONT"
    // after "Font" still saves "Font".
    entries_[position->second].value = std::move(value);
  } else {
    positions_.emplace(lowered(name), entries_.size());
    entries_.push_back({std::string(name), std::move(value)});
  }
  return true;
}

std::string PropertyBag::text() const {
  std::string out;
  // The dereference relies on writeProperty and addLine storing only values that formatValue
  // accepts. readValue yields only finite numbers and empty, bitmap or icon pictures.
  for (const Entry& entry : entries_) out += entry.name + " = " + *formatValue(entry.value) + "\n";
  return out;
}

ByteArray PropertyBag::contents() const {
  std::string t = text();
  return ByteArray(t.begin(), t.end());
}

// Every check runs before positions_ or entries_ is touched, so a rejected line leaves the bag
// unchanged.
bool PropertyBag::addLine(std::string_view line, std::string& error) {
  TextCursor cursor(line);
  std::string_view name = cursor.word();
  if (!isPropertyName(name)) {
    error = "expected a property name";
    return false;
  }
  if (!cursor.accept('=')) {
    error = "expected '=' after " + std::string(name);
    return false;
  }
  auto value = readValue(cursor, error);
  if (!value) return false;
  if (!cursor.atEnd()) {
    error = "unexpected text after the value of " + std::string(name);
    return false;
  }
  // Duplicates are found without regard to case, so "Caption = 1" followed by "caption = 2" fails.
  // The failed emplace inserts nothing.
  if (!positions_.emplace(lowered(name), entries_.size()).second) {
    error = "property " + std::string(name) + " is given twice";
    return false;
  }
  entries_.push_back({std::string(name), std::move(*value)});
  return true;
}

std::optional<PropertyBag> PropertyBag::fromText(std::string_view text, std::string* error) {
  PropertyBag bag;
  int lineNumber = 0;
  while (!text.empty()) {
    ++lineNumber;
    // A final newline empties the text and ends the loop without producing an extra empty line.
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    // Lets CRLF line ends read the same as LF.
    if (line.ends_with('\r')) line.remove_suffix(1);
    // Blank or whitespace-only lines are skipped but still counted, so reported line numbers match
    // the text.
    if (line.find_first_not_of(" \t") == std::string_view::npos) continue;
    std::string reason;
    if (!bag.addLine(line, reason)) {
      if (error) *error = "line " + std::to_string(lineNumber) + ": " + reason;
      return std::nullopt;
    }
  }
  return bag;
}

std::optional<PropertyBag> PropertyBag::fromContents(std::span<const std::uint8_t> bytes, std::string* error) {
  // The bytes are viewed as characters with no encoding check.
  return fromText(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), error);
}

}  // namespace ole
