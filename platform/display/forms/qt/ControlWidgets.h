// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Qt widget that shows each kind of control, and how a model change reaches it. Widgets turn
// the learner's input into the control's user-input calls (click, choose, type, mouse).
#include "platform/forms/Control.h"

class QWidget;

namespace forms::qt {

// Guards a widget update made from the model, so the widget's own signals are not mistaken for
// the learner's input.
class ModelUpdate {
 public:
  ModelUpdate() { ++depth_; }
  ~ModelUpdate() { --depth_; }
  ModelUpdate(const ModelUpdate&) = delete;
  ModelUpdate& operator=(const ModelUpdate&) = delete;
  static bool active() { return depth_ > 0; }

 private:
  static inline int depth_ = 0;
};

// Creates the widget of `control` inside `parent` and shows its current state; nothing for
// controls that have no widget (timers, menus).
QWidget* createControlWidget(Control& control, QWidget* parent);
// Brings the widget in step with the model after `what` changed.
void syncControlWidget(Control& control, QWidget* widget, Property what);

}  // namespace forms::qt
