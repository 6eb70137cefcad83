// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the real screen shows in an area, read before a window appears there: the stand-in's screen
// device (what GetDC(0) reads) is kept up to date with it, as a program that copies the screen behind
// its popup expects, and the platform's drop shadow is drawn over it.
//
// On an X11 display the screen is read back from the X server. Where it cannot be (Qt's offscreen
// platform, a Wayland session) it is composed from the program's own top-level windows, which are all
// a popup of the program usually lies over; anything else shows as the desktop colour.
#include "platform/user/WindowTypes.h"

#include <QImage>
#include <QRect>

namespace user::qt {

enum class ScreenSource { XServer, ComposedWindows };

// How the screen is read on the platform Qt runs on.
ScreenSource screenSource();

// The screen's pixels in `area` (screen coordinates), without the windows in `exclude`.
QImage readScreen(const QRect& area, const QWidget* exclude = nullptr);

// Writes the pixels into the stand-in's screen device with their top-left corner at `at`.
void storeInScreenDevice(const QImage& pixels, QPoint at);

// `behind` (the screen area whose top-left is `areaOrigin`) with the drop shadow of a window at
// `window` (screen coordinates) drawn over it.
QImage withDropShadow(const QImage& behind, QPoint areaOrigin, const win::RECT& window);

}  // namespace user::qt
