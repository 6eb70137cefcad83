// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/ServerProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

// posix_spawn is handed this process's environment, so a server sees the variables the test set
// with setenv beforehand, such as DISPLAY or XDG_RUNTIME_DIR.
extern char** environ;

namespace test_support {
namespace {

// Ten seconds in all for a server to write its line or to be found ready; startUntil spends them
// in 50 ms steps, 200 checks at most.
constexpr int kStartTimeoutMs = 10000;
constexpr int kPollMs = 50;

// Tries each PATH entry in turn and answers the first candidate this process may execute, or an
// empty string when none is; with PATH unset only /usr/bin is searched.
std::string findProgram(const char* name) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "/usr/bin");
  for (std::string dir; std::getline(dirs, dir, ':');) {
    const std::filesystem::path candidate = std::filesystem::path(dir) / name;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return {};
}

// Reads one byte at a time so nothing past the newline is taken; each poll waits up to ten seconds
// afresh. End of file, a failed read or a timeout before the newline all give an empty string,
// which start takes as not ready.
std::string firstLine(int fd) {
  std::string line;
  pollfd p{fd, POLLIN, 0};
  while (::poll(&p, 1, kStartTimeoutMs) > 0) {
    char c = 0;
    if (::read(fd, &c, 1) != 1) break;
    if (c == '\n') return line;
    line += c;
  }
  return {};
}

}  // namespace

// The program's path becomes argv[0]; the pointers in argv point into `arguments`, which this
// function owns and keeps alive until posix_spawn returns.
pid_t ServerProcess::spawn(const std::string& path, std::vector<std::string> arguments, int closeInChild) {
  arguments.insert(arguments.begin(), path);
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The read end of the ready pipe is closed in the child, so the server keeps only the write end
  // whose number went into its arguments.
  if (closeInChild >= 0) posix_spawn_file_actions_addclose(&actions, closeInChild);
  // Standard error goes to /dev/null as well, so the test's output shows none of the server's
  // messages.
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  // Servers that talk on a pipe of their own say nothing worth seeing here.
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  // posix_spawn answers an error number rather than -1; any nonzero result becomes -1 for the
  // callers.
  const int spawned = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return spawned == 0 ? pid : -1;
}

std::unique_ptr<ServerProcess> ServerProcess::start(const char* program, std::vector<std::string> arguments) {
  const std::string path = findProgram(program);
  if (path.empty()) return nullptr;
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return nullptr;
  // Only the first "{fd}" in each argument is replaced, e.g. "{fd}" becomes "5" when the pipe's
  // write end is descriptor 5.
  for (std::string& argument : arguments) {
    if (const auto at = argument.find("{fd}"); at != std::string::npos)
      argument.replace(at, 4, std::to_string(pipeFds[1]));
  }
  // The parent closes its own write end right after spawning, so once the child ends or closes its
  // copy, firstLine sees end of file instead of waiting out ten seconds.
  const pid_t pid = spawn(path, std::move(arguments), pipeFds[0]);
  ::close(pipeFds[1]);
  if (pid < 0) {
    ::close(pipeFds[0]);
    return nullptr;
  }
  // The object is made before the check so that, when no line came, returning null still stops the
  // child through the destructor.
  std::unique_ptr<ServerProcess> server(new ServerProcess(pid, firstLine(pipeFds[0])));
  ::close(pipeFds[0]);
  if (server->readyLine_.empty()) return nullptr;  // the server is stopped on the way out
  return server;
}

std::unique_ptr<ServerProcess> ServerProcess::startUntil(const char* program, std::vector<std::string> arguments,
                                                         const std::function<std::string()>& ready) {
  const std::string path = findProgram(program);
  if (path.empty()) return nullptr;
  const pid_t pid = spawn(path, std::move(arguments), -1);
  if (pid < 0) return nullptr;
  std::unique_ptr<ServerProcess> server(new ServerProcess(pid, {}));
  // Each round first reaps a child that has exited, so a server that failed at once is reported
  // within about 50 ms; otherwise `ready` is asked, and its first non-empty answer becomes
  // readyLine().
  for (int waited = 0; waited < kStartTimeoutMs; waited += kPollMs) {
    int status = 0;
    if (::waitpid(pid, &status, WNOHANG) == pid) {
      server->pid_ = -1;  // ended already: nothing to stop
      return nullptr;
    }
    server->readyLine_ = ready();
    if (!server->readyLine_.empty()) return server;
    ::usleep(kPollMs * 1000);
  }
  // After ten seconds the object goes out of scope here, and its destructor stops the server that
  // is still running.
  return nullptr;
}

// A pid of -1 marks a child already reaped; otherwise SIGTERM is sent and waitpid blocks until the
// child ends, which also reaps it.
ServerProcess::~ServerProcess() {
  if (pid_ <= 0) return;
  ::kill(pid_, SIGTERM);
  int status = 0;
  ::waitpid(pid_, &status, 0);
}

}  // namespace test_support
