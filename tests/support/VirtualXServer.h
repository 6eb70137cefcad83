#pragma once
// A virtual X server (Xvfb) of the test's own, on a display number the server picks itself, with a
// black root window and 96 dots per inch whatever the server's defaults, stopped when the object
// goes. start() answers nothing when no Xvfb is installed or it does not come up.
#include <sys/types.h>

#include <memory>
#include <string>

namespace test_support {

class VirtualXServer {
 public:
  static std::unique_ptr<VirtualXServer> start(int width, int height);
  ~VirtualXServer();
  VirtualXServer(const VirtualXServer&) = delete;
  VirtualXServer& operator=(const VirtualXServer&) = delete;

  // The DISPLAY value, such as ":3".
  const std::string& display() const { return display_; }

 private:
  VirtualXServer(pid_t pid, std::string display) : pid_(pid), display_(std::move(display)) {}
  pid_t pid_;
  std::string display_;
};

}  // namespace test_support
