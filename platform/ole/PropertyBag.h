// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A property bag: the named values a hosted control saves into its form and reads back.
//
// Names are compared without regard to letter case (ASCII), and a value equal to the default the
// writer names is not stored, so it reads back as whatever default the reader names. Values keep
// the order in which they were first written. `contents()` is the bag as bytes (its text form, one
// "Name = value" line each), which is also how a bag is nested inside another as a byte array.
#include "platform/ole/PropertyBagValue.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace ole {

class PropertyBag {
 public:
  struct Entry {
    std::string name;
    PropertyValue value;
    friend bool operator==(const Entry&, const Entry&) = default;
  };

  // The stored value, or `defaultValue` when nothing is stored under that name.
  PropertyValue readProperty(std::string_view name, const PropertyValue& defaultValue = {}) const;
  // Stores `value`, replacing a value of the same name in its place. With a default given and equal
  // to the value, the name is removed instead. False when the name cannot be saved (empty, or holding
  // characters other than letters, digits, '_', ':' and '.') or the value has no saved form.
  bool writeProperty(std::string_view name, PropertyValue value,
                     const std::optional<PropertyValue>& defaultValue = std::nullopt);

  bool contains(std::string_view name) const { return find(name) != nullptr; }
  const std::vector<Entry>& entries() const { return entries_; }
  bool empty() const { return entries_.empty(); }

  // The bag as bytes, and a bag made from such bytes (nothing, with the line and reason in `error`,
  // when they are not a bag's contents).
  ByteArray contents() const;
  std::string text() const;
  static std::optional<PropertyBag> fromContents(std::span<const std::uint8_t> bytes, std::string* error = nullptr);
  static std::optional<PropertyBag> fromText(std::string_view text, std::string* error = nullptr);

  // One "Name = value" line of contents, for readers of larger files that embed bags.
  // Returns false with a reason when the line is not one.
  bool addLine(std::string_view line, std::string& error);

  friend bool operator==(const PropertyBag&, const PropertyBag&) = default;

 private:
  const Entry* find(std::string_view name) const;
  void reindex();

  std::vector<Entry> entries_;
  // Where each name (in lower case) is in entries_: a control's saved data can hold tens of
  // thousands of values, each read by name.
  std::unordered_map<std::string, std::size_t> positions_;
};

// ASCII case-insensitive equality, as the bag compares names.
bool equalsIgnoringCase(std::string_view a, std::string_view b);
bool isPropertyName(std::string_view name);

}  // namespace ole
