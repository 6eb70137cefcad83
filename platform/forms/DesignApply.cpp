// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/forms/DesignApply.h"

#include "platform/forms/Form.h"
#include "platform/forms/PropertyTable.h"
#include "platform/forms/UserControl.h"

#include <algorithm>
#include <set>
#include <stdexcept>

namespace forms {
namespace {

// Uses the design's name when it has no file name, so a message reads like "Form1:12: reason".
[[noreturn]] void fail(const FormDesign& design, int line, const std::string& reason) {
  std::string where = design.fileName.empty() ? design.name : design.fileName;
  throw std::invalid_argument(where + ":" + std::to_string(line) + ": " + reason);
}

// For example "Command1(3)", unlike qualifiedName's "Command1:3".
std::string describe(const ControlDesign& c) {
  return c.index ? c.name + "(" + std::to_string(*c.index) + ")" : c.name;
}

class Applier {
 public:
  Applier(Form& form, const FormDesign& design) : form_(form), design_(design) {}

  // Form properties come first, then the controls depth-first, and only then are the controls not
  // visited removed.
  void run() {
    for (const DesignProperty& p : design_.properties) {
      const FormPropertyEntry* entry = findFormProperty(p.name);
      if (!entry) fail(design_, p.line, "form " + design_.name + " has no property " + p.name);
      // A setter reports a rejected value as an error text, which stops the whole apply.
      if (auto error = entry->set(form_, p.value)) fail(design_, p.line, "form property " + p.name + " " + *error);
    }
    for (const ControlDesign& c : design_.controls) applyControl(c, nullptr);
    // The stale controls are collected first so that removing them does not change the list being
    // iterated.
    std::vector<Control*> stale;
    for (Control* control : form_.controls())
      if (!visited_.count(control)) stale.push_back(control);
    for (Control* control : stale) {
      const auto& now = form_.controls();
      // Each stale control is removed only if the form still lists it when its turn comes.
      if (std::find(now.begin(), now.end(), control) != now.end()) form_.removeControl(*control);
    }
  }

 private:
  void applyControl(const ControlDesign& c, Control* container) {
    auto kind = kindFromName(c.kind);
    if (!kind) fail(design_, c.line, "unknown control type " + c.kind);
    // Menus go on the form or inside menus; other controls go only into controls whose isContainer
    // is true.
    if (kind == ControlKind::Menu && container && container->kind() != ControlKind::Menu)
      fail(design_, c.line, "menu " + c.name + " must be on the form or in another menu");
    if (kind != ControlKind::Menu && container && !container->isContainer())
      fail(design_, c.line, "control " + describe(c) + " cannot be inside " + container->name());
    // The control is marked visited before its properties are set, so a failure part-way still
    // leaves it out of the stale list.
    Control& control = controlFor(c, *kind, container);
    for (const DesignProperty& p : c.properties) {
      const ControlPropertyEntry* entry = findControlProperty(*kind, p.name);
      if (!entry) fail(design_, p.line, c.kind + " " + describe(c) + " has no property " + p.name);
      if (auto error = entry->set(control, p.value)) fail(design_, p.line, describe(c) + "." + p.name + " " + *error);
    }
    // A user control's class name and saved bag are applied after its designed properties.
    if (*kind == ControlKind::UserControl) {
      auto& host = static_cast<UserControlHost&>(control);
      host.setClassName(c.className);
      host.setSavedProperties(c.savedProperties);
    }
    // Children are applied after the parent exists, so they can use it as their container.
    for (const ControlDesign& child : c.children) applyControl(child, &control);
  }

  Control& controlFor(const ControlDesign& c, ControlKind kind, Control* container) {
    Control* existing = form_.findControl(c.name, c.index);
    // A second entry with the same name and index fails instead of reapplying.
    if (existing && visited_.count(existing)) fail(design_, c.line, "control " + describe(c) + " is defined twice");
    // A kind or container mismatch recreates the control, so a control moved into another frame
    // starts from fresh defaults.
    if (existing && (existing->kind() != kind || existing->container() != container)) {
      form_.removeControl(*existing);
      existing = nullptr;
    }
    Control& control = existing ? *existing : form_.addControl(kind, c.name, c.index, container);
    visited_.insert(&control);
    return control;
  }

  Form& form_;
  const FormDesign& design_;
  // Holds the controls reused or created in this run; it is used both to find duplicates and to
  // find stale controls.
  std::set<const Control*> visited_;
};

// Captured values have no source line, so their line is 0.
DesignProperty captured(std::string_view name, DesignValue value) { return {std::string(name), std::move(value), 0}; }

ControlDesign captureControl(Form& form, Control& control, Form& defaults) {
  ControlDesign design;
  design.kind = std::string(kindName(control.kind()));
  design.name = control.name();
  design.index = control.index();
  // A throwaway control in the defaults form gives each property's default, and only values that
  // differ from it are recorded.
  Control& pristine = defaults.addControl(control.kind(), "pristine");
  for (const auto& entry : controlProperties(control.kind())) {
    DesignValue value = entry.get(control);
    if (!(value == entry.get(pristine))) design.properties.push_back(captured(entry.name, std::move(value)));
  }
  defaults.removeControl(pristine);
  if (control.kind() == ControlKind::UserControl) {
    auto& host = static_cast<UserControlHost&>(control);
    design.className = host.className();
    // The saved bag is written only when a live control or an earlier bag exists.
    if (host.control() || host.savedProperties()) design.savedProperties = host.saveProperties();
  }
  // Children are found by scanning the whole form for controls whose container is this one, in the
  // form's control order.
  for (Control* inner : form.controls())
    if (inner->container() == &control) design.children.push_back(captureControl(form, *inner, defaults));
  return design;
}

}  // namespace

void applyFormDesign(Form& form, const FormDesign& design) { Applier(form, design).run(); }

void resetFormToDefaults(Form& form) {
  // A fresh form with the same name supplies every default value.
  Form defaults(form.name());
  form.setWindowState(WindowState::Normal);  // a maximized form would refuse its designed place
  // Errors returned by the setters are ignored here.
  for (const auto& entry : formProperties()) entry.set(form, entry.get(defaults));
  // Controls are kept and only their properties are reset; one pristine control per kind is
  // created and removed each time.
  for (Control* control : form.controls()) {
    Control& pristine = defaults.addControl(control->kind(), "pristine");
    for (const auto& entry : controlProperties(control->kind())) entry.set(*control, entry.get(pristine));
    defaults.removeControl(pristine);
  }
}

FormDesign captureFormDesign(Form& form) {
  FormDesign design;
  design.name = form.name();
  // The file name is copied only when the form has a design.
  if (form.design()) design.fileName = form.design()->fileName;
  Form defaults(form.name());
  for (const auto& entry : formProperties()) {
    DesignValue value = entry.get(form);
    if (!(value == entry.get(defaults))) design.properties.push_back(captured(entry.name, std::move(value)));
  }
  // Only controls placed directly on the form are captured here; nested ones come through
  // captureControl.
  for (Control* control : form.controls())
    if (!control->container()) design.controls.push_back(captureControl(form, *control, defaults));
  return design;
}

}  // namespace forms
