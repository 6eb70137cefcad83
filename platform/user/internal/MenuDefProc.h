// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The default window procedure's part for the menu bar: its band in WM_NCCALCSIZE, WM_NCHITTEST and
// WM_NCPAINT, hot-tracking, and starting the menu loop from the mouse and the keyboard.
#include "platform/user/UserTypes.h"

namespace user::internal {

// Answers a message that belongs to the menu bar; false for every other.
bool defMenuMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result);
// Whether a screen point lies in hwnd's menu-bar band.
bool pointInMenuBar(HWND hwnd, POINT screen);
// The band's height for a window of this width (0 without a menu bar).
int menuBarBandHeight(HWND hwnd, int windowWidth);
// Draws the bar's band after the rest of the frame, into a DC with the window's origin.
void paintMenuBarFrame(HWND hwnd, HDC windowDc);

}  // namespace user::internal
