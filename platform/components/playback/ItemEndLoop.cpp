// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/components/playback/ItemEndLoop.h"

#include <algorithm>

namespace components {

void ItemEndLoop::setPlayCount(int count) {
  playCount_ = std::max(count, 1);
  loopsLeft_ = playCount_ - 1;
}

void ItemEndLoop::itemStarted() {
  loopsLeft_ = playCount_ - 1;
  phase_ = Phase::Playing;
}

ItemEndLoop::Step ItemEndLoop::follow(bool atEnd, bool playing, Clock::time_point now) {
  switch (phase_) {
    case Phase::Playing:
      if (!atEnd || !playing || loopsLeft_ <= 0) return Step::None;
      phase_ = Phase::Holding;
      since_ = now;
      endReported_ = false;
      return Step::HoldBegins;
    case Phase::Holding:
      if (!atEnd) {  // moved away from the end behind our back
        phase_ = Phase::Playing;
        return Step::None;
      }
      if (!holdIsOver(now)) return Step::None;
      startOver(now);
      return Step::StartOver;
    case Phase::Leaving:
      if (atEnd && now - since_ < kLeaveLimit) return Step::None;
      // Looked at afresh in this same call: an end still shown is real, and must never read as
      // "stopped" in between while plays are left.
      phase_ = Phase::Playing;
      return follow(atEnd, playing, now);
  }
  return Step::None;
}

void ItemEndLoop::startOver(Clock::time_point now) {
  --loopsLeft_;
  leaveEnd(now);
}

void ItemEndLoop::leaveEnd(Clock::time_point now) {
  phase_ = Phase::Leaving;
  since_ = now;
}

bool ItemEndLoop::holdIsOver(Clock::time_point now) const {
  const auto held = now - since_;
  return held >= kUnreadHoldLimit || (held >= kHold && endReported_);
}

}  // namespace components
