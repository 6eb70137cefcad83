#include "menuctl/Registration.h"

namespace orvane {
namespace {

forms::UserControl* createVelomenu() { return new VelomenuControl; }

}  // namespace

void registerControls() {
  forms::registerUserControlClass(kVelomenuProgId,
                                  [] { return std::unique_ptr<forms::UserControl>(createVelomenu()); });
}

}  // namespace orvane

extern "C" __attribute__((visibility("default"))) void forms_register_user_controls(
    void (*add)(const char* name, forms::UserControl* (*create)())) {
  if (add) add(orvane::kVelomenuProgId, &orvane::createVelomenu);
}
