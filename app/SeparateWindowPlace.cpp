/*
 * Turns the four stored lines (width, height, left, top) into the separate window's starting
 * place, and turns a place back into those lines.
 */
#include "app/SeparateWindowPlace.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace loopora {
namespace {

// Skips leading blanks and ignores trailing text; unreadable, non-finite or larger-than-1e9 values
// give 0, and the cast truncates, so "12.9" gives 12.
int lenientNumber(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  (void)end;
  if (error != std::errc() || !std::isfinite(value) || std::fabs(value) > 1e9) return 0;
  return int(value);
}

}  // namespace

WindowPlace separateWindowStartPlace(const PlaceLines& lines, bool settingsFileExists) {
  WindowPlace place = kSeparateWindowDesigned;
  if (!settingsFileExists) return place;
  const int width = lenientNumber(lines[0]);
  const int height = lenientNumber(lines[1]);
  // A zero or negative size keeps the designed size, but left and top take any value, so an
  // unreadable line puts that edge at 0.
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
