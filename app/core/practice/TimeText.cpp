// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/core/practice/TimeText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace loopora {
namespace {

// Whole thousandths of |value|, rounded the way a single-precision number is shown: first to its
// seven significant decimal digits, then half away from zero, so 0.0625 gives 63 and 5.1236 gives 5124.
long long roundedThousandths(float value) {
  char digits[32];
  std::snprintf(digits, sizeof digits, "%.6e", std::fabs(double(value)));  // d.dddddde±xx
  const int exponent = std::atoi(digits + 9);
  // The seven digits as a whole number, and the power of ten that scales them to thousandths.
  long long mantissa = (digits[0] - '0');
  for (int i = 2; i < 8; ++i) mantissa = mantissa * 10 + (digits[i] - '0');
  int shift = exponent - 6 + 3;
  for (; shift > 0; --shift) mantissa *= 10;
  for (; shift < 0; ++shift) {
    if (shift == -1) return (mantissa + 5) / 10;
    mantissa /= 10;
  }
  return mantissa;
}

// The nearest whole number, a half going to the even neighbour (30.5 gives 30, 31.5 gives 32).
long long roundHalfEven(double value) {
  const double nearest = std::round(value);
  if (std::fabs(value - std::trunc(value)) == 0.5) return static_cast<long long>(2 * std::round(value / 2));
  return static_cast<long long>(nearest);
}

std::string minutesText(long long minutes) {
  char text[32];
  std::snprintf(text, sizeof text, minutes < 0 ? "-%02lld" : "%02lld", std::llabs(minutes));
  return text;
}

// "00.000" of |seconds|; the sign of a negative value is dropped, as the last six characters of its
// formatted text would drop it.
std::string secondsText(float seconds) {
  const long long thousandths = roundedThousandths(seconds);
  char text[32];
  std::snprintf(text, sizeof text, "%02lld.%03lld", thousandths / 1000, thousandths % 1000);
  std::string result = text;
  return result.size() > 6 ? result.substr(result.size() - 6) : result;
}

}  // namespace

std::string tenthsText(double seconds) {
  const long tenths = std::lround(std::round(std::max(seconds, 0.0) * 1000) / 100);
  char text[32];
  std::snprintf(text, sizeof text, "%02ld:%02ld.%ld", tenths / 600, tenths / 10 % 60, tenths % 10);
  return text;
}

std::string Ms2t(float t) {
  // Times come from a player; a value no player reports (not a number, beyond any media) shows as 0.
  if (!std::isfinite(t) || std::fabs(t) > 1e12f) t = 0;
  // Minutes are taken from the rounded whole second, dropping the fraction.
  const long long minutes = roundHalfEven(t) / 60;
  const float seconds = t - 60.0f * float(minutes);
  return minutesText(minutes) + ":" + secondsText(seconds);
}

}  // namespace loopora
