// SPDX-License-Identifier: GPL-3.0-or-later
// The item-information record: reading and writing items field by field, in both layouts.
#include "platform/user/Menu.h"

#include "platform/user/internal/UserState.h"

#include <cstdint>
#include <cstring>

namespace user {
namespace {

using internal::ItemRef;
using internal::MenuItem;

// Type bits outside this set are dropped when a record is applied, so only these are ever stored.
constexpr UINT kItemTypes = MFT_BITMAP | MFT_MENUBARBREAK | MFT_MENUBREAK | MFT_OWNERDRAW | MFT_RADIOCHECK |
                            MFT_SEPARATOR | MFT_RIGHTORDER | MFT_RIGHTJUSTIFY;
constexpr UINT kItemStates = MFS_GRAYED | MFS_CHECKED | MFS_HILITE | MFS_DEFAULT;

// Type 0 (a plain string) and any type without bitmap, separator or owner-draw bits carries text.
bool isStringType(UINT type) { return !(type & (MFT_BITMAP | MFT_SEPARATOR | MFT_OWNERDRAW)); }

// The layout the caller speaks: false for a size that is neither, or a mask that mixes the old
// combined type field with the fields that replaced it.
bool validRecord(const MENUITEMINFOA* mii) {
  // cbSize must equal one of the two record sizes exactly; nothing in between is accepted.
  if (!mii || (mii->cbSize != MENUITEMINFO_V1_SIZE && mii->cbSize != MENUITEMINFO_V2_SIZE)) return false;
  // Mixing layouts fails, e.g. fMask = MIIM_TYPE | MIIM_STRING, since dwTypeData would mean two
  // things.
  return !((mii->fMask & MIIM_TYPE) && (mii->fMask & (MIIM_FTYPE | MIIM_STRING | MIIM_BITMAP)));
}

// Only the longer record has hbmpItem, so MIIM_BITMAP from a short record is ignored rather than
// read past its end.
bool hasBitmapField(const MENUITEMINFOA& mii) { return mii.cbSize == MENUITEMINFO_V2_SIZE; }

void applyRecord(MenuItem& item, const MENUITEMINFOA& mii) {
  const UINT mask = mii.fMask;
  // In the combined field dwTypeData is either a text pointer or a bitmap handle, chosen by the
  // new type.
  if (mask & MIIM_TYPE) {
    item.type = mii.fType & kItemTypes;
    // A null pointer is stored as empty text.
    if (isStringType(item.type)) item.text = mii.dwTypeData ? mii.dwTypeData : "";
    if (item.type & MFT_BITMAP) item.bitmap = HBITMAP(reinterpret_cast<std::uintptr_t>(mii.dwTypeData));
  }
  if (mask & MIIM_FTYPE) item.type = mii.fType & kItemTypes;
  if (mask & MIIM_STRING) item.text = mii.dwTypeData ? mii.dwTypeData : "";
  if ((mask & MIIM_BITMAP) && hasBitmapField(mii)) item.bitmap = mii.hbmpItem;
  // State bits outside kItemStates are discarded.
  if (mask & MIIM_STATE) item.state = mii.fState & kItemStates;
  if (mask & MIIM_ID) item.id = mii.wID;
  if (mask & MIIM_SUBMENU) item.subMenu = mii.hSubMenu;
  if (mask & MIIM_CHECKMARKS) {
    item.checkedBitmap = mii.hbmpChecked;
    item.uncheckedBitmap = mii.hbmpUnchecked;
  }
  if (mask & MIIM_DATA) item.data = mii.dwItemData;
}

// Text goes out the platform's way: with no buffer the length, else as much as fits, terminated,
// and cch becomes the characters copied.
void copyTextOut(const MenuItem& item, MENUITEMINFOA& mii) {
  // With no buffer or a zero cch, only the length without terminator is reported: "Open" gives cch
  // = 4.
  if (!mii.dwTypeData || mii.cch == 0) {
    mii.cch = UINT(item.text.size());
    return;
  }
  // One slot is kept for the terminator: "Open\tCtrl+O" (11 characters) with cch = 5 copies "Open"
  // and sets cch to 4.
  const std::size_t n = std::min<std::size_t>(item.text.size(), mii.cch - 1);
  std::memcpy(mii.dwTypeData, item.text.data(), n);
  mii.dwTypeData[n] = '\0';
  mii.cch = UINT(n);
}

void readRecord(const MenuItem& item, MENUITEMINFOA& mii) {
  const UINT mask = mii.fMask;
  if (mask & MIIM_TYPE) {
    mii.fType = item.type;
    if (isStringType(item.type)) {
      copyTextOut(item, mii);
    } else {
      // A bitmap type returns its handle in the pointer field; separators and owner-drawn items
      // leave dwTypeData as the caller set it.
      if (item.type & MFT_BITMAP) mii.dwTypeData = reinterpret_cast<LPSTR>(std::uintptr_t(item.bitmap));
      mii.cch = 0;
    }
  }
  if (mask & MIIM_FTYPE) mii.fType = item.type;
  if (mask & MIIM_STRING) copyTextOut(item, mii);
  if ((mask & MIIM_BITMAP) && hasBitmapField(mii)) mii.hbmpItem = item.bitmap;
  if (mask & MIIM_STATE) mii.fState = item.state;
  if (mask & MIIM_ID) mii.wID = item.id;
  if (mask & MIIM_SUBMENU) mii.hSubMenu = item.subMenu;
  if (mask & MIIM_CHECKMARKS) {
    mii.hbmpChecked = item.checkedBitmap;
    mii.hbmpUnchecked = item.uncheckedBitmap;
  }
  if (mask & MIIM_DATA) mii.dwItemData = item.data;
}

bool submenuAllowed(HMENU owner, const MENUITEMINFOA& mii) {
  // Only a non-null submenu in the mask needs canNest's consent; clearing the submenu is always
  // allowed.
  return !(mii.fMask & MIIM_SUBMENU) || mii.hSubMenu == 0 || internal::canNest(owner, mii.hSubMenu);
}

}  // namespace

BOOL GetMenuItemInfo(HMENU hmenu, UINT item, BOOL fByPosition, MENUITEMINFOA* lpmii) {
  // Only fields selected by the caller's fMask are written; the rest of the record stays as passed
  // in.
  if (!validRecord(lpmii)) return FALSE;
  ItemRef ref = internal::findItem(hmenu, item, fByPosition);
  if (!ref) return FALSE;
  readRecord(*ref, *lpmii);
  return TRUE;
}

BOOL SetMenuItemInfo(HMENU hmenu, UINT item, BOOL fByPosition, const MENUITEMINFOA* lpmii) {
  if (!validRecord(lpmii)) return FALSE;
  ItemRef ref = internal::findItem(hmenu, item, fByPosition);
  // The nesting check uses the menu that actually holds the found item, ref.menu.
  if (!ref || !submenuAllowed(ref.menu->handle, *lpmii)) return FALSE;
  applyRecord(*ref, *lpmii);
  internal::touch(*ref.menu);
  return TRUE;
}

BOOL InsertMenuItem(HMENU hmenu, UINT item, BOOL fByPosition, const MENUITEMINFOA* lpmi) {
  if (!validRecord(lpmi)) return FALSE;
  internal::MenuData* menu = internal::findMenu(hmenu);
  if (!menu) return FALSE;
  // The default index is the end, i.e. append.
  std::size_t index = menu->items.size();
  if (fByPosition) {
    // Positions past the end clamp to an append: position 99 in a 3-item menu inserts at 3.
    index = std::min<std::size_t>(item, menu->items.size());
  } else if (item != UINT(-1)) {
    ItemRef before = internal::findItem(hmenu, item, false);
    if (!before) return FALSE;
    menu = before.menu;
    index = before.index;
  }
  // Checked only once the target menu is settled, since an ID lookup can change it.
  if (!submenuAllowed(menu->handle, *lpmi)) return FALSE;
  MenuItem fresh;
  // The new item keeps MenuItem's defaults for every field the mask leaves out.
  applyRecord(fresh, *lpmi);
  menu->items.insert(menu->items.begin() + std::ptrdiff_t(index), std::move(fresh));
  internal::touch(*menu);
  return TRUE;
}

}  // namespace user
