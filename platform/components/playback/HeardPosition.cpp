// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/components/playback/HeardPosition.h"

#include <algorithm>
#include <cmath>

namespace components {
namespace {

// mpv's reports jitter by some milliseconds; a drop larger than this (or than half a short loop) is a
// jump back.
constexpr double kJumpBack = 0.04;
// After a wrap mpv reports the loop's start minus the queued sound, never much past the start.
constexpr double kWrapLanding = 0.05;
// mpv reports a region's start or end itself, exactly, when it has only decoded up to it.
constexpr double kSamePlace = 1e-3;
// The position read just before a region's end while it has not been heard yet.
constexpr double kJustBeforeEnd = 1e-4;

}  // namespace

void HeardPosition::reset() {
  base_.reset();
  seekPending_ = restartedWhilePaused_ = false;
  wrapOf_.reset();
  wrapsHeard_ = 0;
}

void HeardPosition::setRegion(std::optional<Region> region) { region_ = region; }

void HeardPosition::reported(double seconds, Clock::time_point now) {
  if (seekPending_) return;
  follow(now);
  if (region_ && base_ && !wrapOf_) {
    const double jump = std::min(kJumpBack, (region_->end - region_->start) / 2);
    const bool droppedToStart = seconds < *base_ - jump && seconds < region_->start + kWrapLanding;
    if (region_->wraps && droppedToStart) {
      wrapOf_ = region_;
      baseAfterWrap_ = false;
    }
    // Decoded up to a held end: the sound before it is still to be heard.
    if (!region_->wraps && beforeEnd() && std::fabs(seconds - region_->end) < kSamePlace) return;
  }
  if (wrapOf_ && !baseAfterWrap_) {
    // The start itself: mpv has not queued sound from the start yet.
    if (std::fabs(seconds - wrapOf_->start) < kSamePlace) return;
    baseAfterWrap_ = true;
  }
  base_ = seconds;
  baseAt_ = now;
}

void HeardPosition::seeked(double target, Clock::time_point now) {
  // A seek of ours empties the audio output: a wrap still queued there is never heard.
  standAt(target, now);
  seekPending_ = true;
}

void HeardPosition::restarted(Clock::time_point now) {
  if (!seekPending_) return;
  if (running_) {
    seekPending_ = false;
    baseAt_ = now;
  } else {
    restartedWhilePaused_ = true;
  }
}

void HeardPosition::holdAt(double seconds, Clock::time_point now) {
  standAt(seconds, now);
  running_ = false;
}

void HeardPosition::standAt(double seconds, Clock::time_point now) {
  wrapOf_.reset();
  seekPending_ = false;
  restartedWhilePaused_ = false;
  base_ = seconds;
  baseAt_ = now;
}

void HeardPosition::setRunning(bool running, Clock::time_point now) {
  if (running == running_) return;
  if (base_) {
    // Rebase, so that a stopped position stays where it stopped and a started one moves from now.
    const auto position = at(now);
    wrapOf_.reset();
    base_ = position;
    baseAt_ = now;
  }
  running_ = running;
  if (running && restartedWhilePaused_) {
    seekPending_ = restartedWhilePaused_ = false;
    baseAt_ = now;
  }
}

void HeardPosition::setRate(double rate, Clock::time_point now) {
  if (rate == rate_ || !(rate > 0)) return;
  // Rebase, so that what was heard at the old rate stays heard.
  if (base_ && running_ && !seekPending_) {
    base_ = carried(now);
    baseAt_ = now;
  }
  rate_ = rate;
}

double HeardPosition::carried(Clock::time_point now) const {
  // A seek of ours plays on only once mpv has finished it.
  if (!running_ || seekPending_) return *base_;
  const auto elapsed = std::clamp(now - baseAt_, Clock::duration::zero(), Clock::duration(kLongestCarry));
  return *base_ + std::chrono::duration<double>(elapsed).count() * rate_;
}

void HeardPosition::follow(Clock::time_point now) {
  if (!wrapOf_ || !baseAfterWrap_ || carried(now) < wrapOf_->start) return;
  ++wrapsHeard_;
  wrapOf_.reset();
}

std::optional<double> HeardPosition::at(Clock::time_point now) {
  if (!base_) return std::nullopt;
  follow(now);
  const double position = carried(now);
  if (wrapOf_) {
    // Still hearing the sound before the end of the loop that mpv has already left.
    if (baseAfterWrap_) return std::max(wrapOf_->end - (wrapOf_->start - position), 0.0);
    return std::min(position, wrapOf_->end - kJustBeforeEnd);
  }
  // The region's end is near and not heard yet: mpv goes back, or stops, exactly there.
  if (beforeEnd() && position >= region_->end) return region_->end - kJustBeforeEnd;
  return std::max(position, 0.0);
}

bool HeardPosition::takeWrap(Clock::time_point now) {
  follow(now);
  const bool wrapped = wrapsHeard_ > 0;
  wrapsHeard_ = 0;
  return wrapped;
}

bool HeardPosition::reachedEnd(Clock::time_point now) const {
  return region_ && !region_->wraps && base_ && (!beforeEnd() || carried(now) >= region_->end);
}

}  // namespace components
