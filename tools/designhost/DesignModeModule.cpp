// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/designhost/DesignModeModule.h"

#include "menuctl/intercept/DesignEnvironment.h"

#include "platform/user/Modules.h"

namespace designhost {
namespace {

// The exported EbMode answers the design-mode constant on every call.
int designMode() { return orvane::kEbModeDesign; }

}  // namespace

// Registers under the last name in kDesignEnvironmentModules. If registration gives 0, no export
// is added and the destructor does nothing.
DesignModeModule::DesignModeModule() : module_(user::RegisterModule(orvane::kDesignEnvironmentModules.back())) {
  if (module_) user::RegisterExport(module_, "EbMode", user::AsFarProc(&designMode));
}

DesignModeModule::~DesignModeModule() {
  if (module_) user::UnregisterModule(module_);
}

}  // namespace designhost
