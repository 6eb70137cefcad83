// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The tick of Timer1, every 20 ms: polls the player, keeps playback inside the repeat region
// (pausing 100 ticks before each repeat when asked to), advances a play list at an item's end, and
// refreshes the labels, the region marker and three menu commands. The player is given the region
// to repeat by itself, exactly at its end and without a gap; the tick learns of each such repeat
// from the player and seeks only where the player does not repeat.
#include <string>

#include "app/core/practice/PracticeState.h"
#include "platform/components/playback/MediaPlayer.h"

namespace loopora {

inline constexpr int kTimerIntervalMs = 20;
// The pause before a repeat: 100 ticks, two seconds.
inline constexpr int kPauseBeforeRepeatTicks = 100;

// The progress bar's left edge, twips.
inline constexpr int kBarLeft = 540;

enum class EngineMenu { Save, SaveAs, OneKey };

// What the tick reads from and writes to the main window.
class RepeatView {
 public:
  virtual ~RepeatView() = default;
  virtual bool pauseBeforeRepeat() = 0;  // mnuPause2 checked
  // How many ticks the pause before a repeat holds the player.
  virtual int pauseTicksBeforeRepeat() { return kPauseBeforeRepeatTicks; }
  virtual bool hasDictPath() = 0;
  virtual bool dictationEmpty() = 0;  // the text of rtb
  virtual void setMenuEnabled(EngineMenu item, bool enabled) = 0;
  virtual int barWidth() = 0;  // p1, twips
  virtual void setMarkerLeft(int twips) = 0;
  virtual void setMarkerWidth(int twips) = 0;                 // pP; a negative width is not applied by the caller
  virtual void setRegionText(const std::string& text) = 0;    // lblSE
  virtual void setPositionText(const std::string& text) = 0;  // cmd1
  virtual void setLengthText(const std::string& text) = 0;    // cmd2
  // The play list (Combo1 with O1/O2).
  virtual int playListCount() = 0;
  virtual bool playListInTurn() = 0;  // O2 selected
  // Selects the item after the selected one (the first after the last) and runs the play list's
  // selection handler, which loads it.
  virtual void advancePlayList() = 0;
};

// One tick. `player` is the player in use; null when none is bound.
void Timer1Tick(PracticeState& state, components::MediaPlayer* player, RepeatView& view);

// Whether the next tick would count the pause before a repeat (or end it), whatever the player
// does: the engine's own clock is running.
bool pauseBeforeRepeatCounting(const PracticeState& state, RepeatView& view);

}  // namespace loopora
