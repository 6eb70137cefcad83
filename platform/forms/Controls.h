// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The intrinsic controls that are plain property models: label, image, picture box, command button,
// check box, option button, text box and frame.
#include "platform/forms/VisualControl.h"

namespace forms {

enum class BackStyle { Transparent = 0, Opaque = 1 };

class Label : public VisualControl {
 public:
  Label(Form& form, std::string name, std::optional<int> index = {}, Control* container = nullptr);

  const std::string& caption() const { return caption_; }
  void setCaption(std::string v);
  Alignment alignment() const { return alignment_; }
  void setAlignment(Alignment v) { setAndNotify(alignment_, v, Property::Alignment); }
  // With AutoSize the label takes the size of its caption in its font.
  bool autoSize() const { return autoSize_; }
  void setAutoSize(bool v);
  BackStyle backStyle() const { return backStyle_; }
  void setBackStyle(BackStyle v) { setAndNotify(backStyle_, v, Property::Style); }
  int borderStyle() const { return borderStyle_; }
  void setBorderStyle(int v) { setAndNotify(borderStyle_, v, Property::BorderStyle); }
  bool wordWrap() const { return wordWrap_; }
  void setWordWrap(bool v) { setAndNotify(wordWrap_, v, Property::Style); }

 private:
  void fontChanged() override { fitToText(); }
  void fitToText();

  std::string caption_;
  Alignment alignment_ = Alignment::Left;
  bool autoSize_ = false;
  BackStyle backStyle_ = BackStyle::Opaque;
  int borderStyle_ = 0;
  bool wordWrap_ = false;
};

class Image : public VisualControl {
 public:
  Image(Form& form, std::string name, std::optional<int> index = {}, Control* container = nullptr);

  const Picture& picture() const { return picture_; }
  // Without Stretch the image takes the size of its picture.
  void setPicture(Picture p);
  bool stretch() const { return stretch_; }
  void setStretch(bool v);
  int borderStyle() const { return borderStyle_; }
  void setBorderStyle(int v) { setAndNotify(borderStyle_, v, Property::BorderStyle); }

 private:
  void fitToPicture();

  Picture picture_;
  bool stretch_ = false;
  int borderStyle_ = 0;
};

class PictureBox : public VisualControl {
 public:
  PictureBox(Form& form, std::string name, std::optional<int> index = {}, Control* container = nullptr);

  bool isContainer() const override { return true; }
  const Picture& picture() const { return picture_; }
  void setPicture(Picture p) { setAndNotify(picture_, std::move(p), Property::Picture); }
  // 0 none, 1 fixed single (a sunken edge two pixels wide).
  int borderStyle() const { return borderStyle_; }
  void setBorderStyle(int v) { setAndNotify(borderStyle_, v, Property::BorderStyle); }
  // The inner size, inside the border, in twips.
  int scaleWidth() const;
  int scaleHeight() const;

 private:
  int borderTwips() const { return borderStyle_ == 0 ? 0 : 2 * twipsFromPixels(2); }

  Picture picture_;
  int borderStyle_ = 1;
};

class CommandButton : public VisualControl {
 public:
  CommandButton(Form& form, std::string name, std::optional<int> index = {}, Control* container = nullptr);

  const std::string& caption() const { return caption_; }
  void setCaption(std::string v) { setAndNotify(caption_, std::move(v), Property::Caption); }
  const Picture& picture() const { return picture_; }
  void setPicture(Picture p) { setAndNotify(picture_, std::move(p), Property::Picture); }
  bool isDefault() const { return default_; }
  void setDefault(bool v) { setAndNotify(default_, v, Property::Style); }
  bool isCancel() const { return cancel_; }
  void setCancel(bool v) { setAndNotify(cancel_, v, Property::Style); }

 private:
  std::string caption_;
  Picture picture_;
  bool default_ = false;
  bool cancel_ = false;
};

enum class CheckState { Unchecked = 0, Checked = 1, Grayed = 2 };

class CheckBox : public VisualControl {
 public:
  CheckBox(Form& form, std::string name, std::optional<int> index = {}, Control* container = nullptr);

  const std::string& caption() const { return caption_; }
  void setCaption(std::string v) { setAndNotify(caption_, std::move(v), Property::Caption); }
  CheckState value() const { return value_; }
  void setValue(CheckState v) { setAndNotify(value_, v, Property::Value); }
  // A click checks an unchecked box and clears a checked or grayed one, then raises Click.
  bool click() override;

 private:
  std::string caption_;
  CheckState value_ = CheckState::Unchecked;
};

// Option buttons in one container (the form, a frame or a picture box) form a group in which
// exactly one is selected once any is: selecting one clears the others.
class OptionButton : public VisualControl {
 public:
  OptionButton(Form& form, std::string name, std::optional<int> index = {}, Control* container = nullptr);

  const std::string& caption() const { return caption_; }
  void setCaption(std::string v) { setAndNotify(caption_, std::move(v), Property::Caption); }
  bool value() const { return value_; }
  // Setting True clears the other buttons of the group; code changes raise no Click.
  void setValue(bool v);
  // A click selects the button, then raises Click.
  bool click() override;

 private:
  std::string caption_;
  bool value_ = false;
};

class TextBox : public VisualControl {
 public:
  TextBox(Form& form, std::string name, std::optional<int> index = {}, Control* container = nullptr);

  const std::string& text() const { return text_; }
  // Raises Change whenever the text changes, by code or by typing.
  void setText(std::string v);
  bool multiLine() const { return multiLine_; }
  void setMultiLine(bool v) { setAndNotify(multiLine_, v, Property::Style); }
  bool locked() const { return locked_; }
  void setLocked(bool v) { setAndNotify(locked_, v, Property::Style); }
  int borderStyle() const { return borderStyle_; }
  void setBorderStyle(int v) { setAndNotify(borderStyle_, v, Property::BorderStyle); }
  Alignment alignment() const { return alignment_; }
  void setAlignment(Alignment v) { setAndNotify(alignment_, v, Property::Alignment); }
  // Typing: replaces the text as the learner's edit would (ignored while locked or disabled).
  bool type(std::string v);

  Event<> onChange;

 private:
  std::string text_;
  bool multiLine_ = false;
  bool locked_ = false;
  int borderStyle_ = 1;
  Alignment alignment_ = Alignment::Left;
};

class Frame : public VisualControl {
 public:
  Frame(Form& form, std::string name, std::optional<int> index = {}, Control* container = nullptr);

  bool isContainer() const override { return true; }
  const std::string& caption() const { return caption_; }
  void setCaption(std::string v) { setAndNotify(caption_, std::move(v), Property::Caption); }
  int borderStyle() const { return borderStyle_; }
  void setBorderStyle(int v) { setAndNotify(borderStyle_, v, Property::BorderStyle); }

 private:
  std::string caption_;
  int borderStyle_ = 1;
};

}  // namespace forms
