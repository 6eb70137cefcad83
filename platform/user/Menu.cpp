// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/user/Menu.h"

#include "platform/user/WindowTypes.h"
#include "platform/user/internal/ClassTable.h"
#include "platform/user/internal/UserState.h"

#include <algorithm>
#include <cstdint>

namespace user {
namespace internal {
namespace {

// Bounds the recursion through submenus in the searches below and in destroyTree.
constexpr int kMaxMenuDepth = 64;

// Depth-first search: a plain item with the id wins at once, and a submenu is searched before its
// own item is considered. An item that opens a submenu and has the id is only a fallback, returned
// when no plain item anywhere matches; for an item with id 5 that opens a submenu holding a plain
// item 5, the submenu's item is returned.
ItemRef findByCommand(MenuData& menu, UINT id, int depth) {
  if (depth > kMaxMenuDepth) return {};
  ItemRef fallback;
  for (std::size_t i = 0; i < menu.items.size(); ++i) {
    MenuItem& item = menu.items[i];
    if (!item.subMenu) {
      if (item.id == id) return {&menu, i};
      continue;
    }
    if (MenuData* sub = findMenu(item.subMenu)) {
      if (ItemRef inside = findByCommand(*sub, id, depth + 1)) return inside;
    }
    // Only the first such fallback is kept.
    if (item.id == id && !fallback) fallback = {&menu, i};
  }
  return fallback;
}

// True when target is menu itself or can be reached through its submenus.
bool contains(HMENU menu, HMENU target, int depth) {
  if (menu == target) return true;
  const MenuData* m = findMenu(menu);
  if (!m || depth > kMaxMenuDepth) return false;
  for (const MenuItem& item : m->items) {
    if (item.subMenu && contains(item.subMenu, target, depth + 1)) return true;
  }
  return false;
}

}  // namespace

MenuData* findMenu(HMENU hmenu) {
  if (!hmenu) return nullptr;
  auto& menus = state().menus;
  auto it = menus.find(hmenu);
  return it == menus.end() ? nullptr : it->second.get();
}

ItemRef findItem(HMENU hmenu, UINT item, bool byPosition) {
  MenuData* menu = findMenu(hmenu);
  if (!menu) return {};
  // A position at or past the end gives an empty reference.
  if (byPosition) return item < menu->items.size() ? ItemRef{menu, item} : ItemRef{};
  return findByCommand(*menu, item, 0);
}

// The revision is what MenuRevision answers, so every change to a menu or its items bumps it.
void touch(MenuData& menu) { ++menu.revision; }

// Refuses a submenu that is not a live menu or that already holds parent, so putting a menu inside
// itself, or A inside B while B is inside A, fails.
bool canNest(HMENU parent, HMENU sub) { return findMenu(sub) && !contains(sub, parent, 0); }

}  // namespace internal

namespace {

using internal::ItemRef;
using internal::MenuData;
using internal::MenuItem;

constexpr UINT kTypeFlags = MF_BITMAP | MF_OWNERDRAW | MF_SEPARATOR | MF_MENUBREAK | MF_MENUBARBREAK |
                            MF_RIGHTJUSTIFY | MFT_RADIOCHECK | MFT_RIGHTORDER;
constexpr UINT kStateFlags = MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_HILITE | MF_DEFAULT;
constexpr UINT kInvalid = UINT(-1);

HMENU newMenu(bool popup) {
  auto& s = internal::state();
  auto menu = std::make_unique<MenuData>();
  menu->handle = s.newHandle();
  menu->popup = popup;
  const HMENU handle = menu->handle;
  s.menus.emplace(handle, std::move(menu));
  return handle;
}

// Builds an item from the flags of AppendMenu, InsertMenu and ModifyMenu; false for a submenu that
// is not a menu or would make a loop.
bool itemFromFlags(HMENU owner, UINT flags, UINT_PTR idOrMenu, LPCSTR content, MenuItem& item) {
  // Reset so nothing of a previous item survives in the out-parameter.
  item = MenuItem{};
  item.type = flags & kTypeFlags;
  item.state = flags & kStateFlags;
  if (flags & MF_POPUP) {
    const auto sub = HMENU(idOrMenu);
    if (!internal::canNest(owner, sub)) return false;
    item.subMenu = sub;
  }
  // The id is taken from idOrMenu even for a submenu item, so such an item carries the handle's
  // value as a UINT.
  item.id = UINT(idOrMenu);
  const auto value = reinterpret_cast<std::uintptr_t>(content);
  if (item.type & MF_BITMAP) {
    item.bitmap = HBITMAP(value);
  } else if (item.type & MF_OWNERDRAW) {
    item.data = value;
  } else if (!(item.type & MF_SEPARATOR)) {
    // A string item without text becomes a separator.
    if (content) item.text = content;
    else item.type |= MF_SEPARATOR;
  }
  return true;
}

// Where an item goes in InsertMenu / InsertMenuItem: a menu and an index (appending past the end).
ItemRef insertionPoint(HMENU hmenu, UINT position, bool byPosition) {
  MenuData* menu = internal::findMenu(hmenu);
  if (!menu) return {};
  // Position kInvalid, as AppendMenu passes, or any position past the end is clamped to the end,
  // so the item is appended. By command, the new item goes before the item with that id, which may
  // be in a submenu.
  if (byPosition || position == kInvalid) {
    return ItemRef{menu, std::min<std::size_t>(position, menu->items.size())};
  }
  return internal::findItem(hmenu, position, false);
}

void destroyTree(HMENU hmenu, int depth) {
  auto& menus = internal::state().menus;
  auto it = menus.find(hmenu);
  if (it == menus.end() || depth > 64) return;
  // The menu leaves the map before its submenus are walked, so a submenu reached twice is found
  // only once and the data stays alive during the walk.
  std::unique_ptr<MenuData> menu = std::move(it->second);
  menus.erase(it);
  for (const MenuItem& item : menu->items) {
    if (item.subMenu) destroyTree(item.subMenu, depth + 1);
  }
}

BOOL removeItem(HMENU hMenu, UINT uPosition, UINT uFlags, bool destroySubmenu) {
  ItemRef ref = internal::findItem(hMenu, uPosition, uFlags & MF_BYPOSITION);
  if (!ref) return FALSE;
  // Read before the erase, after which ref no longer names this item.
  const HMENU sub = ref->subMenu;
  ref.menu->items.erase(ref.menu->items.begin() + std::ptrdiff_t(ref.index));
  internal::touch(*ref.menu);
  if (destroySubmenu && sub) DestroyMenu(sub);
  return TRUE;
}

}  // namespace

HMENU CreateMenu() { return newMenu(false); }
HMENU CreatePopupMenu() { return newMenu(true); }

BOOL DestroyMenu(HMENU hMenu) {
  if (!internal::findMenu(hMenu)) return FALSE;
  // Windows whose bar this was lose it rather than keep a handle that means nothing.
  for (auto& [handle, w] : internal::state().windows) {
    // Only top-level windows are cleared; GetMenu and SetMenu never treat a child window's menu
    // field as a bar.
    if (w->menu == hMenu && !(w->style & WS_CHILD)) w->menu = 0;
  }
  destroyTree(hMenu, 0);
  return TRUE;
}

BOOL IsMenu(HMENU hMenu) { return internal::findMenu(hMenu) ? TRUE : FALSE; }

BOOL AppendMenu(HMENU hMenu, UINT uFlags, UINT_PTR uIDNewItem, LPCSTR lpNewItem) {
  return InsertMenu(hMenu, kInvalid, uFlags | MF_BYPOSITION, uIDNewItem, lpNewItem);
}

BOOL InsertMenu(HMENU hMenu, UINT uPosition, UINT uFlags, UINT_PTR uIDNewItem, LPCSTR lpNewItem) {
  ItemRef at = insertionPoint(hMenu, uPosition, uFlags & MF_BYPOSITION);
  MenuItem item;
  // The owner is the menu that will hold the item, which, by command, may be a submenu of hMenu;
  // the loop check is made against it.
  if (!at || !itemFromFlags(at.menu->handle, uFlags, uIDNewItem, lpNewItem, item)) return FALSE;
  at.menu->items.insert(at.menu->items.begin() + std::ptrdiff_t(at.index), std::move(item));
  internal::touch(*at.menu);
  return TRUE;
}

BOOL ModifyMenu(HMENU hMnu, UINT uPosition, UINT uFlags, UINT_PTR uIDNewItem, LPCSTR lpNewItem) {
  ItemRef ref = internal::findItem(hMnu, uPosition, uFlags & MF_BYPOSITION);
  MenuItem item;
  if (!ref || !itemFromFlags(ref.menu->handle, uFlags, uIDNewItem, lpNewItem, item)) return FALSE;
  const HMENU oldSub = ref->subMenu;
  // The application data stays unless the new flags make an owner-drawn item; the check-mark
  // bitmaps always stay.
  item.data = (uFlags & MF_OWNERDRAW) ? item.data : ref->data;
  item.checkedBitmap = ref->checkedBitmap;
  item.uncheckedBitmap = ref->uncheckedBitmap;
  MenuData* menu = ref.menu;
  *ref = std::move(item);
  internal::touch(*menu);
  // The old submenu is destroyed only when the item now opens a different one (or none).
  if (oldSub && oldSub != menu->items[ref.index].subMenu) DestroyMenu(oldSub);
  return TRUE;
}

BOOL RemoveMenu(HMENU hMenu, UINT uPosition, UINT uFlags) { return removeItem(hMenu, uPosition, uFlags, false); }
BOOL DeleteMenu(HMENU hMenu, UINT uPosition, UINT uFlags) { return removeItem(hMenu, uPosition, uFlags, true); }

int GetMenuItemCount(HMENU hMenu) {
  const MenuData* menu = internal::findMenu(hMenu);
  return menu ? int(menu->items.size()) : -1;
}

UINT GetMenuItemID(HMENU hMenu, int nPos) {
  if (nPos < 0) return kInvalid;
  ItemRef ref = internal::findItem(hMenu, UINT(nPos), true);
  return ref && !ref->subMenu ? ref->id : kInvalid;
}

HMENU GetSubMenu(HMENU hMenu, int nPos) {
  if (nPos < 0) return 0;
  ItemRef ref = internal::findItem(hMenu, UINT(nPos), true);
  return ref ? ref->subMenu : 0;
}

UINT GetMenuState(HMENU hMenu, UINT uId, UINT uFlags) {
  ItemRef ref = internal::findItem(hMenu, uId, uFlags & MF_BYPOSITION);
  if (!ref) return kInvalid;
  const UINT flags = ref->type | ref->state;
  if (const MenuData* sub = internal::findMenu(ref->subMenu)) {
    // Item count in bits 8 and up, low byte of the flags plus MF_POPUP; a grayed item whose
    // submenu holds 3 items gives 0x311. Flags above the low byte, such as MF_SEPARATOR, are
    // dropped.
    return (UINT(sub->items.size()) << 8) | ((flags | MF_POPUP) & 0xFF);
  }
  return flags;
}

BOOL EnableMenuItem(HMENU hMenu, UINT uIDEnableItem, UINT uEnable) {
  ItemRef ref = internal::findItem(hMenu, uIDEnableItem, uEnable & MF_BYPOSITION);
  if (!ref) return -1;
  const UINT previous = ref->state & (MF_GRAYED | MF_DISABLED);
  // Only the grayed and disabled bits are replaced; the previous ones are answered.
  ref->state = (ref->state & ~(MF_GRAYED | MF_DISABLED)) | (uEnable & (MF_GRAYED | MF_DISABLED));
  internal::touch(*ref.menu);
  return BOOL(previous);
}

DWORD CheckMenuItem(HMENU hmenu, UINT uIDCheckItem, UINT uCheck) {
  ItemRef ref = internal::findItem(hmenu, uIDCheckItem, uCheck & MF_BYPOSITION);
  if (!ref) return DWORD(-1);
  const DWORD previous = ref->state & MF_CHECKED;
  ref->state = (ref->state & ~MF_CHECKED) | (uCheck & MF_CHECKED);
  internal::touch(*ref.menu);
  return previous;
}

BOOL CheckMenuRadioItem(HMENU hmenu, UINT first, UINT last, UINT check, UINT flags) {
  const bool byPosition = flags & MF_BYPOSITION;
  ItemRef firstRef = internal::findItem(hmenu, first, byPosition);
  ItemRef lastRef = internal::findItem(hmenu, last, byPosition);
  ItemRef checkRef = internal::findItem(hmenu, check, byPosition);
  // All three items must be in the same menu (by command it may be a submenu) with first <= check
  // <= last.
  if (!firstRef || !lastRef || !checkRef || firstRef.menu != lastRef.menu || firstRef.menu != checkRef.menu ||
      firstRef.index > lastRef.index || checkRef.index < firstRef.index || checkRef.index > lastRef.index) {
    return FALSE;
  }
  for (std::size_t i = firstRef.index; i <= lastRef.index; ++i) {
    MenuItem& item = firstRef.menu->items[i];
    if (i == checkRef.index) {
      // The chosen item also becomes a radio item; the others keep their type and are only
      // unchecked.
      item.type |= MFT_RADIOCHECK;
      item.state |= MFS_CHECKED;
    } else {
      item.state &= ~MFS_CHECKED;
    }
  }
  internal::touch(*firstRef.menu);
  return TRUE;
}

BOOL HiliteMenuItem(HWND, HMENU hMenu, UINT uIDHiliteItem, UINT uHilite) {
  ItemRef ref = internal::findItem(hMenu, uIDHiliteItem, uHilite & MF_BYPOSITION);
  if (!ref) return FALSE;
  ref->state = (ref->state & ~MF_HILITE) | (uHilite & MF_HILITE);
  internal::touch(*ref.menu);
  return TRUE;
}

int GetMenuString(HMENU hMenu, UINT uIDItem, LPSTR lpString, int cchMax, UINT flags) {
  ItemRef ref = internal::findItem(hMenu, uIDItem, flags & MF_BYPOSITION);
  if (!ref) return 0;
  // With no buffer, the answer is the text's length in bytes.
  if (!lpString) return int(ref->text.size());
  return internal::copyText(ref->text, lpString, cchMax);
}

std::size_t CountLiveMenus() { return internal::state().menus.size(); }

unsigned MenuRevision(HMENU hMenu) {
  const MenuData* menu = internal::findMenu(hMenu);
  return menu ? menu->revision : 0;
}

}  // namespace user
