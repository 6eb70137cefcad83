// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An item's loudness as the heights of a waveform's columns, for a bar of any width: each column
// takes the loudest 10 ms window of its stretch of time. Heights are relative to the item's own
// loudest window on a decibel scale, so a quiet recording reads as well as a loud one and pauses
// in speech show as gaps.
#include <vector>

#include "app/core/sentences/pauses/LevelTrack.h"

namespace waveform {

// Levels this far below the item's loudest window draw as nothing.
inline constexpr float kShownRangeDb = 50.0f;

// From 0 (silent, or nothing of the item under the column) to 1 (the item's loudest window), for
// `columns` columns across `length` seconds (the player's length of the item, which may differ a
// little from the track's). Empty for no columns or no length.
std::vector<float> columnHeights(const pauses::LevelTrack& track, double length, int columns);

}  // namespace waveform
