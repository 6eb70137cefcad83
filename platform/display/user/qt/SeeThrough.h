// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Shadows over what is really behind a window, on a desktop whose compositor blends windows (every
// Wayland compositor; X11 with a compositing manager). There the screen behind is not read: the
// stand-in's screen device holds a key colour where the screen would be, a window's drawing darkens
// it as it would darken the screen (a shadow keeps its weights), and the darkened key becomes black
// of that weight's opacity in a translucent window, which the compositor blends over whatever is
// really there. Where nothing composites, the screen is read as before (QtScreenBehind.h).
#include <QImage>
#include <QRgb>

namespace user::qt {

// Whether the desktop blends translucent windows.
bool desktopComposites();

// What the screen device holds behind a translucent window. No drawing of the menus uses it.
inline constexpr QRgb kSeeThroughKey = qRgb(255, 0, 255);

// Only the band this wide along a window's right and bottom edges (where shadows fall) is made
// translucent; anything inside it is the window's own and stays opaque.
inline constexpr int kSeeThroughBand = 8;

// `drawn`, made over the key colour, as a premultiplied ARGB image: in the band, a key darkened by w
// of 255, (255 − w, 0, 255 − w), becomes black of opacity w; every other pixel stays opaque.
QImage seeThrough(const QImage& drawn);

}  // namespace user::qt
