// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where playback goes on after a pause that plays a little again: `seconds` earlier, but never
// before the item's start, and from inside the repeat region never before the region's start. A
// rewind that would cross the region's start stops there: going on before it would only make the
// repeat engine jump back to the start at its next tick, and wrapping round to the region's end
// would skip what was just heard. A position before the region (a region moved past it) keeps the
// item's start as its only bound; the engine moves it into the region as usual.
#include <algorithm>

#include "app/core/practice/PracticeState.h"

namespace loopora {

inline double rewound(double position, double seconds, const PracticeState& state) {
  const double regionStart = state.repStart;
  const double earliest = position >= regionStart ? std::max(regionStart, 0.0) : 0.0;
  return std::max(earliest, std::min(position, position - seconds));
}

}  // namespace loopora
