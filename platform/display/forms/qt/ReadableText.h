// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Text that stays readable where a form fixes the background: a control's text in a system colour
// follows the desktop's scheme, so a dark scheme turns it light, which cannot be read on a light
// background the form gives as a fixed colour. There the text turns black or white, whichever
// reads better; wherever it already reads well (every light scheme) it keeps its colour.
#include "platform/forms/Types.h"

#include <QColor>

namespace forms {
class VisualControl;
}

namespace forms::qt {

// WCAG's contrast ratio of two colours, from 1 (the same) to 21 (black on white).
double contrastRatio(const QColor& a, const QColor& b);

// The colour the control's text is read against: its own back colour where it fills its place,
// otherwise its container's, or the form's.
OleColor backgroundBehind(const VisualControl& control, bool fillsItsPlace);

// The colour to draw `fore` text in on `back`.
QColor readableTextColor(OleColor fore, OleColor back);

}  // namespace forms::qt
