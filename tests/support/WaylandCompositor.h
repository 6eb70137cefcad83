// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A Wayland compositor (Weston) of the test's own, with a runtime folder of its own, stopped when the
// object goes. Headless, it composes in memory at the given size and scale; nested in an X server, its
// output is an X window and the X server's pointer and keyboard are its seat, so XTest input reaches
// Wayland clients as a learner's would. start answers nothing when Weston is not installed or does not
// come up within ten seconds.
#include "tests/support/ServerProcess.h"
#include "tests/support/TempDir.h"

#include <memory>
#include <string>

namespace test_support {

class WaylandCompositor {
 public:
  static std::unique_ptr<WaylandCompositor> startHeadless(int width, int height, int scale = 1);
  static std::unique_ptr<WaylandCompositor> startInXServer(const std::string& xDisplay, int width, int height);

  // The socket's name (WAYLAND_DISPLAY) and the folder it lies in (XDG_RUNTIME_DIR).
  const std::string& socket() const { return socket_; }
  std::string runtimeDir() const { return runtimeDir_.path().string(); }
  // Points this process's Wayland clients (Qt among them) at the compositor.
  void useInThisProcess() const;

 private:
  WaylandCompositor() = default;
  static std::unique_ptr<WaylandCompositor> start(std::vector<std::string> arguments);
  TempDir runtimeDir_;
  std::string socket_ = "loopora-test-wayland";
  std::unique_ptr<ServerProcess> process_;
};

}  // namespace test_support
