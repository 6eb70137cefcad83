// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Menus as data: menu bars and popup menus, their items (text in UTF-8, identifiers, submenus, type
// and state flags, bitmaps, application data) and the item-information records in both layouts.
#include "platform/user/UserTypes.h"

#include <cstddef>

namespace user {

inline constexpr UINT MF_INSERT = 0x00000000;
inline constexpr UINT MF_CHANGE = 0x00000080;
inline constexpr UINT MF_APPEND = 0x00000100;
inline constexpr UINT MF_DELETE = 0x00000200;
inline constexpr UINT MF_REMOVE = 0x00001000;
inline constexpr UINT MF_BYCOMMAND = 0x00000000;
inline constexpr UINT MF_BYPOSITION = 0x00000400;
inline constexpr UINT MF_SEPARATOR = 0x00000800;
inline constexpr UINT MF_ENABLED = 0x00000000;
inline constexpr UINT MF_GRAYED = 0x00000001;
inline constexpr UINT MF_DISABLED = 0x00000002;
inline constexpr UINT MF_UNCHECKED = 0x00000000;
inline constexpr UINT MF_CHECKED = 0x00000008;
inline constexpr UINT MF_USECHECKBITMAPS = 0x00000200;
inline constexpr UINT MF_STRING = 0x00000000;
inline constexpr UINT MF_BITMAP = 0x00000004;
inline constexpr UINT MF_OWNERDRAW = 0x00000100;
inline constexpr UINT MF_POPUP = 0x00000010;
inline constexpr UINT MF_MENUBARBREAK = 0x00000020;
inline constexpr UINT MF_MENUBREAK = 0x00000040;
inline constexpr UINT MF_UNHILITE = 0x00000000;
inline constexpr UINT MF_HILITE = 0x00000080;
inline constexpr UINT MF_DEFAULT = 0x00001000;
inline constexpr UINT MF_SYSMENU = 0x00002000;
inline constexpr UINT MF_HELP = 0x00004000;
inline constexpr UINT MF_RIGHTJUSTIFY = 0x00004000;
inline constexpr UINT MF_MOUSESELECT = 0x00008000;

inline constexpr UINT MFT_STRING = MF_STRING;
inline constexpr UINT MFT_BITMAP = MF_BITMAP;
inline constexpr UINT MFT_MENUBARBREAK = MF_MENUBARBREAK;
inline constexpr UINT MFT_MENUBREAK = MF_MENUBREAK;
inline constexpr UINT MFT_OWNERDRAW = MF_OWNERDRAW;
inline constexpr UINT MFT_RADIOCHECK = 0x00000200;
inline constexpr UINT MFT_SEPARATOR = MF_SEPARATOR;
inline constexpr UINT MFT_RIGHTORDER = 0x00002000;
inline constexpr UINT MFT_RIGHTJUSTIFY = MF_RIGHTJUSTIFY;

inline constexpr UINT MFS_GRAYED = 0x00000003;
inline constexpr UINT MFS_DISABLED = MFS_GRAYED;
inline constexpr UINT MFS_CHECKED = MF_CHECKED;
inline constexpr UINT MFS_HILITE = MF_HILITE;
inline constexpr UINT MFS_ENABLED = MF_ENABLED;
inline constexpr UINT MFS_UNCHECKED = MF_UNCHECKED;
inline constexpr UINT MFS_UNHILITE = MF_UNHILITE;
inline constexpr UINT MFS_DEFAULT = MF_DEFAULT;

inline constexpr UINT MIIM_STATE = 0x00000001;
inline constexpr UINT MIIM_ID = 0x00000002;
inline constexpr UINT MIIM_SUBMENU = 0x00000004;
inline constexpr UINT MIIM_CHECKMARKS = 0x00000008;
inline constexpr UINT MIIM_TYPE = 0x00000010;
inline constexpr UINT MIIM_DATA = 0x00000020;
inline constexpr UINT MIIM_STRING = 0x00000040;
inline constexpr UINT MIIM_BITMAP = 0x00000080;
inline constexpr UINT MIIM_FTYPE = 0x00000100;

// The item-information record. cbSize selects the layout: the whole record, or the older one that
// ends after cch (MENUITEMINFO_V1_SIZE: no item-bitmap field, which is then never read or written).
// On this platform dwItemData and dwTypeData are pointer-sized, so the sizes are those of the
// record's own fields rather than 44 and 48 bytes.
struct MENUITEMINFOA {
  UINT cbSize = sizeof(MENUITEMINFOA);
  UINT fMask = 0;
  UINT fType = 0;
  UINT fState = 0;
  UINT wID = 0;
  HMENU hSubMenu = 0;
  HBITMAP hbmpChecked = 0;
  HBITMAP hbmpUnchecked = 0;
  ULONG_PTR dwItemData = 0;
  LPSTR dwTypeData = nullptr;
  UINT cch = 0;
  HBITMAP hbmpItem = 0;
};
using MENUITEMINFO = MENUITEMINFOA;
inline constexpr UINT MENUITEMINFO_V1_SIZE = offsetof(MENUITEMINFOA, hbmpItem);
inline constexpr UINT MENUITEMINFO_V2_SIZE = sizeof(MENUITEMINFOA);

HMENU CreateMenu();
HMENU CreatePopupMenu();
// Destroys the menu and, with it, every submenu it holds.
BOOL DestroyMenu(HMENU hMenu);
BOOL IsMenu(HMENU hMenu);

// MF_STRING items take UTF-8 text from lpNewItem (a null text makes a separator), MF_BITMAP items a
// bitmap handle, MF_OWNERDRAW items application data; MF_POPUP makes uIDNewItem the submenu.
BOOL AppendMenu(HMENU hMenu, UINT uFlags, UINT_PTR uIDNewItem, LPCSTR lpNewItem);
BOOL InsertMenu(HMENU hMenu, UINT uPosition, UINT uFlags, UINT_PTR uIDNewItem, LPCSTR lpNewItem);
// A submenu replaced by ModifyMenu is destroyed.
BOOL ModifyMenu(HMENU hMnu, UINT uPosition, UINT uFlags, UINT_PTR uIDNewItem, LPCSTR lpNewItem);
// RemoveMenu keeps the item's submenu alive; DeleteMenu destroys it.
BOOL RemoveMenu(HMENU hMenu, UINT uPosition, UINT uFlags);
BOOL DeleteMenu(HMENU hMenu, UINT uPosition, UINT uFlags);
inline BOOL AppendMenuA(HMENU m, UINT f, UINT_PTR id, LPCSTR s) { return AppendMenu(m, f, id, s); }
inline BOOL InsertMenuA(HMENU m, UINT p, UINT f, UINT_PTR id, LPCSTR s) { return InsertMenu(m, p, f, id, s); }
inline BOOL ModifyMenuA(HMENU m, UINT p, UINT f, UINT_PTR id, LPCSTR s) { return ModifyMenu(m, p, f, id, s); }

// -1 for a handle that is not a menu.
int GetMenuItemCount(HMENU hMenu);
// -1 (as UINT) for an item that opens a submenu or a position that does not exist.
UINT GetMenuItemID(HMENU hMenu, int nPos);
HMENU GetSubMenu(HMENU hMenu, int nPos);
// Type and state flags of the item; for an item with a submenu, MF_POPUP and the low byte of the
// flags, with the submenu's item count in the high byte. -1 (as UINT) when there is no such item.
// By command, items are found in submenus too.
UINT GetMenuState(HMENU hMenu, UINT uId, UINT uFlags);
// The previous MF_ENABLED/MF_GRAYED/MF_DISABLED or MF_CHECKED/MF_UNCHECKED flags; -1 when there is
// no such item.
BOOL EnableMenuItem(HMENU hMenu, UINT uIDEnableItem, UINT uEnable);
DWORD CheckMenuItem(HMENU hmenu, UINT uIDCheckItem, UINT uCheck);
BOOL CheckMenuRadioItem(HMENU hmenu, UINT first, UINT last, UINT check, UINT flags);
BOOL HiliteMenuItem(HWND hWnd, HMENU hMenu, UINT uIDHiliteItem, UINT uHilite);
// Copies the item's text (cut to fit); with a null buffer, answers its length.
int GetMenuString(HMENU hMenu, UINT uIDItem, LPSTR lpString, int cchMax, UINT flags);
inline int GetMenuStringA(HMENU m, UINT id, LPSTR s, int n, UINT f) { return GetMenuString(m, id, s, n, f); }

BOOL GetMenuItemInfo(HMENU hmenu, UINT item, BOOL fByPosition, MENUITEMINFOA* lpmii);
BOOL SetMenuItemInfo(HMENU hmenu, UINT item, BOOL fByPositon, const MENUITEMINFOA* lpmii);
BOOL InsertMenuItem(HMENU hmenu, UINT item, BOOL fByPosition, const MENUITEMINFOA* lpmi);
inline BOOL GetMenuItemInfoA(HMENU m, UINT i, BOOL p, MENUITEMINFOA* mii) { return GetMenuItemInfo(m, i, p, mii); }
inline BOOL SetMenuItemInfoA(HMENU m, UINT i, BOOL p, const MENUITEMINFOA* mii) { return SetMenuItemInfo(m, i, p, mii); }
inline BOOL InsertMenuItemA(HMENU m, UINT i, BOOL p, const MENUITEMINFOA* mii) { return InsertMenuItem(m, i, p, mii); }

// The menu bar of a top-level window. SetMenu does not destroy the bar it replaces; the window's
// frame is recalculated.
HMENU GetMenu(HWND hWnd);
BOOL SetMenu(HWND hWnd, HMENU hMenu);
// Asks for the menu bar to be laid out and drawn again.
BOOL DrawMenuBar(HWND hWnd);

// Stand-in extensions: menus alive, for leak checks; and a counter that changes whenever a menu or
// one of its items changes, so a display can tell when its cached layout went stale.
std::size_t CountLiveMenus();
unsigned MenuRevision(HMENU hMenu);

}  // namespace user
