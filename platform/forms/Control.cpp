// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/forms/Control.h"

#include "platform/forms/Form.h"

#include <array>
#include <utility>

namespace forms {
namespace {

// Both lookups scan this table linearly, so each kind and each name must appear once.
constexpr std::array<std::pair<ControlKind, std::string_view>, 17> kKindNames{{
    {ControlKind::Label, "Label"},
    {ControlKind::Image, "Image"},
    {ControlKind::PictureBox, "PictureBox"},
    {ControlKind::CommandButton, "CommandButton"},
    {ControlKind::CheckBox, "CheckBox"},
    {ControlKind::OptionButton, "OptionButton"},
    {ControlKind::TextBox, "TextBox"},
    {ControlKind::ComboBox, "ComboBox"},
    {ControlKind::ListBox, "ListBox"},
    {ControlKind::Frame, "Frame"},
    {ControlKind::FileListBox, "FileListBox"},
    {ControlKind::Timer, "Timer"},
    {ControlKind::Menu, "Menu"},
    {ControlKind::MediaPlayer, "MediaPlayer"},
    {ControlKind::RichTextBox, "RichTextBox"},
    {ControlKind::CommonDialog, "CommonDialog"},
    {ControlKind::UserControl, "UserControl"},
}};

}  // namespace

std::string_view kindName(ControlKind kind) {
  for (const auto& [k, name] : kKindNames)
    if (k == kind) return name;
  // A kind not listed yields an empty view.
  return {};
}

std::optional<ControlKind> kindFromName(std::string_view name) {
  for (const auto& [k, n] : kKindNames)
    if (n == name) return k;
  // Names match exactly and are case-sensitive: "label" finds nothing.
  return std::nullopt;
}

Control::Control(Form& form, ControlKind kind, std::string name, std::optional<int> index, Control* container)
    : form_(form), kind_(kind), name_(std::move(name)), index_(index), container_(container) {}

std::string Control::qualifiedName() const {
  // For example, name "Option1" with index 2 gives "Option1:2".
  return index_ ? name_ + ":" + std::to_string(*index_) : name_;
}

void Control::move(const Bounds& bounds) {
  // Unchanged bounds notify nobody, so setLeft and the other setters are silent when the value is
  // the same.
  if (bounds_ == bounds) return;
  bounds_ = bounds;
  notify(Property::Bounds);
}

bool Control::effectivelyVisible() const {
  // Walks from this control through each container until the null container of the form, so one
  // hidden frame hides everything inside it.
  for (const Control* c = this; c; c = c->container_)
    if (!c->visible_) return false;
  return true;
}

bool Control::effectivelyEnabled() const {
  // Same walk as visibility: a disabled container disables all it holds.
  for (const Control* c = this; c; c = c->container_)
    if (!c->enabled_) return false;
  return true;
}

void Control::notify(Property what) {
  // Observers hear of the change before the subclass hook runs, so a hook that moves the control
  // again reports a second change afterwards.
  form_.controlChanged(*this, what);
  propertyChanged(what);
}

}  // namespace forms
