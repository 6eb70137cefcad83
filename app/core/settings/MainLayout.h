// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the main window's dictation area, time labels, progress bar and embedded player go for a
// window size and display mode: pure numbers in twips, which Resiz applies to Form1's controls.
#include <optional>

namespace loopora {

// The main window cannot be made smaller than this (outer size, twips).
inline constexpr int kMinWindowWidth = 8160;
inline constexpr int kMinWindowHeight = 7155;

struct TwipsSize {
  int width = 0;
  int height = 0;
  friend bool operator==(const TwipsSize&, const TwipsSize&) = default;
};

struct TwipsRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const TwipsRect&, const TwipsRect&) = default;
};

// `size` with a height below the minimum raised to it, and then a width below the minimum.
TwipsSize raisedToMinimum(TwipsSize size);

struct MainLayout {
  int rtbLeft = 0;
  int rtbWidth = 0;
  int rtbHeight = 0;
  int labelsTop = 0;             // cmd1, cmd2 and lblSE; their left edges never change
  std::optional<int> barTop;     // p1 shown at this top, or hidden
  int barWidth = 0;
  int markerTop = 0;             // pP, shown and hidden with p1
  std::optional<TwipsRect> player;  // Mp0 shown in this place, or hidden
  friend bool operator==(const MainLayout&, const MainLayout&) = default;
};

// The designed top of the dictation area, kept in every mode.
inline constexpr int kRtbTop = 750;

// The layout for `playMode` (0 audio, 1 video, 2 separate video) at the outer size `window`;
// nothing for any other mode, which leaves the controls where they are.
std::optional<MainLayout> mainLayout(int playMode, TwipsSize window);

}  // namespace loopora
