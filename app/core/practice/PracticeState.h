// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window-level state of the practice core: the repeat region, the item's length, the pause
// before a repeat and the one-key step. Times are single-precision seconds.
#include <cstdint>

namespace loopora {

struct PracticeState {
  float repStart = 0;
  float repEnd = 0;  // 0: not set; the next running tick sets it to mediaLength
  float mediaLength = 0;
  bool jumpedBack = false;
  std::int16_t pauseTicks = 0;
  std::int16_t oneKeyStep = 0;
};

}  // namespace loopora
