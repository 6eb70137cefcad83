// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where playback is as heard, from what mpv reports. mpv updates its position only when it hands the
// audio output more sound (every few tens of milliseconds under a real audio server), so between
// reports the position is carried forward with the clock. Sound that mpv has decoded is heard only
// when the output has played what is queued before it, and mpv's reports at a region's end run ahead
// of the sound:
//   - a loop: mpv goes back to the start (reporting the start itself first) while the sound before
//     the end is still queued, and then reports the start minus what is still queued; the wrap is
//     heard when that has played;
//   - a held end: mpv reports the end as soon as it has decoded up to it; it is heard when the
//     position carried from the report before reaches it.
// This class turns those reports into the position heard, and says when a wrap or an end is heard.
//
// Time comes in from the caller, so the rules can be followed with any clock.
#include <chrono>
#include <optional>

namespace components {

class HeardPosition {
 public:
  using Clock = std::chrono::steady_clock;

  struct Region {
    double start = 0, end = 0;
    bool wraps = true;  // false: playback stops at the end
    bool operator==(const Region&) const = default;
  };

  // How far a report is carried: beyond this playback has stalled, or mpv has stopped reporting.
  static constexpr std::chrono::milliseconds kLongestCarry{1000};

  // Nothing known: a new item, or none.
  void reset();
  // The region mpv repeats or stops at by itself; none while it plays straight on.
  void setRegion(std::optional<Region> region);
  // mpv reported `seconds` as its position.
  void reported(double seconds, Clock::time_point now);
  // A seek of ours: heard from `target` at once. Reports that still come from before the seek are
  // ignored until mpv has finished it (restarted()), and, after a seek while paused, until playback
  // runs again: a paused mpv reports the sound it queues at the target minus the queue, which is
  // not heard.
  void seeked(double target, Clock::time_point now);
  void restarted(Clock::time_point now);
  // Playback stands at `seconds` (an end held), whatever mpv reported before, until running again.
  void holdAt(double seconds, Clock::time_point now);
  // Whether the position moves on by itself (playing, neither paused nor held).
  void setRunning(bool running, Clock::time_point now);
  // Media seconds heard per second of the clock (the playback speed); 1 unless set.
  void setRate(double rate, Clock::time_point now);

  // The position heard now; none before the first report or seek.
  std::optional<double> at(Clock::time_point now);
  // True once for each wrap heard since the last call.
  bool takeWrap(Clock::time_point now);
  // Whether the sound has reached the end of a region that stops there.
  bool reachedEnd(Clock::time_point now) const;

 private:
  double carried(Clock::time_point now) const;
  void standAt(double seconds, Clock::time_point now);
  bool beforeEnd() const { return region_ && base_ && *base_ < region_->end; }
  // Follows a pending wrap to the moment it is heard.
  void follow(Clock::time_point now);

  std::optional<Region> region_;
  std::optional<double> base_;  // mpv's last report taken, or a seek target
  Clock::time_point baseAt_{};
  bool running_ = false;
  double rate_ = 1.0;
  bool seekPending_ = false;
  bool restartedWhilePaused_ = false;
  // mpv has gone back to the start of `wrapOf_`; the sound before its end is still being heard.
  std::optional<Region> wrapOf_;
  bool baseAfterWrap_ = false;  // the base is a report from after that wrap
  int wrapsHeard_ = 0;
};

}  // namespace components
