// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/core/settings/ScreenFit.h"

#include <algorithm>
#include <cmath>

namespace loopora {
namespace {

// Within [low, high]; `low` wins when the range is empty (a screen smaller than the minimum).
int within(int value, int low, int high) { return std::max(low, std::min(value, high)); }

}  // namespace

int twipsFromNumber(double value) {
  if (std::isnan(value)) return 0;
  return static_cast<int>(std::lround(std::clamp(value, double(-kLargestTwips), double(kLargestTwips))));
}

TwipsRect keptOnScreen(TwipsRect place, TwipsSize screen, TwipsSize minimum) {
  if (screen.width <= 0 || screen.height <= 0) {
    place.width = std::max(place.width, minimum.width);
    place.height = std::max(place.height, minimum.height);
    return place;
  }
  place.width = within(place.width, minimum.width, screen.width);
  place.height = within(place.height, minimum.height, screen.height);
  place.left = within(place.left, 0, std::max(0, screen.width - place.width));
  place.top = within(place.top, 0, std::max(0, screen.height - place.height));
  return place;
}

}  // namespace loopora
