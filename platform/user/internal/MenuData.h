// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A menu as the window manager keeps it.
#include "platform/user/UserTypes.h"

#include <string>
#include <vector>

namespace user::internal {

struct MenuItem {
  UINT type = 0;   // MFT_* flags
  UINT state = 0;  // MFS_* flags
  UINT id = 0;
  HMENU subMenu = 0;
  HBITMAP checkedBitmap = 0;
  HBITMAP uncheckedBitmap = 0;
  ULONG_PTR data = 0;
  std::string text;  // UTF-8
  HBITMAP bitmap = 0;
};

struct MenuData {
  HMENU handle = 0;
  bool popup = false;
  std::vector<MenuItem> items;
  unsigned revision = 0;
};

// An item found by position or by command: the menu that holds it and its index there.
struct ItemRef {
  MenuData* menu = nullptr;
  std::size_t index = 0;
  MenuItem* operator->() const { return &menu->items[index]; }
  MenuItem& operator*() const { return menu->items[index]; }
  explicit operator bool() const { return menu != nullptr; }
};

MenuData* findMenu(HMENU hmenu);
// By position in this menu, or by command in this menu and its submenus (depth first; an item with
// a submenu matches its identifier only when nothing inside matches).
ItemRef findItem(HMENU hmenu, UINT item, bool byPosition);
// Marks a menu changed.
void touch(MenuData& menu);
// Whether `sub` may become a submenu of `parent` without making a loop.
bool canNest(HMENU parent, HMENU sub);

}  // namespace user::internal
