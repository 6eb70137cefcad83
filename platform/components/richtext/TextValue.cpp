// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/components/richtext/TextValue.h"

#include <charconv>
#include <cmath>

namespace components {
namespace {

// Strips only spaces and tabs from both ends; empty or all-blank input gives an empty view, e.g. "
// 1.5\t" becomes "1.5".
std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // Lowers only ASCII A to Z, so other bytes must match exactly.
    const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

}  // namespace

std::optional<double> numberFromText(std::string_view text) {
  text = trimmed(text);
  // std::from_chars does not accept a leading '+', so one is removed first; a lone "+" then ends
  // up empty and is refused.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  double value = 0;
  // Fixed format takes no exponent, so in "1e3" the "e3" is left over and the end check below
  // refuses it.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value,
                                            std::chars_format::fixed);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

std::optional<bool> flagFromText(std::string_view text) {
  const auto word = trimmed(text);
  if (equalsIgnoringCase(word, "true")) return true;
  if (equalsIgnoringCase(word, "false")) return false;
  // Any accepted number counts: "2" or "-0.5" gives true, "0.0" gives false.
  if (const auto number = numberFromText(word)) return *number != 0;
  return std::nullopt;
}

}  // namespace components
