// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The designed properties of forms and of each kind of control, by name: what form files hold and
// what a design host edits. Each entry reads a property as a designed value and sets it from one,
// saying why when the value does not fit.
#include "platform/forms/Control.h"
#include "platform/forms/FormDesign.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace forms {

class Form;

template <class Target>
struct PropertyEntry {
  std::string_view name;
  DesignValue (*get)(const Target&);
  // Nothing on success, else the reason the value was not taken.
  std::optional<std::string> (*set)(Target&, const DesignValue&);
};

using ControlPropertyEntry = PropertyEntry<Control>;
using FormPropertyEntry = PropertyEntry<Form>;

// In the order a form file writes them (which is also the order that applies them well: a
// picture before the size it may impose, the size before the window state).
std::span<const ControlPropertyEntry> controlProperties(ControlKind kind);
std::span<const FormPropertyEntry> formProperties();
// Names are compared without regard to letter case.
const ControlPropertyEntry* findControlProperty(ControlKind kind, std::string_view name);
const FormPropertyEntry* findFormProperty(std::string_view name);

}  // namespace forms
