// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A window manager (openbox) on a virtual X server of the test's own, as on a learner's desktop:
// it reparents and stacks the program's windows, and a popup must still take every click. Stopped
// when the object goes. start() answers nothing when openbox is not installed or does not take the
// screen within ten seconds.
#include "tests/support/ServerProcess.h"

#include <memory>
#include <string>

namespace test_support {

class WindowManager {
 public:
  static std::unique_ptr<WindowManager> start(const std::string& display);

 private:
  explicit WindowManager(std::unique_ptr<ServerProcess> process) : process_(std::move(process)) {}
  std::unique_ptr<ServerProcess> process_;
};

}  // namespace test_support
