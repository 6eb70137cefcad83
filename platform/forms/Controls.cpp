// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/forms/Controls.h"

#include "platform/forms/Display.h"
#include "platform/forms/Form.h"

namespace forms {

Label::Label(Form& form, std::string name, std::optional<int> index, Control* container)
    : VisualControl(form, ControlKind::Label, std::move(name), index, container, kColorButtonFace) {}

void Label::setCaption(std::string v) {
  setAndNotify(caption_, std::move(v), Property::Caption);
  // Refits even when the caption is unchanged; move then notifies only if the measured size
  // differs.
  fitToText();
}

void Label::setAutoSize(bool v) {
  setAndNotify(autoSize_, v, Property::Style);
  fitToText();
}

void Label::fitToText() {
  // Without AutoSize the bounds stay as they were set.
  if (!autoSize_) return;
  // Measures with whichever display is current, keeping left and top and taking width and height
  // from the text.
  TextExtent extent = currentDisplay().measureText(font(), caption_);
  move({left(), top(), extent.width, extent.height});
}

Image::Image(Form& form, std::string name, std::optional<int> index, Control* container)
    : VisualControl(form, ControlKind::Image, std::move(name), index, container, kColorButtonFace) {}

void Image::setPicture(Picture p) {
  setAndNotify(picture_, std::move(p), Property::Picture);
  fitToPicture();
}

void Image::setStretch(bool v) {
  setAndNotify(stretch_, v, Property::Style);
  fitToPicture();
}

void Image::fitToPicture() {
  // With Stretch the set size is kept, and an empty picture leaves the bounds untouched.
  if (stretch_ || picture_.empty()) return;
  // The picture's pixel size becomes the control's size in twips.
  move({left(), top(), twipsFromPixels(picture_.width()), twipsFromPixels(picture_.height())});
}

PictureBox::PictureBox(Form& form, std::string name, std::optional<int> index, Control* container)
    : VisualControl(form, ControlKind::PictureBox, std::move(name), index, container, kColorButtonFace) {}

// Fixed single subtracts 2 * twipsFromPixels(2), a two-pixel edge on each side; a box narrower
// than that yields 0 rather than a negative size.
int PictureBox::scaleWidth() const { return std::max(0, width() - borderTwips()); }
int PictureBox::scaleHeight() const { return std::max(0, height() - borderTwips()); }

CommandButton::CommandButton(Form& form, std::string name, std::optional<int> index, Control* container)
    : VisualControl(form, ControlKind::CommandButton, std::move(name), index, container, kColorButtonFace) {}

CheckBox::CheckBox(Form& form, std::string name, std::optional<int> index, Control* container)
    : VisualControl(form, ControlKind::CheckBox, std::move(name), index, container, kColorButtonFace) {}

bool CheckBox::click() {
  // When takesInput refuses, the value is left alone and Click is not raised.
  if (!takesInput()) return false;
  // Only Unchecked becomes Checked; Checked and Grayed both become Unchecked.
  setValue(value_ == CheckState::Unchecked ? CheckState::Checked : CheckState::Unchecked);
  // The form is told of the event before the Click handlers run.
  form().eventRaised();
  onClick.raise();
  return true;
}

OptionButton::OptionButton(Form& form, std::string name, std::optional<int> index, Control* container)
    : VisualControl(form, ControlKind::OptionButton, std::move(name), index, container, kColorButtonFace) {}

void OptionButton::setValue(bool v) {
  // Only selecting touches the group; setting False changes just this button.
  if (v) {
    for (Control* other : form().controls()) {
      // The group is every option button on the form with the same container pointer, and buttons
      // placed directly on the form share a null container.
      if (other == this || other->kind() != ControlKind::OptionButton || other->container() != container()) continue;
      // Each sibling that was already False sends no notification.
      static_cast<OptionButton*>(other)->setAndNotify(static_cast<OptionButton*>(other)->value_, false, Property::Value);
    }
  }
  // This button is set after the siblings are cleared, so observers see the clears before the new
  // selection.
  setAndNotify(value_, v, Property::Value);
}

bool OptionButton::click() {
  if (!takesInput()) return false;
  setValue(true);
  form().eventRaised();
  onClick.raise();
  return true;
}

TextBox::TextBox(Form& form, std::string name, std::optional<int> index, Control* container)
    : VisualControl(form, ControlKind::TextBox, std::move(name), index, container, kColorWindow, kColorWindowText) {}

void TextBox::setText(std::string v) {
  // Equal text neither notifies nor raises Change.
  if (text_ == v) return;
  text_ = std::move(v);
  notify(Property::Text);
  // Observers hear Text first, then the form is told, then Change runs, for code and typing alike.
  form().eventRaised();
  onChange.raise();
}

bool TextBox::type(std::string v) {
  // A refused or locked box returns false with its text untouched; otherwise the edit goes through
  // setText and so raises Change.
  if (!takesInput() || locked_) return false;
  setText(std::move(v));
  return true;
}

Frame::Frame(Form& form, std::string name, std::optional<int> index, Control* container)
    : VisualControl(form, ControlKind::Frame, std::move(name), index, container, kColorButtonFace) {}

}  // namespace forms
