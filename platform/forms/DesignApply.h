// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Between a form and its design: applying a design to a form's controls, putting everything back to
// its defaults before a design is applied again, and capturing a form's current state as a design.
#include "platform/forms/FormDesign.h"

namespace forms {

class Form;

// Creates or reuses the design's controls and sets their designed properties; controls the design
// does not name (added at run time) are removed. Throws std::invalid_argument with
// "FILE:LINE: reason" when a control or property does not fit.
void applyFormDesign(Form& form, const FormDesign& design);
void resetFormToDefaults(Form& form);
// The form as a design: every property that differs from its default, and for each user control
// the data it writes into a fresh property bag (WriteProperties).
FormDesign captureFormDesign(Form& form);

}  // namespace forms
