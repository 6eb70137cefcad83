// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the player does when an item that is to play again reaches its end. mpv keeps an ended item
// open at its last position; the player holds that end for a moment, reporting the end position and
// "playing", so that a caller polling every 20 ms sees the item end (to move a play list on, or to
// jump back to the start of a region that ends with the item). Only then does it start the item over
// itself and count that play. A seek, a stop or a new item during the hold takes over from it.
//
// Time comes in from the caller, so the rules can be followed with any clock.
#include <chrono>

namespace components {

class ItemEndLoop {
 public:
  using Clock = std::chrono::steady_clock;

  // The end is held at least this long and until a position read has reported it...
  static constexpr std::chrono::milliseconds kHold{60};
  // ...but no longer than this while nobody reads the position.
  static constexpr std::chrono::milliseconds kUnreadHoldLimit{250};
  // mpv leaves the end a few milliseconds after a seek back. If it has not left by then, the seek
  // is taken as lost and the end is looked at afresh.
  static constexpr std::chrono::milliseconds kLeaveLimit{300};

  enum class Step {
    None,
    HoldBegins,  // the end has just been seen: the caller should look again when the hold can be over
    StartOver,   // the hold is over: the caller must move the item to 0 (this play has been counted)
  };

  // How many times an item plays in all; 1 or less plays it once.
  void setPlayCount(int count);
  // A new item, a stop, or an ended item that the caller starts again: every play lies ahead again.
  void itemStarted();

  // What mpv shows now: whether the item is at its end, and whether it is playing (loaded, neither
  // paused nor stopped). Call on every look at the player.
  Step follow(bool atEnd, bool playing, Clock::time_point now);

  // While the end is held, positions read the item's end and the state reads "playing".
  bool holding() const { return phase_ == Phase::Holding; }
  // From a move away from the end until mpv has left it: the end mpv still shows is stale.
  bool leavingEnd() const { return phase_ == Phase::Leaving; }

  // A position read has answered with the end during the hold.
  void endReported() { endReported_ = true; }
  // The caller starts the item over during the hold (a pause at the end): counted as a play.
  void startOver(Clock::time_point now);
  // The caller moved the position away from the end: that wins over the hold, and no play is counted.
  void leaveEnd(Clock::time_point now);

 private:
  enum class Phase { Playing, Holding, Leaving };

  bool holdIsOver(Clock::time_point now) const;

  int playCount_ = 1;
  int loopsLeft_ = 0;
  Phase phase_ = Phase::Playing;
  Clock::time_point since_{};
  bool endReported_ = false;
};

}  // namespace components
