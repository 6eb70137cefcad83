// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The base of every control on a form: name, array index, kind, container, twips bounds, and the
// properties every visible control shares. Property changes are reported to the form's observers
// (the display back end, the menu bar) so they can mirror the model.
#include "platform/forms/Event.h"
#include "platform/forms/Types.h"

#include <optional>
#include <string>
#include <string_view>

namespace forms {

class Form;

enum class ControlKind {
  Label,
  Image,
  PictureBox,
  CommandButton,
  CheckBox,
  OptionButton,
  TextBox,
  ComboBox,
  ListBox,
  Frame,
  FileListBox,
  Timer,
  Menu,
  MediaPlayer,
  RichTextBox,
  CommonDialog,
  UserControl,
};

// The type name of a kind as form files write it ("Label", "Menu", ...).
std::string_view kindName(ControlKind kind);
std::optional<ControlKind> kindFromName(std::string_view name);

// What changed, for observers.
enum class Property {
  Caption, Bounds, Visible, Enabled, ToolTip, Font, BackColor, ForeColor, Picture, Value, Items,
  ListIndex, Text, Shortcut, Alignment, Style, Interval, Path, WindowState, BorderStyle, Topmost,
  ShowInTaskbar, MenuBar, Activation, Other,
};

class Control {
 public:
  virtual ~Control() = default;
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  ControlKind kind() const { return kind_; }
  const std::string& name() const { return name_; }
  // The index of a control-array member; nothing for a control that is not in an array.
  std::optional<int> index() const { return index_; }
  // Name, or Name ":" Index for an array member (how messages and keys name a control).
  std::string qualifiedName() const;

  Form& form() const { return form_; }
  // The frame or picture box holding this control; nothing when it sits on the form itself.
  Control* container() const { return container_; }
  // Frames and picture boxes hold other controls.
  virtual bool isContainer() const { return false; }

  // Bounds in twips, relative to the container.
  const Bounds& bounds() const { return bounds_; }
  int left() const { return bounds_.left; }
  int top() const { return bounds_.top; }
  int width() const { return bounds_.width; }
  int height() const { return bounds_.height; }
  void setLeft(int v) { move({v, top(), width(), height()}); }
  void setTop(int v) { move({left(), v, width(), height()}); }
  void setWidth(int v) { move({left(), top(), v, height()}); }
  void setHeight(int v) { move({left(), top(), width(), v}); }
  virtual void move(const Bounds& bounds);

  bool visible() const { return visible_; }
  void setVisible(bool v) { setAndNotify(visible_, v, Property::Visible); }
  bool enabled() const { return enabled_; }
  void setEnabled(bool v) { setAndNotify(enabled_, v, Property::Enabled); }
  const std::string& toolTipText() const { return toolTip_; }
  void setToolTipText(std::string v) { setAndNotify(toolTip_, std::move(v), Property::ToolTip); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string v) { tag_ = std::move(v); }

  // Visible and enabled here and in every container up to the form: what user input needs.
  bool effectivelyVisible() const;
  bool effectivelyEnabled() const;

 protected:
  Control(Form& form, ControlKind kind, std::string name, std::optional<int> index, Control* container);

  void notify(Property what);
  // A hook for subclasses that react to their own changes (after observers were told).
  virtual void propertyChanged(Property) {}
  template <class T>
  void setAndNotify(T& field, T value, Property what) {
    if (field == value) return;
    field = std::move(value);
    notify(what);
  }

 private:
  friend class Form;

  Form& form_;
  ControlKind kind_;
  std::string name_;
  std::optional<int> index_;
  Control* container_;
  Bounds bounds_;
  bool visible_ = true;
  bool enabled_ = true;
  std::string toolTip_;
  std::string tag_;
};

}  // namespace forms
