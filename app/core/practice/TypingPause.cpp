// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/core/practice/TypingPause.h"

#include "app/core/practice/PlayerReads.h"
#include "app/core/practice/Rewind.h"

namespace loopora {
namespace {

namespace ps = components::play_state;

// The engine's pause before a repeat is under way: it paused the player and will play it again.
bool engineHolds(const PracticeState& state) { return state.jumpedBack && state.pauseTicks > 0; }

TypingPause::Clock::duration durationOf(double seconds) {
  return std::chrono::round<TypingPause::Clock::duration>(std::chrono::duration<double>(seconds));
}

}  // namespace

void TypingPause::textEdited(Clock::time_point now, components::MediaPlayer* player, const PracticeState& state) {
  if (holding_) {
    lastEdit_ = now;
    if (stateOf(player) == ps::kPlaying) player->pause();
    return;
  }
  if (!options_.pauseWhileTyping) return;
  const auto playState = stateOf(player);
  if (playState == ps::kPlaying) {
    player->pause();
  } else if (!(playState == ps::kPaused && engineHolds(state))) {
    return;  // paused or stopped by the learner, or nothing playing: not ours to resume
  }
  holding_ = true;
  lastEdit_ = now;
  item_ = player->URL();
}

void TypingPause::tick(Clock::time_point now, components::MediaPlayer* player, const PracticeState& state) {
  if (!holding_) return;
  const auto playState = stateOf(player);
  if (!player || player->URL() != item_ || !playState || *playState == ps::kStopped || *playState == ps::kUndefined) {
    holding_ = false;  // another item, or the player stopped: nothing of ours to resume
    return;
  }
  if (now - lastEdit_ < durationOf(options_.stillness)) {
    // Still typing: whatever played the player meanwhile (the end of the engine's pause) waits.
    if (*playState == ps::kPlaying) player->pause();
    return;
  }
  resume(player, state);
}

void TypingPause::resume(components::MediaPlayer* player, const PracticeState& state) {
  holding_ = false;
  // Within the engine's pause before a repeat the player waits at the region's start; the engine
  // plays it when its pause is over.
  if (stateOf(player) != ps::kPaused || engineHolds(state)) return;
  if (auto position = positionOf(player)) player->setCurrentPosition(rewound(*position, options_.typingRewind, state));
  player->play();
}

bool TypingPause::takeOverByLearner(components::MediaPlayer* player) {
  if (!holding_) return false;
  holding_ = false;
  if (stateOf(player) == ps::kPlaying) player->pause();
  return true;
}

}  // namespace loopora
