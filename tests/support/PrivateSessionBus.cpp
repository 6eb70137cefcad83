#include "tests/support/PrivateSessionBus.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <vector>

extern char** environ;

namespace test_support {
namespace {

constexpr int kStartTimeoutMs = 10000;

std::string findProgram(const char* name) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "/usr/bin");
  for (std::string dir; std::getline(dirs, dir, ':');) {
    const std::filesystem::path candidate = std::filesystem::path(dir) / name;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return {};
}

// The first line the daemon writes to the pipe: its address, once it accepts connections.
std::string readLine(int fd) {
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

std::unique_ptr<PrivateSessionBus> PrivateSessionBus::start() {
  const std::string daemon = findProgram("dbus-daemon");
  if (daemon.empty()) return nullptr;
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return nullptr;
  std::vector<std::string> args{daemon, "--session", "--nofork", "--nopidfile",
                                "--print-address=" + std::to_string(pipeFds[1])};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, daemon.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipeFds[1]);
  if (spawned != 0) {
    ::close(pipeFds[0]);
    return nullptr;
  }
  const std::string address = readLine(pipeFds[0]);
  ::close(pipeFds[0]);
  std::unique_ptr<PrivateSessionBus> bus(new PrivateSessionBus(pid, address));
  if (address.empty()) return nullptr;  // the daemon is stopped on the way out
  return bus;
}

PrivateSessionBus::~PrivateSessionBus() {
  ::kill(pid_, SIGTERM);
  int status = 0;
  ::waitpid(pid_, &status, 0);
}

}  // namespace test_support
