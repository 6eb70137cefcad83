// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/forms/MenuItem.h"

#include "platform/forms/Form.h"

#include <cassert>

namespace forms {

MenuItem::MenuItem(Form& form, std::string name, std::optional<int> index, Control* parent)
    : Control(form, ControlKind::Menu, std::move(name), index, parent) {
  // Menu items nest only under menu items, which is what lets parentMenu() static_cast its
  // container to MenuItem.
  assert(!parent || parent->kind() == ControlKind::Menu);
}

std::string MenuItem::menuText() const {
  std::string key = shortcut_.text();
  // With no shortcut the caption stands alone; a shortcut whose text is "F7" turns the caption
  // "&Find" into "&Find", a tab, then "F7".
  return key.empty() ? caption_ : caption_ + "\t" + key;
}

bool MenuItem::choosable() const { return !isSeparator() && effectivelyVisible() && effectivelyEnabled(); }

bool MenuItem::click() {
  // A separator, or an item that is hidden or disabled itself or under a menu that is, returns
  // false and raises nothing; otherwise the form hears eventRaised before the Click handlers run.
  if (!choosable()) return false;
  form().eventRaised();
  onClick.raise();
  return true;
}

}  // namespace forms
