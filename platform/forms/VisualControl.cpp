// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/forms/VisualControl.h"

#include "platform/forms/Form.h"

namespace forms {

VisualControl::VisualControl(Form& form, ControlKind kind, std::string name, std::optional<int> index,
                             Control* container, OleColor backColor, OleColor foreColor)
    : Control(form, kind, std::move(name), index, container), backColor_(backColor), foreColor_(foreColor) {}

// Returns false and raises nothing when the control is hidden or disabled. Otherwise it calls
// form().eventRaised() before onClick handlers run, so the form hears of the event ahead of the
// handlers.
bool VisualControl::click() {
  if (!takesInput()) return false;
  form().eventRaised();
  onClick.raise();
  return true;
}

bool VisualControl::doubleClick() {
  if (!takesInput()) return false;
  form().eventRaised();
  onDblClick.raise();
  return true;
}

bool VisualControl::pressMouse(const MouseEvent& e) {
  if (!takesInput()) return false;
  form().eventRaised();
  onMouseDown.raise(e);
  return true;
}

// Unlike click, doubleClick, pressMouse and releaseMouse, a move never calls form().eventRaised();
// only the handlers on onMouseMove hear of it.
bool VisualControl::moveMouse(const MouseEvent& e) {
  if (!takesInput()) return false;
  onMouseMove.raise(e);
  return true;
}

bool VisualControl::releaseMouse(const MouseEvent& e) {
  if (!takesInput()) return false;
  form().eventRaised();
  onMouseUp.raise(e);
  return true;
}

}  // namespace forms
