// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reads of the bound player that the engine and the commands share. No player bound, or a read that
// fails, gives nothing: the caller skips that step.
#include <optional>

#include "platform/components/playback/MediaPlayer.h"

namespace loopora {

inline std::optional<float> positionOf(components::MediaPlayer* player) {
  if (!player) return std::nullopt;
  if (auto seconds = player->currentPosition()) return float(*seconds);
  return std::nullopt;
}

inline std::optional<int> stateOf(components::MediaPlayer* player) {
  return player ? player->playState() : std::nullopt;
}

}  // namespace loopora
