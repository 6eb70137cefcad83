// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The font and colour tables of an RTF document as the reader collects them, each bounded in size.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/components/rtf/RtfDocument.h"

namespace rtf {

struct FontEntry {
  FontName name;  // UTF-8, at most FontTable::kMaxNameBytes
  int charset = -1;
  std::optional<int> codePage;  // \cpgN, which wins over the charset's
};

class FontTable {
 public:
  // Font names are short everywhere; a longer one is cut, so that a hostile name cannot swell
  // memory.
  static constexpr size_t kMaxNameBytes = 255;

  explicit FontTable(size_t maxFonts) : maxFonts_(maxFonts) {}

  // Building, in the order the table's control words and text arrive.
  void begin(int number);
  void setCharset(int charset);
  void setCodePage(int codePage);
  void addByte(unsigned char byte) {
    if (nameBytes_.size() < kMaxNameBytes) nameBytes_ += static_cast<char>(byte);
  }
  void addCodePoint(char32_t codePoint, int documentCodePage);
  void finish(int documentCodePage);  // at ';' or at the end of the entry's group

  const FontEntry* find(int number) const;
  // The code page for bytes shown in a font: its own, else its charset's, else the document's.
  int codePageOf(int number, int documentCodePage) const;

 private:
  void flushBytes(int documentCodePage);
  void appendToName(char32_t codePoint);
  void closeLoneSurrogate();

  size_t maxFonts_;
  std::map<int, FontEntry> fonts_;
  std::optional<int> current_;
  FontEntry building_;
  std::string buildingName_;
  std::string nameBytes_;
  char32_t highSurrogate_ = 0;  // the first half of a character written as two \uN
};

class ColorTable {
 public:
  explicit ColorTable(size_t maxColors) : maxColors_(maxColors) {}

  void setRed(int value) { red_ = clampComponent(value); }
  void setGreen(int value) { green_ = clampComponent(value); }
  void setBlue(int value) { blue_ = clampComponent(value); }
  void finish();  // at ';': an entry without components is the automatic colour

  // 0x00BBGGRR of entry `index`; none for the automatic colour or an index outside the table.
  std::optional<std::uint32_t> find(int index) const;

 private:
  static std::optional<int> clampComponent(int value);

  size_t maxColors_;
  std::vector<std::optional<std::uint32_t>> colors_;
  std::optional<int> red_, green_, blue_;
};

}  // namespace rtf
