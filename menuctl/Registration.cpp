// SPDX-License-Identifier: GPL-3.0-or-later
#include "menuctl/Registration.h"

#include "menuctl/pages/pagBitmaps.h"

#include "platform/forms/PropertyPages.h"

namespace orvane {
namespace {

// Both registration paths below build the control through this one factory; registerControls wraps
// its result in a unique_ptr.
forms::UserControl* createVelomenu() { return new VelomenuControl; }

}  // namespace

std::vector<std::string> VelomenuControl::propertyPages() const { return {kPagBitmapsClass, forms::kStandardFontPage}; }

std::vector<forms::FontProperty> VelomenuControl::fontProperties() {
  // The accessors hold only a weak reference, so the font property keeps no control alive; once
  // the control is gone, get answers the default font's description and set does nothing.
  std::weak_ptr<Velomenu> control = control_;
  auto get = [control] {
    const auto menu = control.lock();
    return menu && menu->Font() ? menu->Font()->description() : Velomenu::DefaultFont()->description();
  };
  auto set = [control](const ole::FontDescription& font) {
    if (const auto menu = control.lock()) menu->setFont(StdFont::fromDescription(font));
  };
  return {{"Font", get, set}};
}

void registerControls() {
  forms::registerPropertyPageClass(kPagBitmapsClass, [](forms::DesignServices& services) {
    return std::unique_ptr<forms::PropertyPage>(std::make_unique<pagBitmaps>(services));
  });
  forms::registerUserControlClass(kVelomenuProgId,
                                  [] { return std::unique_ptr<forms::UserControl>(createVelomenu()); });
}

}  // namespace orvane

// C linkage and default visibility keep this name unmangled and exported, so
// forms::loadControlLibrary can find it; a null add is ignored.
extern "C" __attribute__((visibility("default"))) void forms_register_user_controls(
    void (*add)(const char* name, forms::UserControl* (*create)())) {
  if (add) add(orvane::kVelomenuProgId, &orvane::createVelomenu);
}
