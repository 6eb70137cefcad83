// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/core/settings/SettingsCheck.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>

namespace loopora {
namespace {

// Far beyond any screen, yet nowhere near the limits of the numbers that carry it.
constexpr double kLargestPlace = 1e6;
// A face name is short on every system; a long line there is damage, not a font.
constexpr std::size_t kLongestFontName = 128;
constexpr double kLargestFontSize = 1638;

std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The whole line as a number (blanks around it allowed); nothing for anything else.
std::optional<double> number(std::string_view line) {
  std::string_view text = trimmed(line);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

bool within(std::string_view line, double low, double high) {
  const auto value = number(line);
  return value && *value >= low && *value <= high;
}

bool whole(std::string_view line, double low, double high) {
  const auto value = number(line);
  return value && *value == std::floor(*value) && *value >= low && *value <= high;
}

bool truth(std::string_view line) {
  const std::string_view text = trimmed(line);
  const auto is = [&](std::string_view word) {
    if (text.size() != word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i)
      if ((text[i] | 0x20) != word[i]) return false;
    return true;
  };
  return is("true") || is("false") || number(text).has_value();
}

// An RGB colour, or one of the system's colours (the top bit set, written as a negative number).
bool colour(std::string_view line) {
  if (!whole(line, INT32_MIN, UINT32_MAX)) return false;
  const auto value = static_cast<std::uint32_t>(static_cast<std::int64_t>(*number(line)));
  return value <= 0xFFFFFF || (value & 0xFFFFFF00u) == 0x80000000u;
}

bool fontName(std::string_view line) {
  if (line.size() > kLongestFontName) return false;
  for (const unsigned char c : line)
    if (c < 0x20 || c == 0x7F) return false;
  return true;
}

bool understood(int index, std::string_view line) {
  if (line.empty()) return true;
  switch (index) {
    case 0:
    case 1:
    case 15:
    case 16: return within(line, 0, kLargestPlace);
    case 2: return whole(line, 0, 2);
    case 3:
    case 4:
    case 17:
    case 18: return within(line, -kLargestPlace, kLargestPlace);
    case 5: return fontName(line);
    case 6:
    case 7:
    case 9:
    case 10:
    case 13: return truth(line);
    case 8: return within(line, 1, kLargestFontSize);
    case 11:
    case 12: return colour(line);
    case 14: return whole(line, 0, 2);
    default: return true;
  }
}

}  // namespace

std::vector<int> linesNotUnderstood(const SettingLines& lines) {
  std::vector<int> bad;
  for (int i = 0; i < kSettingLineCount; ++i)
    if (!understood(i, lines[i])) bad.push_back(i);
  return bad;
}

SettingLines withDesignedValues(SettingLines read, const std::vector<int>& notUnderstood, const SettingLines& designed) {
  for (const int i : notUnderstood) read[i] = designed[i];
  return read;
}

std::string notUnderstoodText(const std::vector<int>& notUnderstood, const std::string& file) {
  std::string numbers;
  for (const int i : notUnderstood) numbers += (numbers.empty() ? "" : "、") + std::to_string(i + 1);
  return "设置文件中第 " + numbers + " 行的内容无法识别，这些设置已改用默认值：\n" + file +
         "\n\n其余设置照常使用。退出时会写入正确的设置。";
}

}  // namespace loopora
