// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/app/ChildProcess.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <cstdlib>

namespace engine_bench {

ChildProcess::ChildProcess(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnvironment,
                           Input input) {
  // An empty argv forks nothing, so started() stays false.
  if (argv.empty()) return;
  int pipeEnds[2] = {-1, -1};
  // If the pipe cannot be made, nothing is started.
  if (input == Input::Pipe && pipe(pipeEnds) != 0) return;
  pid_ = fork();
  // This branch runs in the parent and on a failed fork (pid_ -1). Either way the read end is
  // closed and the write end kept, so stop() still closes it.
  if (pid_ != 0) {
    if (pipeEnds[0] >= 0) close(pipeEnds[0]);
    input_ = pipeEnds[1];
    return;
  }
  // The child: only async-signal-safe work plus exec.
  for (const auto& entry : extraEnvironment) putenv(const_cast<char*>(entry.c_str()));
  // Closing both original ends leaves the child holding no write end of its own. The child then
  // sees end of input once the parent closes input_.
  if (pipeEnds[0] >= 0) {
    dup2(pipeEnds[0], STDIN_FILENO);
    close(pipeEnds[0]);
    close(pipeEnds[1]);
  }
  // If /dev/null cannot be opened, the child keeps the parent's output and error.
  int devNull = open("/dev/null", O_WRONLY);
  if (devNull >= 0) {
    dup2(devNull, STDOUT_FILENO);
    dup2(devNull, STDERR_FILENO);
  }
  std::vector<char*> args;
  for (const auto& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  // execvp returns only on failure. _exit ends the child without running the parent's atexit
  // handlers or flushing its buffers.
  execvp(args[0], args.data());
  _exit(127);
}

ChildProcess::~ChildProcess() { stop(); }

bool ChildProcess::writeLine(const std::string& line) {
  const std::string text = line + "\n";
  // A single write; a partial write counts as failure, as does having no pipe.
  return input_ >= 0 && write(input_, text.data(), text.size()) == ssize_t(text.size());
}

bool ChildProcess::stop() {
  // The input is closed first, so the child sees end of input before SIGTERM. waitpid then reaps
  // it.
  if (input_ >= 0) close(input_);
  input_ = -1;
  // On a second call pid_ is -1, so it returns false at once.
  if (pid_ <= 0) return false;
  kill(pid_, SIGTERM);
  int status = 0;
  waitpid(pid_, &status, 0);
  pid_ = -1;
  return true;
}

}  // namespace engine_bench
