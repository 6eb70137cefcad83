// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A server program started for one test (a virtual X server, a private D-Bus daemon). It says it is
// ready by writing one line to a pipe it is given (its display number, its address), and it is
// stopped when the object goes.
#include <sys/types.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace test_support {

class ServerProcess {
 public:
  // Starts `program` (looked up on PATH) with `arguments`, where "{fd}" stands for the pipe's
  // descriptor. Null when the program is missing or says nothing within ten seconds.
  static std::unique_ptr<ServerProcess> start(const char* program, std::vector<std::string> arguments);
  // For a server that says nothing when ready (a window manager, a Wayland compositor): started
  // like the above, ready once `ready` answers a non-empty line (asked every 50 ms for ten seconds),
  // null when it never does or the program ends first.
  static std::unique_ptr<ServerProcess> startUntil(const char* program, std::vector<std::string> arguments,
                                                   const std::function<std::string()>& ready);
  ~ServerProcess();
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;

  // The line the server wrote once ready.
  const std::string& readyLine() const { return readyLine_; }

 private:
  static pid_t spawn(const std::string& path, std::vector<std::string> arguments, int closeInChild);
  ServerProcess(pid_t pid, std::string readyLine) : pid_(pid), readyLine_(std::move(readyLine)) {}
  pid_t pid_;
  std::string readyLine_;
};

}  // namespace test_support
