// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/user/DisplayDriver.h"

#include <chrono>
#include <thread>

namespace user {
namespace {

// A function-local static, so the pointer exists before any other file's static initializers call
// SetDisplayDriver.
DisplayDriver*& installed() {
  static DisplayDriver* driver = nullptr;
  return driver;
}

}  // namespace

DWORD DisplayDriver::tickCount() {
  using namespace std::chrono;
  return DWORD(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

bool DisplayDriver::waitForEvents(std::optional<DWORD> timeoutMs) {
  // The default driver sees no input, so with no timeout it reports that it cannot wait.
  if (!timeoutMs) return false;
  std::this_thread::sleep_for(std::chrono::milliseconds(*timeoutMs));
  return true;
}

void SetDisplayDriver(DisplayDriver* driver) { installed() = driver; }

DisplayDriver& displayDriver() {
  static DisplayDriver fallback;
  // With nothing installed, or after SetDisplayDriver(nullptr), the do-nothing fallback answers.
  return installed() ? *installed() : fallback;
}

}  // namespace user
