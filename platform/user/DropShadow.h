// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The drop shadow that the platform draws under a top-level window whose class has CS_DROPSHADOW
// (popup menus among them) while the drop-shadow setting is on. It lies outside the window, on the
// screen below and to the right, so display back ends draw it when they compose the screen; a
// window whose class loses CS_DROPSHADOW loses its shadow at the next composition.
#include "platform/image/Image.h"
#include "platform/user/WindowTypes.h"

namespace user {

// Pixels the shadow reaches beyond the window's right and bottom edges.
inline constexpr int kDropShadowDepth = 4;

bool HasDropShadow(HWND hWnd);
// Darkens the screen pixels of the shadow of a window at `windowOnScreen` (screen coordinates); the
// screen image's top-left pixel is the screen's (0, 0).
void DrawDropShadow(image::Image& screen, const RECT& windowOnScreen);

}  // namespace user
