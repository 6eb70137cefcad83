// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/WaylandCompositor.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

namespace test_support {

std::unique_ptr<WaylandCompositor> WaylandCompositor::start(std::vector<std::string> arguments) {
  std::unique_ptr<WaylandCompositor> compositor(new WaylandCompositor());
  // Wayland's runtime folder is the user's alone.
  ::chmod(compositor->runtimeDir_.path().c_str(), 0700);
  ::setenv("XDG_RUNTIME_DIR", compositor->runtimeDir().c_str(), 1);
  arguments.push_back("--socket=" + compositor->socket_);
  // The pixman renderer draws without a GPU, so screenshots show what a learner would see.
  arguments.push_back("--use-pixman");
  arguments.push_back("--idle-time=0");
  // The screenshot protocol for the test's own screenshots.
  arguments.push_back("--debug");
  const std::filesystem::path socketPath = compositor->runtimeDir_ / compositor->socket_;
  compositor->process_ = ServerProcess::startUntil("weston", std::move(arguments), [&socketPath] {
    return std::filesystem::exists(socketPath) ? socketPath.string() : std::string();
  });
  if (!compositor->process_) return nullptr;
  return compositor;
}

std::unique_ptr<WaylandCompositor> WaylandCompositor::startHeadless(int width, int height, int scale) {
  return start({"--backend=headless-backend.so", "--width=" + std::to_string(width),
                "--height=" + std::to_string(height), "--scale=" + std::to_string(scale)});
}

std::unique_ptr<WaylandCompositor> WaylandCompositor::startInXServer(const std::string& xDisplay, int width,
                                                                    int height) {
  ::setenv("DISPLAY", xDisplay.c_str(), 1);
  // The server has no window manager, so Weston's window lies at the screen's top-left corner and
  // X screen and Wayland output share their coordinates.
  return start({"--backend=x11-backend.so", "--width=" + std::to_string(width), "--height=" + std::to_string(height)});
}

void WaylandCompositor::useInThisProcess() const {
  ::setenv("XDG_RUNTIME_DIR", runtimeDir().c_str(), 1);
  ::setenv("WAYLAND_DISPLAY", socket_.c_str(), 1);
}

}  // namespace test_support
