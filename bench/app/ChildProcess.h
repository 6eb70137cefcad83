// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A program the benchmarks start and own: it is asked to end (SIGTERM) and waited for when the object
// goes, so no helper outlives a benchmark.
#include <sys/types.h>
#include <string>
#include <vector>

namespace engine_bench {

class ChildProcess {
 public:
  enum class Input { None, Pipe };

  // Starts `argv[0]` (looked up on PATH) with the given arguments and the current environment plus
  // `extraEnvironment` ("NAME=value"). Standard output and error go to /dev/null; with Input::Pipe
  // its standard input comes from writeLine().
  explicit ChildProcess(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnvironment = {},
                        Input input = Input::None);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool started() const { return pid_ > 0; }
  pid_t pid() const { return pid_; }
  // Asks it to end and waits; true when it had started. Safe to call twice.
  bool stop();
  // Sends one line to its standard input (Input::Pipe only).
  bool writeLine(const std::string& line);

 private:
  pid_t pid_ = -1;
  int input_ = -1;
};

}  // namespace engine_bench
