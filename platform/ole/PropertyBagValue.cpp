// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ole/PropertyBagValue.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace ole {
namespace {

std::optional<std::int32_t> longFromDouble(double d) {
  if (!std::isfinite(d)) return std::nullopt;
  double rounded = std::nearbyint(d);  // the platform rounds halves to even
  if (rounded < std::numeric_limits<std::int32_t>::min() || rounded > std::numeric_limits<std::int32_t>::max())
    return std::nullopt;
  return static_cast<std::int32_t>(rounded);
}

// Only spaces are trimmed, not tabs. Empty or all-space text gives nothing, and from_chars must
// consume everything that is left, so " 12 " reads as 12 while "12px" fails.
std::optional<double> doubleFromText(const std::string& text) {
  std::size_t begin = text.find_first_not_of(' ');
  std::size_t end = text.find_last_not_of(' ');
  if (begin == std::string::npos) return std::nullopt;
  double d = 0;
  const char* first = text.data() + begin;
  const char* last = text.data() + end + 1;
  auto [ptr, ec] = std::from_chars(first, last, d);
  if (ec != std::errc() || ptr != last) return std::nullopt;
  return d;
}

}  // namespace

// A numeric String goes through double and then rounding, so "2.5" reads as 2 and "1e3" as 1000.
// Empty, font, picture and byte-array values give nothing.
std::optional<std::int32_t> toLong(const PropertyValue& value) {
  if (auto* b = std::get_if<bool>(&value)) return *b ? -1 : 0;  // True is -1 on the platform
  if (auto* l = std::get_if<std::int32_t>(&value)) return *l;
  if (auto* d = std::get_if<double>(&value)) return longFromDouble(*d);
  if (auto* s = std::get_if<std::string>(&value)) {
    if (auto d = doubleFromText(*s)) return longFromDouble(*d);
  }
  return std::nullopt;
}

// String matching is case-sensitive. "True" is true, while "true" falls through to the number
// parse and gives nothing. "0" is false and "0.5" is true.
std::optional<bool> toBool(const PropertyValue& value) {
  if (auto* b = std::get_if<bool>(&value)) return *b;
  if (auto* l = std::get_if<std::int32_t>(&value)) return *l != 0;
  if (auto* d = std::get_if<double>(&value)) return *d != 0;
  if (auto* s = std::get_if<std::string>(&value)) {
    if (*s == "True") return true;
    if (*s == "False") return false;
    if (auto d = doubleFromText(*s)) return *d != 0;
  }
  return std::nullopt;
}

std::optional<std::string> toText(const PropertyValue& value) {
  if (auto* s = std::get_if<std::string>(&value)) return *s;
  if (auto* b = std::get_if<bool>(&value)) return std::string(*b ? "True" : "False");
  if (auto* l = std::get_if<std::int32_t>(&value)) return std::to_string(*l);
  // Shortest round-trip digits with no ".0" added, so 10.0 becomes "10", unlike formatNumber in
  // the saved text form.
  if (auto* d = std::get_if<double>(&value)) {
    char buffer[64];
    auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, *d);
    if (ec == std::errc()) return std::string(buffer, ptr);
  }
  return std::nullopt;
}

const char* kindName(const PropertyValue& value) {
  // The order must follow PropertyValue's alternatives, because index() picks the name.
  static constexpr const char* names[] = {"Empty", "Boolean", "Long", "Double", "String", "Font", "Picture", "Byte array"};
  return names[value.index()];
}

}  // namespace ole
