// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A menu control: one named item of a form's menu tree. Top-level items make the menu bar; the
// children of an item make its drop-down menu. A caption of "-" makes a separator line. The form
// mirrors the tree into the window's menu bar and keeps it in step with every property change.
#include "platform/forms/Control.h"
#include "platform/forms/Shortcut.h"

#include <vector>

namespace forms {

class MenuItem : public Control {
 public:
  // The parent, when given, must be a menu item.
  MenuItem(Form& form, std::string name, std::optional<int> index = {}, Control* parent = nullptr);

  // The item whose drop-down menu holds this one; nothing for a menu-bar item.
  MenuItem* parentMenu() const { return static_cast<MenuItem*>(container()); }
  const std::vector<MenuItem*>& children() const { return children_; }

  const std::string& caption() const { return caption_; }
  void setCaption(std::string v) { setAndNotify(caption_, std::move(v), Property::Caption); }
  bool checked() const { return checked_; }
  void setChecked(bool v) { setAndNotify(checked_, v, Property::Value); }
  const Shortcut& shortcut() const { return shortcut_; }
  void setShortcut(Shortcut s) { setAndNotify(shortcut_, s, Property::Shortcut); }
  bool isSeparator() const { return caption_ == "-"; }
  // The text shown in a menu: the caption, and after a tab the shortcut's text.
  std::string menuText() const;

  // The learner chooses the item (from the open menu or by its shortcut): raises Click when the
  // item and every menu above it are visible and enabled. Items with a drop-down menu and
  // separators are not commands.
  bool click();
  // Whether `click` would raise Click now.
  bool choosable() const;

  Event<> onClick;

 private:
  friend class Form;

  std::string caption_;
  bool checked_ = false;
  Shortcut shortcut_;
  std::vector<MenuItem*> children_;
};

}  // namespace forms
