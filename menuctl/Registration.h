// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How forms host Velomenu: the class name under which the library registers it, and the hosted
// control that raises the control's events.
#include "menuctl/Velomenu.h"

#include "platform/forms/UserControl.h"

#include <memory>

namespace orvane {

inline constexpr const char* kVelomenuProgId = "Orvane.Velomenu";

// The control as the form hosts it. It owns the control for the form; the host window's
// subclassing objects may keep it a little longer, until that window is gone.
class VelomenuControl : public forms::UserControl {
 public:
  VelomenuControl() : control_(Velomenu::create()) {}
  Velomenu& velomenu() const { return *control_; }
  const std::shared_ptr<Velomenu>& shared() const { return control_; }

  void initialize(forms::UserControlSite& site) override { control_->Initialize(&site); }
  void initProperties() override { control_->InitProperties(); }
  void readProperties(const ole::PropertyBag& bag) override { control_->ReadProperties(bag); }
  void writeProperties(ole::PropertyBag& bag) const override { control_->WriteProperties(bag); }
  void resize() override { control_->Resize(); }
  void terminate() override { control_->Terminate(); }
  // The bitmap page first, then the platform's font page.
  std::vector<std::string> propertyPages() const override;
  std::vector<forms::FontProperty> fontProperties() override;

 private:
  std::shared_ptr<Velomenu> control_;
};

// Registers the library's classes with the forms of this process (what loading the library as a
// control library does through its exported registration), and its property page.
void registerControls();

}  // namespace orvane

// The library's registration, found by forms::loadControlLibrary.
extern "C" void forms_register_user_controls(void (*add)(const char* name, forms::UserControl* (*create)()));
