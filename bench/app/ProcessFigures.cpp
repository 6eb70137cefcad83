// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/app/ProcessFigures.h"

#include <unistd.h>

#include <chrono>
#include <thread>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace engine_bench {
namespace {

// A "Name:   value" line of a /proc status file.
long statusValue(const std::filesystem::path& file, const std::string& name) {
  std::ifstream in(file);
  std::string line;
  // Reads line by line until one starts with the name followed by a colon; std::stol then skips
  // the blanks after it and stops at the unit, so "VmHWM:   20480 kB" gives 20480.
  while (std::getline(in, line)) {
    // The colon check keeps a name from matching a longer key that merely begins with it.
    if (line.compare(0, name.size(), name) == 0 && line.size() > name.size() && line[name.size()] == ':')
      return std::stol(line.substr(name.size() + 1));
  }
  // Also 0 when the file cannot be opened, as when the thread or process has ended.
  return 0;
}

}  // namespace

std::optional<ProcessFigures> figuresOf(pid_t pid) {
  const std::filesystem::path base = "/proc/" + std::to_string(pid);
  std::ifstream stat(base / "stat");
  std::string text;
  if (!std::getline(stat, text)) return std::nullopt;
  // Fields after the command name, which ends with the last ')'.
  std::istringstream fields(text.substr(text.rfind(')') + 2));
  std::string field;
  unsigned long userTicks = 0, systemTicks = 0;
  // The text after ") " begins with field 3, so counting starts there; fields 14 and 15 are user
  // and system time in clock ticks.
  for (int index = 3; fields >> field; ++index) {
    if (index == 14) userTicks = std::stoul(field);
    if (index == 15) {
      systemTicks = std::stoul(field);
      break;
    }
  }
  ProcessFigures figures;
  // Ticks become seconds through the tick rate: 250 + 50 ticks at 100 per second give 3.0 s.
  figures.cpuSeconds = double(userTicks + systemTicks) / double(sysconf(_SC_CLK_TCK));
  figures.peakKilobytes = statusValue(base / "status", "VmHWM");
  std::error_code ec;
  // With the error code, a vanished task folder ends the loop instead of throwing.
  for (const auto& task : std::filesystem::directory_iterator(base / "task", ec)) {
    const long wakeUps = statusValue(task.path() / "status", "voluntary_ctxt_switches");
    figures.wakeUps += wakeUps;
    figures.switches += wakeUps + statusValue(task.path() / "status", "nonvoluntary_ctxt_switches");
    // The main thread's task folder is named after the process id itself.
    if (task.path().filename() == std::to_string(pid)) figures.mainThreadWakeUps = wakeUps;
  }
  return figures;
}

std::optional<ProcessRates> ratesOver(pid_t pid, double seconds) {
  const auto before = figuresOf(pid);
  std::this_thread::sleep_for(std::chrono::milliseconds(int(seconds * 1000)));
  const auto after = figuresOf(pid);
  if (!before || !after) return std::nullopt;
  ProcessRates rates;
  // Differences over the interval, scaled: 1.2 s more processor time over 10 s gives 7.2 s per
  // minute.
  rates.cpuPerMinute = (after->cpuSeconds - before->cpuSeconds) * 60.0 / seconds;
  rates.wakeUpsPerSecond = double(after->wakeUps - before->wakeUps) / seconds;
  rates.switchesPerSecond = double(after->switches - before->switches) / seconds;
  rates.mainThreadWakeUpsPerSecond = double(after->mainThreadWakeUps - before->mainThreadWakeUps) / seconds;
  return rates;
}

}  // namespace engine_bench
