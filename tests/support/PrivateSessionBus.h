// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A session bus of the test's own (dbus-daemon), so that tests of the desktop's media controls
// never meet the learner's bus or other programs on it; stopped when the object goes. start()
// answers nothing when dbus-daemon is not installed or does not come up.
#include <memory>
#include <string>

#include "tests/support/ServerProcess.h"

namespace test_support {

class PrivateSessionBus {
 public:
  static std::unique_ptr<PrivateSessionBus> start();

  // The DBUS_SESSION_BUS_ADDRESS value, such as "unix:path=/tmp/dbus-XXXX,guid=...".
  const std::string& address() const { return address_; }

 private:
  PrivateSessionBus(std::unique_ptr<ServerProcess> process, std::string address)
      : process_(std::move(process)), address_(std::move(address)) {}
  std::unique_ptr<ServerProcess> process_;
  std::string address_;
};

}  // namespace test_support
