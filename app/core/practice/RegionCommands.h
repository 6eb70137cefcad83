// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The learner's commands over the repeat region and the playback position: the menu "复读(&R)"
// with its function keys, the one-key cycle, and the time labels and the progress bar under the
// mouse. Each is a short change of the region or the position; the next tick acts on it.
#include "app/core/practice/PracticeState.h"
#include "platform/base/WinTypes.h"
#include "platform/components/playback/MediaPlayer.h"

namespace loopora {

// Mouse buttons as the form's mouse events give them.
namespace mouse_button {
inline constexpr int kLeft = 1;
inline constexpr int kRight = 2;
inline constexpr int kMiddle = 4;
}  // namespace mouse_button

// Back colours of the time labels, designed and while pressed (0x00BBGGRR).
inline constexpr win::COLORREF kPositionLabelColour = win::RGB(252, 209, 167);
inline constexpr win::COLORREF kPositionLabelPressedColour = win::RGB(250, 170, 90);
inline constexpr win::COLORREF kLengthLabelColour = win::RGB(180, 198, 250);
inline constexpr win::COLORREF kLengthLabelPressedColour = win::RGB(134, 163, 247);

// The rules of set start and set end, shared by every command that sets an end. An end set within
// this of the other end would leave no region, so the other end gives way.
inline constexpr double kRegionEndsCloseEnough = 0.05;
// After the start was set: an end that close to it opens the region to the item's end.
void keepEndApartFromStart(PracticeState& s);
// After the end was set: a start that close to it moves back to the item's start.
void keepStartApartFromEnd(PracticeState& s);

// `player` is the player in use, null when none is bound; then reading the position fails and
// position changes do nothing.
class RegionCommands {
 public:
  RegionCommands(PracticeState& state, components::MediaPlayer* player) : s_(state), player_(player) {}

  void setStart();         // F2
  void setEnd();           // F3
  void startEarlier();     // Ctrl+F2
  void endLater();         // Ctrl+F3
  void pauseOrContinue();  // F4
  void stop();             // Ctrl+F4
  void backToStart();      // F5
  void shiftLater();       // F6
  void shiftEarlier();     // Ctrl+F6
  void seekBack();         // F7
  void seekForward();      // Ctrl+F7
  void clearRegion();      // F11
  void oneKey();           // F1

  // A region end from a point `x` twips from the bar's left edge, by the mouse button.
  void SetSE(double x, int button, int barWidth);

 private:
  void setPosition(double seconds);
  bool mayNudge();

  PracticeState& s_;
  components::MediaPlayer* player_;
};

}  // namespace loopora
