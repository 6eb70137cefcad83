// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The control's bitmap list: which picture a menu item shows, found through the name of the menu
// control that defines the item.
#include "menuctl/KeyedCollection.h"
#include "menuctl/draw/cMemDC.h"

#include <memory>
#include <string>

namespace forms {
class Control;
}

namespace orvane {

inline constexpr OleColor kDefaultMaskColor = 0xFF00FF;  // magenta

// One entry: the picture (a bitmap or an icon; none when the saved data held none), the colour of
// the picture that is drawn transparent, and the key under which the list keeps it.
struct BitmapEntry {
  std::shared_ptr<StdPicture> Picture;
  OleColor MaskColor = 0;
  std::string Key;
};

// Keys compare without regard to letter case; an entry's 1-based position is its number in the
// saved data.
using BitmapList = KeyedCollection<BitmapEntry>;

// A menu control's name as bitmap keys use it: Name, or Name ":" Index for a control-array member.
std::string MenuName(const forms::Control& menu);
// The key of a menu control's entry: "#" and its name.
inline std::string BitmapKey(std::string_view menuName) { return "#" + std::string(menuName); }
// The key of saved entry N that has none of its own.
inline std::string DefaultBitmapKey(std::size_t n) { return "#" + std::to_string(n); }

}  // namespace orvane
