// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The separate video window's place and size in lines 15 to 18 of the settings (width, height, left,
// top, in twips): read when the window is created, stored when the learner closes it, written at exit.
#include <array>
#include <optional>
#include <string>

#include "app/core/settings/MainLayout.h"

namespace loopora {

inline constexpr int kSeparateWindowFirstLine = 15;
// Lines 15 to 18 of the settings: width, height, left, top.
using PlaceLines = std::array<std::string, 4>;

struct WindowPlace {
  int width = 0;
  int height = 0;
  int left = 0;
  int top = 0;
  friend bool operator==(const WindowPlace&, const WindowPlace&) = default;
};

// The window as designed: 4680 x 3015 at 5325, 330.
inline constexpr WindowPlace kSeparateWindowDesigned{4680, 3015, 5325, 330};
// The smallest size a restored separate window gets (100 by 75 pixels), so that it can be found.
inline constexpr TwipsSize kSeparateWindowMinimum{1500, 1125};

// The place the window is created with: lines 15 to 18 read as numbers when the settings file
// exists, else the designed place. A width or height that is not positive is refused and keeps its
// designed value, so a short or damaged file never opens an invisible window.
// Numbers are read leniently: leading blanks skipped, the longest numeric prefix, 0 when there is none.
WindowPlace separateWindowStartPlace(const PlaceLines& lines, bool settingsFileExists);

// The four texts for a place: plain decimal text without a leading blank.
PlaceLines placeLines(const WindowPlace& place);

}  // namespace loopora
