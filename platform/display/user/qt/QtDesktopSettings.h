// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The desktop's look, taken into the stand-in: system colours from the application's palette (which
// tells every top-level stand-in window with WM_SYSCOLORCHANGE), the menu font from Qt's menu font,
// and high contrast when the palette's text and background are as far apart as they go.
namespace user::qt {

void applyDesktopSettings();

}  // namespace user::qt
