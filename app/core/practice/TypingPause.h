// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Pausing playback while the learner types in the dictation area: the first change of the text
// pauses the player, every further change keeps it paused, and once the text has stayed as it is
// for the stillness the player goes on a little earlier than where it stopped (Rewind.h).
//
// Only a player that was playing is paused: text typed while the learner had paused or stopped it
// leaves it alone. The engine's own pause before a repeat (and the practice plan's gap) is
// respected: typing during it holds the player past its end, and the engine's next pause after
// resuming still comes. The learner's pause key during the hold takes the pause over: the player
// stays paused until the learner continues it. A new item, or the player stopped, ends the hold
// without resuming.
//
// Driven by the 20 ms tick and the text's change event, each given the time, so that it runs on any
// clock.
#include <chrono>
#include <string>

#include "app/core/practice/PracticeState.h"
#include "app/core/practice/TypingOptions.h"
#include "platform/components/playback/MediaPlayer.h"

namespace loopora {

class TypingPause {
 public:
  using Clock = std::chrono::steady_clock;

  explicit TypingPause(const TypingOptions& options) : options_(options) {}

  // The learner changed the text (typing, deleting, pasting; not moving the caret).
  void textEdited(Clock::time_point now, components::MediaPlayer* player, const PracticeState& state);
  // After every tick of the repeat engine.
  void tick(Clock::time_point now, components::MediaPlayer* player, const PracticeState& state);
  // The learner's pause key: when the player is held for typing, it stays paused for the learner
  // and true is returned; otherwise false, and the key does what it always does.
  bool takeOverByLearner(components::MediaPlayer* player);

  bool holding() const { return holding_; }

 private:
  void resume(components::MediaPlayer* player, const PracticeState& state);

  const TypingOptions& options_;
  bool holding_ = false;
  Clock::time_point lastEdit_{};
  std::string item_;  // the URL of the item held
};

}  // namespace loopora
