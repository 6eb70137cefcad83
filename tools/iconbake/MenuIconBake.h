// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Bakes menu icon drawings into a form: the form's Velomenu gets one icon entry per listed menu item,
// in the listed order, and writes its own saved data into the form's design. Nothing but the
// control's saved data changes, so baking a form that is already up to date gives the same file.
#include "platform/forms/FormDesign.h"
#include "platform/ole/PropertyBagValue.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace iconbake {

struct MenuLook {
  int bitmapSize = 24;  // the icons are drawn at this size, and the menus show them at it
  ole::FontDescription font;
};

struct IconOrderResult {
  std::vector<std::string> menuItems;
  std::string error;
  explicit operator bool() const { return error.empty(); }
};

// The list of menu items that have icons, one name per line; blank lines and lines starting with
// "#" are ignored.
IconOrderResult readIconOrder(const std::filesystem::path& file);

struct BakeResult {
  forms::FormDesign design;
  std::string error;
  explicit operator bool() const { return error.empty(); }
};

// `iconFolder` holds NAME.svg for every listed menu item NAME. The control named `controlName` must
// be a Velomenu placed on the form.
BakeResult bakeMenuIcons(forms::FormDesign design, const std::string& controlName,
                         const std::filesystem::path& iconFolder, const std::vector<std::string>& menuItems,
                         const MenuLook& look);

// Loopora's menus: 24-pixel icons, texts in 宋体 9 points (GB2312).
MenuLook looporaMenuLook();
// What the bake tool makes of a Loopora form file: its control Velomenu1 holding the icons of
// ICON_FOLDER/order.txt, drawn from ICON_FOLDER/NAME.svg.
BakeResult bakeLooporaForm(const std::filesystem::path& iconFolder, const std::filesystem::path& formFile);

}  // namespace iconbake
