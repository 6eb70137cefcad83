// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Resiz: the main window laid out for its size and display mode (the numbers come from mainLayout).
#include "app/core/settings/MainLayout.h"

namespace forms {
class Form;
}

namespace loopora {

// Lays out the main window for `playMode`: raises a size below the minimum (which the window refuses
// while maximized or minimized), then, unless minimized, places rtb, the labels cmd1, cmd2 and lblSE,
// the bar p1 with its marker pP, and the player Mp0. The sentence list, while it shows, takes a
// column at the right of the dictation area's place.
void Resiz(forms::Form& form1, int playMode);

}  // namespace loopora
