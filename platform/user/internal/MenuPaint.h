// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The system's drawing of menu items, and the hand-over of owner-drawn items to their owner with
// WM_DRAWITEM.
#include "platform/user/UserTypes.h"

namespace user::internal {

enum class BarItemLook { Normal, Hot, Pressed };

// Draws the whole band of hwnd's menu bar into a DC whose origin is the window's top-left corner.
void paintMenuBar(HWND hwnd, HDC windowDc);
// Draws it on the window itself (GetWindowDC).
void redrawMenuBar(HWND hwnd);
// The look each bar item has now: set by hot-tracking and by the menu loop.
void setBarItemLook(HWND hwnd, int index, BarItemLook look);
void forgetMenuBarState(HWND hwnd);
int hotBarItem(HWND hwnd);

// Draws one popup item (client coordinates of `dc`). `owner` gets WM_DRAWITEM for owner-drawn items.
void paintPopupItem(HDC dc, HMENU menu, int index, const RECT& rect, HWND owner, bool selected,
                    int shortcutColumn, UINT action);

}  // namespace user::internal
