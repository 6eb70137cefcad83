// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The texts the bitmap page shows and reads back: the lines of its menu list, the items of its menu
// chooser, mask colours as "#" and hexadecimal, and the bitmap size typed into its size box.
#include "menuctl/draw/cMemDC.h"

#include <optional>
#include <string>
#include <string_view>

namespace forms {
class MenuItem;
}

namespace orvane::pages {

// Every tab in a caption as the two characters "\t", so that it cannot split the list's columns.
std::string EscapeTabs(std::string_view caption);
// A line of lstMenus: the mark ("*" or nothing), a tab, the escaped caption, a tab, the key name.
std::string MenuLine(bool hasEntry, std::string_view caption, std::string_view keyName);
// Field `index` (0: mark, 1: caption, 2: key name) of such a line; empty when it has no such field.
std::string LineField(std::string_view line, int index);
// An item of cobMenus: key name, " (", caption, ")".
std::string MenuChoice(std::string_view keyName, std::string_view caption);
// The key name at the front of a cobMenus text: everything up to its first blank.
std::string ChoiceKeyName(std::string_view text);
// Separators (captions beginning with "-") are never offered in cobMenus.
bool IsSeparatorCaption(std::string_view caption);

// "#" and the colour value in upper-case hexadecimal without leading zeros: "#FF00FF", "#FF", "#0".
std::string MaskColorText(OleColor color);
// The colour of a mask text: from its second character on, hexadecimal digits up to the first
// character that is none (at most eight, the width of a colour value); no digit at all gives 0.
OleColor ParseMaskColor(std::string_view text);

// The bitmap size of a size text: the number at its front (as "24px" gives 24) rounded to a whole
// number, halves to even; 0 when the text begins with no number; nothing when the number does not
// fit a Long.
std::optional<LONG> ParseBitmapSize(std::string_view text);

}  // namespace orvane::pages
