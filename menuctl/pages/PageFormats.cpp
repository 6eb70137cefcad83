// SPDX-License-Identifier: GPL-3.0-or-later
#include "menuctl/pages/PageFormats.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace orvane::pages {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// -1 marks a character that is not a hexadecimal digit; ParseMaskColor stops there.
int hexValue(char c) {
  if (isDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The decimal number at the front of a text, after blanks, as the platform's Val reads it: sign,
// digits, a decimal point and an exponent; 0 when there is none.
double leadingNumber(std::string_view text) {
  // Trace "  -12.5e3x": blanks skipped, start at '-', scan stops at 'x', and strtod reads
  // "-12.5e3" as -12500. Text that is only a sign or a point has no digits and gives 0.
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  const std::size_t start = i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  bool digits = false;
  while (i < text.size() && isDigit(text[i])) ++i, digits = true;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && isDigit(text[i])) ++i, digits = true;
  }
  if (!digits) return 0;
  // An 'e' with no digits after it (as in "3e") is left out, so "3e" reads as 3.
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    if (j < text.size() && isDigit(text[j])) {
      while (j < text.size() && isDigit(text[j])) ++j;
      i = j;
    }
  }
  const std::string number(text.substr(start, i - start));
  return std::strtod(number.c_str(), nullptr);
}

}  // namespace

std::string EscapeTabs(std::string_view caption) {
  std::string escaped;
  for (char c : caption) {
    if (c == '\t')
      escaped += "\\t";
    else
      escaped += c;
  }
  return escaped;
}

std::string MenuLine(bool hasEntry, std::string_view caption, std::string_view keyName) {
  return std::string(hasEntry ? "*" : "") + "\t" + EscapeTabs(caption) + "\t" + std::string(keyName);
}

// Each pass drops one field and its tab. For "*\tFile\tmnuFile", index 2 gives "mnuFile", while
// index 3 runs out of tabs and gives empty. A negative index gives field 0.
std::string LineField(std::string_view line, int index) {
  for (int i = 0; i < index; ++i) {
    const std::size_t tab = line.find('\t');
    if (tab == std::string_view::npos) return {};
    line.remove_prefix(tab + 1);
  }
  return std::string(line.substr(0, line.find('\t')));
}

std::string MenuChoice(std::string_view keyName, std::string_view caption) {
  return std::string(keyName) + " (" + std::string(caption) + ")";
}

// Text with no blank is returned whole.
std::string ChoiceKeyName(std::string_view text) { return std::string(text.substr(0, text.find(' '))); }

bool IsSeparatorCaption(std::string_view caption) { return caption.starts_with('-'); }

// The do-while emits at least one digit, so 0 gives "#0". Digits come from the low 4 bits each
// time and are inserted at the front.
std::string MaskColorText(OleColor color) {
  static const char digits[] = "0123456789ABCDEF";
  std::uint32_t value = std::uint32_t(color);
  std::string hex;
  do {
    hex.insert(hex.begin(), digits[value & 0xF]);
    value >>= 4;
  } while (value);
  return "#" + hex;
}

OleColor ParseMaskColor(std::string_view text) {
  std::uint32_t value = 0;
  // Starts at index 1, whatever the first character is. "#C0C0C0 - Grey" stops at the blank and
  // gives 0xC0C0C0. The eight-digit cap keeps every shift within 32 bits.
  for (std::size_t i = 1, used = 0; i < text.size() && used < 8; ++i, ++used) {
    const int digit = hexValue(text[i]);
    if (digit < 0) break;
    value = (value << 4) | std::uint32_t(digit);
  }
  return OleColor(value);
}

std::optional<LONG> ParseBitmapSize(std::string_view text) {
  // 24.5 gives 24 and 25.5 gives 26. An exponent too large, such as "1e999", makes strtod give
  // infinity, which fails the range test below.
  const double rounded = std::nearbyint(leadingNumber(text));  // the default rounding: halves to even
  if (!(rounded >= double(std::numeric_limits<LONG>::min()) && rounded <= double(std::numeric_limits<LONG>::max())))
    return std::nullopt;
  return LONG(rounded);
}

}  // namespace orvane::pages
