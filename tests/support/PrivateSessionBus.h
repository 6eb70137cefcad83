#pragma once
// A session bus of the test's own (dbus-daemon), so that tests of the desktop's media controls
// never meet the learner's bus or other programs on it; stopped when the object goes. start()
// answers nothing when dbus-daemon is not installed or does not come up.
#include <sys/types.h>

#include <memory>
#include <string>

namespace test_support {

class PrivateSessionBus {
 public:
  static std::unique_ptr<PrivateSessionBus> start();
  ~PrivateSessionBus();
  PrivateSessionBus(const PrivateSessionBus&) = delete;
  PrivateSessionBus& operator=(const PrivateSessionBus&) = delete;

  // The DBUS_SESSION_BUS_ADDRESS value, such as "unix:path=/tmp/dbus-XXXX,guid=...".
  const std::string& address() const { return address_; }

 private:
  PrivateSessionBus(pid_t pid, std::string address) : pid_(pid), address_(std::move(address)) {}
  pid_t pid_;
  std::string address_;
};

}  // namespace test_support
