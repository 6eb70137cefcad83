// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/core/dictation/check/Words.h"

#include <optional>

namespace dictationcheck {
namespace {

struct CodePoint {
  char32_t value;
  std::size_t length;  // bytes taken from the text
};

// One UTF-8 sequence at `at`; none for a byte that does not start a valid one.
std::optional<CodePoint> decode(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  if (lead < 0x80) return CodePoint{lead, 1};
  std::size_t length = lead >= 0xF0 && lead <= 0xF4 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 && lead < 0xE0 ? 2 : 0;
  if (length == 0 || at + length > text.size()) return std::nullopt;
  char32_t value = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return std::nullopt;
    value = (value << 6) | (byte(at + i) & 0x3F);
  }
  const char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (value < smallest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return std::nullopt;
  return CodePoint{value, length};
}

void append(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Letters and digits typed in full width (a Chinese input method) compare as the plain ones.
char32_t plainForm(char32_t c) {
  const bool fullWidth = (c >= 0xFF10 && c <= 0xFF19) || (c >= 0xFF21 && c <= 0xFF3A) || (c >= 0xFF41 && c <= 0xFF5A);
  return fullWidth ? c - 0xFEE0 : c;
}

bool isCharacterWord(char32_t c) {
  return (c >= 0x3040 && c <= 0x30FF)        // kana
         || (c >= 0x3400 && c <= 0x4DBF)     // ideographs, extension A
         || (c >= 0x4E00 && c <= 0x9FFF)     // ideographs
         || (c >= 0xF900 && c <= 0xFAFF)     // compatibility ideographs
         || (c >= 0x20000 && c <= 0x3FFFF);  // ideographs, later extensions
}

bool isApostrophe(char32_t c) { return c == U'\'' || c == U'\u2019'; }

// Letters and digits of the spaced scripts. Outside ASCII, everything that is not punctuation, a
// symbol or a space counts as a letter (accented Latin, Cyrillic, Greek...).
bool isWordLetter(char32_t c) {
  if (c < 0x80) return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  if (c <= 0xBF || c == 0xD7 || c == 0xF7) return false;     // Latin-1 punctuation and signs
  if (c >= 0x2000 && c <= 0x2BFF) return false;              // general punctuation, symbols, arrows
  if (c >= 0x3000 && c <= 0x303F) return false;              // CJK punctuation
  if (c >= 0xFE30 && c <= 0xFE4F) return false;              // CJK compatibility forms
  if (c >= 0xFF00 && c <= 0xFFEF) return plainForm(c) != c;  // full-width forms: only letters, digits
  return true;
}

char32_t lowerCase(char32_t c) {
  if (c >= 'A' && c <= 'Z') return c + 32;
  if ((c >= 0xC0 && c <= 0xDE && c != 0xD7)) return c + 32;  // Latin-1 capitals
  if (c >= 0x391 && c <= 0x3A9) return c + 32;               // Greek
  if (c >= 0x410 && c <= 0x42F) return c + 32;               // Cyrillic
  return c;
}

}  // namespace

std::vector<Word> wordsOf(std::string_view utf8) {
  std::vector<Word> words;
  Word current;
  std::size_t wordStart = 0;
  const auto finish = [&](std::size_t end) {
    if (!current.key.empty()) {
      current.spelling = std::string(utf8.substr(wordStart, end - wordStart));
      // A trailing apostrophe ("dogs'") belongs to the punctuation.
      while (!current.spelling.empty() && (current.spelling.back() == '\'')) current.spelling.pop_back();
      words.push_back(std::move(current));
    }
    current = Word{};
  };
  std::size_t at = 0;
  while (at < utf8.size()) {
    const auto point = decode(utf8, at);
    if (!point) {
      finish(at);
      ++at;
      continue;
    }
    const char32_t c = plainForm(point->value);
    if (isCharacterWord(c)) {
      finish(at);
      wordStart = at;
      append(current.key, c);
      finish(at + point->length);
    } else if (isWordLetter(c)) {
      if (current.key.empty()) wordStart = at;
      append(current.key, lowerCase(c));
    } else if (!(isApostrophe(c) && !current.key.empty())) {
      // An apostrophe inside a word is dropped ("don't" is "dont"); anything else ends the word.
      finish(at);
    }
    at += point->length;
  }
  finish(at);
  return words;
}

}  // namespace dictationcheck
