// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/components/rtf/RtfScript.h"

namespace rtf {

bool isEastAsian(char32_t c) {
  return (c >= 0x1100 && c <= 0x11FF)        // Hangul Jamo
         || (c >= 0x2E80 && c <= 0xA4CF)     // radicals, CJK punctuation, kana, ideographs, Yi
         || (c >= 0xA960 && c <= 0xA97F)     // Hangul Jamo extended
         || (c >= 0xAC00 && c <= 0xD7FF)     // Hangul syllables
         || (c >= 0xF900 && c <= 0xFAFF)     // compatibility ideographs
         || (c >= 0xFE30 && c <= 0xFE4F)     // compatibility forms
         || (c >= 0xFF00 && c <= 0xFFEF)     // full-width and half-width forms
         || (c >= 0x20000 && c <= 0x3FFFF);  // supplementary ideographs
}

char32_t codePointAt(std::string_view utf8, size_t at, size_t& length) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(utf8[at + i]); };
  const unsigned char lead = byte(0);
  length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  if (at + length > utf8.size()) {
    length = 1;
    return 0xFFFD;
  }
  if (length == 1) return lead;
  char32_t value = lead & (0x7F >> length);
  for (size_t i = 1; i < length; ++i) value = (value << 6) | (byte(i) & 0x3F);
  return value;
}

}  // namespace rtf
