// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Resiz: the main window laid out for its size and display mode (the numbers come from mainLayout).
#include "app/core/settings/MainLayout.h"

namespace forms {
class Form;
class Label;
}  // namespace forms

namespace loopora {

// The one-line strips below the dictation area (lblNotice, lblSentence) are this tall.
inline constexpr int kStripHeight = 315;
// What a strip's border and padding take from the width its text has, in twips.
inline constexpr int kStripTextMargin = 120;
// The most lines a strip that wraps its text takes; the dictation area keeps the rest.
inline constexpr int kMostStripLines = 4;

// The lines a strip of `width` twips shows of `label`'s caption: one, unless the label wraps its
// text, then as many as the caption fills (at most kMostStripLines).
int stripLines(const forms::Label& label, int width);

// Lays out the main window for `playMode`: raises a size below the minimum (which the window refuses
// while maximized or minimized), then, unless minimized, places rtb, the labels cmd1, cmd2 and lblSE,
// the bar p1 with its marker pP, and the player Mp0. The sentence list, while it shows, takes a
// column at the right of the dictation area's place; the strips that show take the bottom of the
// dictation area, each as many lines as it needs.
void Resiz(forms::Form& form1, int playMode);

}  // namespace loopora
