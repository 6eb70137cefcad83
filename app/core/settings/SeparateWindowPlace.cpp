// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/core/settings/SeparateWindowPlace.h"

#include <cmath>

#include "app/core/settings/SettingsFile.h"

namespace loopora {
namespace {

// A place far outside any screen is as good as none; keeping it in range keeps the conversion exact.
int lenientNumber(const std::string& text) {
  const double value = leadingNumber(text);
  return std::isfinite(value) && std::fabs(value) < 1e9 ? int(value) : 0;
}

}  // namespace

WindowPlace separateWindowStartPlace(const PlaceLines& lines, bool settingsFileExists) {
  WindowPlace place = kSeparateWindowDesigned;
  if (!settingsFileExists) return place;
  const int width = lenientNumber(lines[0]);
  const int height = lenientNumber(lines[1]);
  if (width > 0) place.width = width;
  if (height > 0) place.height = height;
  place.left = lenientNumber(lines[2]);
  place.top = lenientNumber(lines[3]);
  return place;
}

PlaceLines placeLines(const WindowPlace& place) {
  return {std::to_string(place.width), std::to_string(place.height), std::to_string(place.left),
          std::to_string(place.top)};
}

}  // namespace loopora
