// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/VirtualXServer.h"

namespace test_support {

std::unique_ptr<VirtualXServer> VirtualXServer::start(int width, int height) {
  // Width, height and a depth of 24 bits, e.g. 800 and 600 give "800x600x24" for screen 0.
  const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
  auto process = ServerProcess::start("Xvfb", {"-displayfd", "{fd}", "-screen", "0", screen, "-nolisten", "tcp",
                                               "-noreset", "-br", "-dpi", "96"});
  if (!process) return nullptr;
  // Xvfb writes its display number through -displayfd, e.g. "3"; the colon makes it the DISPLAY
  // value ":3".
  const std::string display = ":" + process->readyLine();
  return std::unique_ptr<VirtualXServer>(new VirtualXServer(std::move(process), display));
}

}  // namespace test_support
