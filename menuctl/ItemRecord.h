// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The record the control keeps for each menu item it converted to an owner-drawn item. The item's
// data value is the record's 1-based position in the control's list, so that measuring and painting
// find the item's text and former type again. A record is stored as one string of five fields joined
// by the character with code 1.
#include "platform/base/WinTypes.h"

#include <optional>
#include <string>
#include <string_view>

namespace orvane {

struct ItemRecord {
  win::HMENU menu = 0;    // the menu that holds the item
  std::string text;       // caption, and after a tab the shortcut text
  win::UINT type = 0;     // the item's type flags as read before conversion
  bool topLevel = false;  // converted as an item of a menu bar
  win::UINT id = 0;       // command identifier

  friend bool operator==(const ItemRecord&, const ItemRecord&) = default;
};

inline constexpr char kItemRecordSeparator = '\x01';

std::string FormatItemRecord(const ItemRecord& record);
// Nothing for a string that is not a record. The text may itself hold the separator: the menu is
// the first field and the last three fields are counted from the end.
std::optional<ItemRecord> ParseItemRecord(std::string_view stored);

// A menu text as a record keeps it: cut at the first NUL, without leading or trailing spaces.
std::string CleanItemText(std::string_view raw);

}  // namespace orvane
