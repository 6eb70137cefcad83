// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Popup-menu windows of the class "#32768": what each one shows, and how the menu loop talks to it.
#include "platform/user/UserTypes.h"

namespace user::internal {

struct PopupCreateParams {
  HMENU menu = 0;
  HWND owner = 0;
};

// Registers the class once.
void registerPopupMenuClass();
// Creates a hidden popup window for `menu` at `where` (screen), sized for its items with the
// class's standard frame.
HWND createPopupMenuWindow(HMENU menu, HWND owner, POINT where);
HMENU popupMenuOf(HWND popup);
// The item under a client point, -1 for none.
int popupItemAt(HWND popup, POINT client);
// Client rectangle of an item.
bool popupItemRect(HWND popup, int index, RECT* rect);
// Selects an item (-1 for none) and redraws the two items that changed.
void selectPopupItem(HWND popup, int index);
int selectedPopupItem(HWND popup);

}  // namespace user::internal
