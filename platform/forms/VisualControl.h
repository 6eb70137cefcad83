// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What every control that the learner can see and point at shares: font, colours, and the mouse
// events. The user-input entry points (`click`, `pressMouse`, ...) are what the display back end and
// tests call; they act only on a control that is visible and enabled, as input on screen would.
#include "platform/forms/Control.h"

namespace forms {

class VisualControl : public Control {
 public:
  const Font& font() const { return font_; }
  void setFont(Font f) { setAndNotify(font_, std::move(f), Property::Font); fontChanged(); }
  OleColor backColor() const { return backColor_; }
  void setBackColor(OleColor c) { setAndNotify(backColor_, c, Property::BackColor); }
  OleColor foreColor() const { return foreColor_; }
  void setForeColor(OleColor c) { setAndNotify(foreColor_, c, Property::ForeColor); }

  Event<> onClick;
  Event<> onDblClick;
  Event<const MouseEvent&> onMouseDown;
  Event<const MouseEvent&> onMouseMove;
  Event<const MouseEvent&> onMouseUp;

  // User input. Returns false when the control cannot take input now (hidden or disabled).
  virtual bool click();
  bool doubleClick();
  bool pressMouse(const MouseEvent& e);
  bool moveMouse(const MouseEvent& e);
  bool releaseMouse(const MouseEvent& e);

 protected:
  VisualControl(Form& form, ControlKind kind, std::string name, std::optional<int> index, Control* container,
                OleColor backColor, OleColor foreColor = kColorButtonText);
  bool takesInput() const { return effectivelyVisible() && effectivelyEnabled(); }
  virtual void fontChanged() {}

 private:
  Font font_;
  OleColor backColor_;
  OleColor foreColor_;
};

}  // namespace forms
