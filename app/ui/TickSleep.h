// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Lets the 20 ms tick sleep while none of its effects can change: no media, or media paused or
// stopped, with none of our own clocks running (the pause before a repeat, the typing pause, a
// worker finding sentences or reading levels). Two quiet ticks in a row put the timer to sleep, so
// that what a tick derives from the one before has settled; a part that must act at a later time
// (the recovery's next write) has the timer come back then. Whatever can change the tick's effects
// wakes it: an event raised on the window, the learner's typing, the player's own reports.
#include <chrono>
#include <optional>

namespace forms {
class Timer;
}

namespace loopora {

class TickSleep {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr int kQuietTicksBeforeSleep = 2;

  TickSleep(forms::Timer& timer, int intervalMs);

  // After each tick: when something the tick follows next moves by itself (now: on every tick;
  // nothing: only when woken).
  void afterTick(std::optional<Clock::time_point> due, Clock::time_point now);
  // Ticks again at the usual interval, from now.
  void wake();
  bool asleep() const { return asleep_; }

 private:
  void tickEvery(int ms);

  forms::Timer& timer_;
  int intervalMs_;
  int quietTicks_ = 0;
  bool asleep_ = false;
};

}  // namespace loopora
