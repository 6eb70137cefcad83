// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/core/practice/RegionCommands.h"

#include "app/core/practice/PlayerReads.h"

#include <cmath>
#include <cstdlib>
#include <optional>

namespace loopora {
namespace {

namespace ps = components::play_state;

constexpr double kNudge = 0.1;
constexpr double kSeekStep = 2.5;
constexpr double kSeekMargin = 2.6;
constexpr double kOneKeyOverlap = 0.7;

bool closeTogether(float a, float b) { return std::fabs(double(a) - double(b)) <= kRegionEndsCloseEnough; }

}  // namespace

void keepEndApartFromStart(PracticeState& s) {
  if (closeTogether(s.repStart, s.repEnd)) s.repEnd = s.mediaLength;
}

void keepStartApartFromEnd(PracticeState& s) {
  if (closeTogether(s.repStart, s.repEnd)) s.repStart = 0;
}

void RegionCommands::setPosition(double seconds) {
  if (player_) player_->setCurrentPosition(float(seconds));
}

// The region's ends are nudged only while an item is paused or playing.
bool RegionCommands::mayNudge() {
  const auto state = stateOf(player_);
  return state && *state != ps::kUndefined && *state != ps::kStopped;
}

void RegionCommands::setStart() {
  if (auto pos = positionOf(player_)) s_.repStart = *pos;
  keepEndApartFromStart(s_);
}

void RegionCommands::setEnd() {
  if (auto pos = positionOf(player_)) s_.repEnd = *pos;
  keepStartApartFromEnd(s_);
}

void RegionCommands::startEarlier() {
  if (double(s_.repStart) >= 0.15 && mayNudge()) s_.repStart = float(double(s_.repStart) - kNudge);
}

void RegionCommands::endLater() {
  if (double(s_.repEnd) < double(s_.mediaLength) - 0.2 && mayNudge()) s_.repEnd = float(double(s_.repEnd) + kNudge);
}

void RegionCommands::pauseOrContinue() {
  const auto state = stateOf(player_);
  if (!state) return;
  if (*state == ps::kPlaying)
    player_->pause();
  else if (*state == ps::kStopped || *state == ps::kPaused)
    player_->play();
}

void RegionCommands::stop() {
  if (player_) player_->stop();
}

void RegionCommands::backToStart() { setPosition(s_.repStart); }

void RegionCommands::shiftLater() {
  const double start = s_.repStart, end = s_.repEnd, length = s_.mediaLength;
  if (end >= length - 0.05) return;
  if (2 * end - start > length - 0.03) {
    // The shifted region would run past the item's end: take what is left instead.
    s_.repStart = s_.repEnd;
    s_.repEnd = float(length - 0.05);
    return;
  }
  s_.repStart = float(end);
  s_.repEnd = float(2 * end - start);
  setPosition(s_.repStart);
}

void RegionCommands::shiftEarlier() {
  const double start = s_.repStart, end = s_.repEnd;
  if (start <= 0) return;
  if (2 * start - end <= 0.02) {
    // The shifted region would start at the item's start or before: take what is there instead.
    s_.repEnd = s_.repStart;
    s_.repStart = 0;
    return;
  }
  s_.repStart = float(2 * start - end);
  s_.repEnd = float(start);
  setPosition(s_.repStart);
}

void RegionCommands::seekBack() {
  const auto pos = positionOf(player_);
  if (!pos) return;
  if (double(*pos) - kSeekMargin < s_.repStart)
    setPosition(s_.repStart);
  else
    setPosition(double(*pos) - kSeekStep);
}

void RegionCommands::seekForward() {
  const auto pos = positionOf(player_);
  if (!pos) return;
  if (double(*pos) + kSeekMargin > s_.repEnd)
    setPosition(s_.repEnd);  // the next tick repeats from the start
  else
    setPosition(double(*pos) + kSeekStep);
}

void RegionCommands::clearRegion() {
  s_.repStart = 0;
  s_.repEnd = s_.mediaLength;
  s_.oneKeyStep = 0;
}

void RegionCommands::oneKey() {
  // The step only matters modulo 3; keep it from running past its 16 bits.
  if (s_.oneKeyStep > 30000) s_.oneKeyStep = std::int16_t(s_.oneKeyStep % 3);
  switch (s_.oneKeyStep % 3) {
    case 0:
      setStart();
      s_.oneKeyStep += 1;
      return;
    case 1:
      setEnd();
      s_.oneKeyStep += 1;
      return;
    default:
      break;
  }
  if (double(s_.repEnd) > kOneKeyOverlap) {
    // Move on: the next region starts a little before the old end and runs open to the item's end;
    // the step skips to "set end" for the next press.
    const float next = float(double(s_.repEnd) - kOneKeyOverlap);
    setPosition(next);
    s_.repStart = next;
    s_.repEnd = s_.mediaLength;
    s_.oneKeyStep += 2;
  } else {
    setPosition(0);
    s_.repStart = 0;
    s_.repEnd = s_.mediaLength;
  }
}

void RegionCommands::SetSE(double x, int button, int barWidth) {
  const double t = barWidth != 0 ? x * s_.mediaLength / barWidth : 0.0;
  if (button == mouse_button::kLeft) {
    s_.repStart = float(t);
    if (t > double(s_.repEnd) - kRegionEndsCloseEnough) s_.repEnd = s_.mediaLength;
  } else if (button == mouse_button::kRight) {
    s_.repEnd = float(t);
    if (t < s_.repStart) s_.repStart = 0;
  }
}

}  // namespace loopora
