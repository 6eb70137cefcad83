// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Places and sizes read from the settings file: numbers clamped before they become twips, so no
// value overflows, and windows kept on the visible screen, at least their minimum size.
#include "app/core/settings/MainLayout.h"

namespace loopora {

// Far beyond any screen, yet far from the limits of int.
inline constexpr int kLargestTwips = 1 << 24;

// A number as whole twips: rounded, within ±kLargestTwips; 0 for a number that is none (NaN).
int twipsFromNumber(double value);

// `place` with its size at most the screen's and at least `minimum`, then moved so that the whole
// window lies on the screen. An unknown screen (zero size) only raises the size to the minimum.
TwipsRect keptOnScreen(TwipsRect place, TwipsSize screen, TwipsSize minimum);

}  // namespace loopora
