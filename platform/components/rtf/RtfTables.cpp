// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/components/rtf/RtfTables.h"

#include <algorithm>
#include <utility>

#include "platform/components/textfile/TextEncoding.h"

namespace rtf {
namespace {

// Only spaces are trimmed, so "  Arial " becomes "Arial", and a name made only of spaces becomes
// empty.
std::string trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Cuts UTF-8 text to at most `maxBytes`, never inside a character.
void cutToLength(std::string& utf8, size_t maxBytes) {
  if (utf8.size() <= maxBytes) return;
  size_t end = maxBytes;
  while (end > 0 && (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80) --end;
  utf8.resize(end);
}

}  // namespace

// This clears everything left over from the previous entry, including a half-finished surrogate
// pair.
void FontTable::begin(int number) {
  current_ = number;
  building_ = FontEntry{};
  buildingName_.clear();
  nameBytes_.clear();
  highSurrogate_ = 0;
}

// Outside an entry, that is before begin or after finish, a charset is ignored.
void FontTable::setCharset(int charset) {
  if (current_) building_.charset = charset;
}

void FontTable::setCodePage(int codePage) {
  if (current_) building_.codePage = codePage;
}

// Bytes from \'hh are gathered and decoded together, so a two-byte character written as two
// escapes decodes as one. The code page comes from \cpg first, then the charset, then the
// document.
void FontTable::flushBytes(int documentCodePage) {
  if (nameBytes_.empty()) return;
  closeLoneSurrogate();
  int codePage = documentCodePage;
  if (building_.codePage) {
    codePage = *building_.codePage;
  } else if (const auto fromCharset = text_encoding::codePageOfCharset(building_.charset)) {
    codePage = *fromCharset;
  }
  buildingName_ += text_encoding::decode(nameBytes_, codePage);
  nameBytes_.clear();
  cutToLength(buildingName_, kMaxNameBytes);
}

void FontTable::addCodePoint(char32_t codePoint, int documentCodePage) {
  if (codePoint < 0x20 || codePoint == 0x7F) return;  // control characters are no part of a name
  // Pending bytes are decoded first, so the name keeps the order in which text arrived.
  flushBytes(documentCodePage);
  if (codePoint >= 0xDC00 && codePoint <= 0xDFFF) {
    const char32_t high = std::exchange(highSurrogate_, 0);
    // For example, 0xD83D followed by 0xDE00 gives 0x10000 + (0x3D << 10) + 0x200 = U+1F600. A
    // second half with no first half gives U+FFFD.
    appendToName(high != 0 ? 0x10000 + ((high - 0xD800) << 10) + (codePoint - 0xDC00) : 0xFFFD);
  } else if (codePoint >= 0xD800 && codePoint <= 0xDBFF) {
    closeLoneSurrogate();
    highSurrogate_ = codePoint;
  } else {
    closeLoneSurrogate();
    appendToName(codePoint);
  }
}

void FontTable::appendToName(char32_t codePoint) {
  // Appending stops once the limit is reached; the cut then trims a character that crossed it.
  if (buildingName_.size() < kMaxNameBytes) text_encoding::appendUtf8(buildingName_, codePoint);
  cutToLength(buildingName_, kMaxNameBytes);
}

// A first half that no second half followed stands for a character that cannot be shown.
void FontTable::closeLoneSurrogate() {
  if (std::exchange(highSurrogate_, 0) != 0) appendToName(0xFFFD);
}

void FontTable::finish(int documentCodePage) {
  if (!current_) return;
  flushBytes(documentCodePage);
  closeLoneSurrogate();
  building_.name = FontName(trimmed(buildingName_));
  // A new font number is kept only while the table has room; a number already present is
  // overwritten with its newer entry.
  if (fonts_.size() < maxFonts_ || fonts_.contains(*current_)) fonts_[*current_] = building_;
  current_.reset();
}

const FontEntry* FontTable::find(int number) const {
  const auto found = fonts_.find(number);
  return found == fonts_.end() ? nullptr : &found->second;
}

int FontTable::codePageOf(int number, int documentCodePage) const {
  const FontEntry* font = find(number);
  if (!font) return documentCodePage;
  if (font->codePage) return *font->codePage;
  // Charset 1 is "the default": the document's code page.
  return text_encoding::codePageOfCharset(font->charset).value_or(documentCodePage);
}

std::optional<int> ColorTable::clampComponent(int value) { return std::clamp(value, 0, 255); }

void ColorTable::finish() {
  if (colors_.size() < maxColors_) {
    // A single set component makes a real colour and the rest count as 0, so \red255; gives
    // 0x0000FF.
    if (red_ || green_ || blue_) {
      colors_.push_back(std::uint32_t(red_.value_or(0)) | std::uint32_t(green_.value_or(0)) << 8 |
                        std::uint32_t(blue_.value_or(0)) << 16);
    } else {
      colors_.push_back(std::nullopt);
    }
  }
  // The components are reset even when a full table dropped the entry, so the next entry starts
  // empty.
  red_ = green_ = blue_ = std::nullopt;
}

std::optional<std::uint32_t> ColorTable::find(int index) const {
  if (index < 0 || size_t(index) >= colors_.size()) return std::nullopt;
  return colors_[size_t(index)];
}

}  // namespace rtf
