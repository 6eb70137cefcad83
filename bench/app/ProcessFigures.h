// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a running process has cost so far, read from /proc: processor time of all its threads,
// how often its threads (and its main thread alone) were woken from sleep, and its peak memory.
#include <sys/types.h>
#include <optional>

namespace engine_bench {

struct ProcessFigures {
  double cpuSeconds = 0;
  long wakeUps = 0;  // voluntary context switches of the threads alive now
  long mainThreadWakeUps = 0;
  long switches = 0;  // voluntary and involuntary context switches of the threads alive now
  long peakKilobytes = 0;  // VmHWM
};

std::optional<ProcessFigures> figuresOf(pid_t pid);

// What a process spent per unit of time while it ran on for `seconds` (this thread sleeps meanwhile).
struct ProcessRates {
  double cpuPerMinute = 0;
  double wakeUpsPerSecond = 0;
  double switchesPerSecond = 0;
  double mainThreadWakeUpsPerSecond = 0;
};

std::optional<ProcessRates> ratesOver(pid_t pid, double seconds);

}  // namespace engine_bench
