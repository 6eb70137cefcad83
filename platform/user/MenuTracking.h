// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Menus on screen: the menu bar of a window, popup menus in windows of the system class "#32768",
// and the modal loop that tracks them with the mouse and the keyboard. The owner window hears what
// the platform tells it: WM_ENTERMENULOOP, WM_INITMENU, WM_MENUSELECT, WM_INITMENUPOPUP,
// WM_MEASUREITEM / WM_DRAWITEM for owner-drawn items, WM_UNINITMENUPOPUP, WM_EXITMENULOOP and a posted
// WM_COMMAND for the chosen item.
#include "platform/user/Menu.h"
#include "platform/user/Messages.h"
#include "platform/user/WindowTypes.h"

namespace user {

// The class name of popup-menu windows.
inline constexpr const char* kPopupMenuClass = "#32768";

inline constexpr UINT WM_NCMOUSELEAVE = 0x02A2;
// The popup-menu window's menu (MN_GETHMENU).
inline constexpr UINT MN_GETHMENU = 0x01E1;
// MN_SIZEWINDOW wParam: resize the window to its items, and/or answer the size (width in the low
// word, height in the high word).
inline constexpr WPARAM MNSW_SIZE = 0x0001;
inline constexpr WPARAM MNSW_RETURNSIZE = 0x0002;

// WM_SYSCOMMAND.
inline constexpr WPARAM SC_CLOSE = 0xF060;
inline constexpr WPARAM SC_MOUSEMENU = 0xF090;
inline constexpr WPARAM SC_KEYMENU = 0xF100;

// WM_ENTERIDLE wParam while a menu loop waits for input.
inline constexpr WPARAM MSGF_MENU = 2;

// WM_MENUCHAR answers (high word).
inline constexpr LRESULT MNC_IGNORE = 0;
inline constexpr LRESULT MNC_CLOSE = 1;
inline constexpr LRESULT MNC_EXECUTE = 2;
inline constexpr LRESULT MNC_SELECT = 3;

// Owner-drawn items.
inline constexpr UINT ODT_MENU = 1;
inline constexpr UINT ODA_DRAWENTIRE = 0x0001;
inline constexpr UINT ODA_SELECT = 0x0002;
inline constexpr UINT ODA_FOCUS = 0x0004;
inline constexpr UINT ODS_SELECTED = 0x0001;
inline constexpr UINT ODS_GRAYED = 0x0002;
inline constexpr UINT ODS_DISABLED = 0x0004;
inline constexpr UINT ODS_CHECKED = 0x0008;
inline constexpr UINT ODS_FOCUS = 0x0010;
inline constexpr UINT ODS_DEFAULT = 0x0020;
inline constexpr UINT ODS_HOTLIGHT = 0x0040;
inline constexpr UINT ODS_INACTIVE = 0x0080;
inline constexpr UINT ODS_NOACCEL = 0x0100;

struct MEASUREITEMSTRUCT {
  UINT CtlType = 0;
  UINT CtlID = 0;
  UINT itemID = 0;
  UINT itemWidth = 0;
  UINT itemHeight = 0;
  ULONG_PTR itemData = 0;
};

// For a menu item, hwndItem carries the handle of the menu that holds it and rcItem is in the
// coordinates of hDC: the window for a bar item, the popup's client area for a popup item.
struct DRAWITEMSTRUCT {
  UINT CtlType = 0;
  UINT CtlID = 0;
  UINT itemID = 0;
  UINT itemAction = 0;
  UINT itemState = 0;
  HWND hwndItem = 0;
  HDC hDC = 0;
  RECT rcItem;
  ULONG_PTR itemData = 0;
};

// TrackPopupMenu flags.
inline constexpr UINT TPM_LEFTBUTTON = 0x0000;
inline constexpr UINT TPM_RIGHTBUTTON = 0x0002;
inline constexpr UINT TPM_LEFTALIGN = 0x0000;
inline constexpr UINT TPM_CENTERALIGN = 0x0004;
inline constexpr UINT TPM_RIGHTALIGN = 0x0008;
inline constexpr UINT TPM_TOPALIGN = 0x0000;
inline constexpr UINT TPM_VCENTERALIGN = 0x0010;
inline constexpr UINT TPM_BOTTOMALIGN = 0x0020;
inline constexpr UINT TPM_NONOTIFY = 0x0080;
inline constexpr UINT TPM_RETURNCMD = 0x0100;

// Shows a context menu at (x, y) in screen coordinates and tracks it until an item is chosen or the
// menu is cancelled. Answers the chosen command with TPM_RETURNCMD (0 when cancelled); otherwise
// posts WM_COMMAND to hWnd and answers whether an item was chosen. FALSE while another menu is being
// tracked, or for a menu or window that does not exist.
BOOL TrackPopupMenu(HMENU hMenu, UINT uFlags, int x, int y, int nReserved, HWND hWnd, const RECT* prcRect);
// Ends the menu loop in progress, as if the user cancelled it.
BOOL EndMenu();

// The screen rectangle of an item (by position) of hWnd's menu bar, or of a popup menu that is on
// screen. FALSE for anything else.
BOOL GetMenuItemRect(HWND hWnd, HMENU hMenu, UINT uItem, RECT* lprcItem);
// The position of the item at a screen point (bar of hWnd, or a popup menu on screen); -1 for none.
int MenuItemFromPoint(HWND hWnd, HMENU hMenu, POINT ptScreen);

inline constexpr LONG OBJID_MENU = LONG(0xFFFFFFFD);

struct MENUBARINFO {
  DWORD cbSize = sizeof(MENUBARINFO);
  RECT rcBar;
  HMENU hMenu = 0;
  HWND hwndMenu = 0;
  BOOL fBarFocused : 1 = 0;
  BOOL fFocused : 1 = 0;
};
// OBJID_MENU with idItem 0: the whole band of hwnd's menu bar in screen coordinates; idItem n: the
// n-th item (counted from 1).
BOOL GetMenuBarInfo(HWND hwnd, LONG idObject, LONG idItem, MENUBARINFO* pmbi);

// Stand-in extension: whether a menu loop is running, and the popup-menu windows on screen, the
// outermost first.
bool IsMenuLoopActive();
int GetOpenPopupMenus(HWND* windows, int max);
// The window whose menus the running loop tracks, and (if `bar` is given) the menu bar it tracks (0
// for a context menu); 0 when no loop runs.
HWND GetMenuLoopOwner(HMENU* bar = nullptr);

}  // namespace user
