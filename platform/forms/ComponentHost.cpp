// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/forms/ComponentHost.h"

namespace forms {

ComponentHost::ComponentHost(Form& form, ControlKind kind, std::string name, std::optional<int> index,
                             Control* container)
    : Control(form, kind, std::move(name), index, container) {}

ComponentHost::~ComponentHost() = default;

// The earlier component is destroyed here, and notifying Other runs propertyChanged, so the new
// component gets hostChanged at once.
void ComponentHost::attach(std::unique_ptr<HostedComponent> component) {
  component_ = std::move(component);
  notify(Property::Other);
}

// Runs after the form's observers for every notified property.
void ComponentHost::propertyChanged(Property) {
  if (component_) component_->hostChanged(*this);
}

// With no component attached, the form's unloading is not passed on.
void ComponentHost::unloading() {
  if (component_) component_->hostUnloading(*this);
}

}  // namespace forms
