// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/core/settings/SettingsFile.h"

#include "platform/components/textfile/SafeFile.h"

#include <charconv>
#include <fstream>
#include <iterator>

namespace loopora {
namespace {

namespace fs = std::filesystem;

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Length of the run of digits at `at`.
std::size_t digitsFrom(std::string_view text, std::size_t at) {
  std::size_t end = at;
  while (end < text.size() && isDigit(text[end])) ++end;
  return end - at;
}

// Splits at CR LF, LF or a lone CR; a line end at the very end starts no further line.
SettingLines firstLines(std::string_view text) {
  SettingLines lines;
  std::size_t index = 0, start = 0;
  while (start < text.size() && index < lines.size()) {
    std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    lines[index++] = std::string(text.substr(start, end - start));
    if (end < text.size() && text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ++end;
    start = end + 1;
  }
  return lines;
}

}  // namespace

std::optional<SettingLines> readSettingLines(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  // Only the first lines count, so a huge file (or a device) is read no further than they can go.
  std::string text(kLargestSettingsFile, '\0');
  in.read(text.data(), std::streamsize(text.size()));
  text.resize(std::size_t(in.gcount()));
  return firstLines(text);
}

SettingLines settingLinesFromText(std::string_view text) { return firstLines(text); }

std::string settingsText(const SettingLines& lines) {
  std::string text;
  for (const auto& line : lines) text += line + "\r\n";
  return text + "\r\n";
}

bool writeSettingLines(const fs::path& file, const SettingLines& lines) {
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  return safe_file::replaceContents(file.string(), settingsText(lines));
}

double leadingNumber(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size() && isBlank(text[at])) ++at;
  bool negative = false;
  if (at < text.size() && (text[at] == '-' || text[at] == '+')) negative = text[at++] == '-';
  const std::size_t first = at;
  std::size_t end = at + digitsFrom(text, at);
  const bool integerDigits = end > first;
  if (end < text.size() && text[end] == '.') end += 1 + digitsFrom(text, end + 1);
  if (!integerDigits && end <= first + 1) return 0;  // no digit at all
  std::string number(text.substr(first, end - first));
  // An exponent counts only when digits follow it; "D" is the double-precision spelling of "E".
  if (end < text.size() && (text[end] == 'e' || text[end] == 'E' || text[end] == 'd' || text[end] == 'D')) {
    std::size_t digitsAt = end + 1;
    std::string exponent = "e";
    if (digitsAt < text.size() && (text[digitsAt] == '-' || text[digitsAt] == '+')) exponent += text[digitsAt++];
    if (const std::size_t count = digitsFrom(text, digitsAt); count > 0)
      number += exponent + std::string(text.substr(digitsAt, count));
  }
  double value = 0;
  std::from_chars(number.data(), number.data() + number.size(), value);
  return negative ? -value : value;
}

// The shortest plain decimal that reads back to the same single (a fixed count of seven digits would
// turn some values into others, which then drift a little with every save); values far beyond what
// the program saves in practice take the exponent form rather than dozens of zeros.
std::string numberText(float value) {
  char text[128];
  auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
  if (result.ec != std::errc() || result.ptr - text > 24)
    result = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific);
  return std::string(text, result.ptr);
}

std::string truthText(bool value) { return value ? "True" : "False"; }

}  // namespace loopora
