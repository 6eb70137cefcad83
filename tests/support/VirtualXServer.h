// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A virtual X server (Xvfb) of the test's own, on a display number the server picks itself, with a
// black root window and 96 dots per inch whatever the server's defaults, stopped when the object
// goes. start() answers nothing when no Xvfb is installed or it does not come up.
#include <memory>
#include <string>

#include "tests/support/ServerProcess.h"

namespace test_support {

class VirtualXServer {
 public:
  static std::unique_ptr<VirtualXServer> start(int width, int height);

  // The DISPLAY value, such as ":3".
  const std::string& display() const { return display_; }

 private:
  VirtualXServer(std::unique_ptr<ServerProcess> process, std::string display)
      : process_(std::move(process)), display_(std::move(display)) {}
  std::unique_ptr<ServerProcess> process_;
  std::string display_;
};

}  // namespace test_support
