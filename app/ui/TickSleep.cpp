// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/TickSleep.h"

#include "platform/forms/Timer.h"

namespace loopora {

TickSleep::TickSleep(forms::Timer& timer, int intervalMs) : timer_(timer), intervalMs_(intervalMs) {}

// A due time within one interval resets the quiet count and wakes the timer. Otherwise the second
// quiet tick in a row puts it to sleep: with no due time the timer stops until woken; with one, it
// fires then. For example, a due time 300.4 ms away sets a 301 ms interval.
void TickSleep::afterTick(std::optional<Clock::time_point> due, Clock::time_point now) {
  const auto interval = std::chrono::milliseconds(intervalMs_);
  if (due && *due <= now + interval) {
    quietTicks_ = 0;
    if (asleep_) wake();
    return;
  }
  if (!asleep_ && ++quietTicks_ < kQuietTicksBeforeSleep) return;
  asleep_ = true;
  if (!due) {
    timer_.setEnabled(false);
    return;
  }
  // Back at the time given, rounded up to whole milliseconds; sooner when woken.
  const auto wait = std::chrono::ceil<std::chrono::milliseconds>(*due - now);
  tickEvery(int(wait.count()));
}

// Resets the quiet count even when already awake, so sleeping needs two fresh quiet ticks.
void TickSleep::wake() {
  quietTicks_ = 0;
  if (!asleep_) return;
  asleep_ = false;
  tickEvery(intervalMs_);
}

void TickSleep::tickEvery(int ms) {
  timer_.setInterval(ms);
  timer_.setEnabled(true);
}

}  // namespace loopora
