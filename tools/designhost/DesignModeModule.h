// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// While it lives, the process is a design environment: the module "orvdesign" offers "EbMode",
// which answers design mode, so that the interception classes of the controls on the edited form
// behave as they do at design time.
#include "platform/user/UserTypes.h"

namespace designhost {

class DesignModeModule {
 public:
  DesignModeModule();
  ~DesignModeModule();
  DesignModeModule(const DesignModeModule&) = delete;
  DesignModeModule& operator=(const DesignModeModule&) = delete;

 private:
  user::HMODULE module_ = 0;
};

}  // namespace designhost
