// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/PrivateSessionBus.h"

namespace test_support {

std::unique_ptr<PrivateSessionBus> PrivateSessionBus::start() {
  auto process = ServerProcess::start("dbus-daemon", {"--session", "--nofork", "--nopidfile", "--print-address={fd}"});
  // A daemon that could not be started gives null.
  if (!process) return nullptr;
  // The printed bus address is what clients such as MprisClient take to connect.
  const std::string address = process->readyLine();
  return std::unique_ptr<PrivateSessionBus>(new PrivateSessionBus(std::move(process), address));
}

}  // namespace test_support
