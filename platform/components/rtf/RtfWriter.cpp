// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/components/rtf/RtfWriter.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <unordered_map>
#include <vector>

#include "platform/components/rtf/RtfScript.h"
#include "platform/components/textfile/TextEncoding.h"

namespace rtf {
namespace {

constexpr int kWesternCharset = 0;
constexpr int kChineseCharset = 134;
constexpr int kWesternCodePage = 1252;
constexpr int kChineseCodePage = 936;
// The most common fallback: two GBK bytes for a Chinese character.
constexpr int kDocumentFallbackLength = 2;

// Chinese faces whose names are plain ASCII; a name in Chinese characters says so by itself.
constexpr std::array<std::string_view, 16> kChineseFaces = {
    "SimSun",   "NSimSun", "SimHei", "KaiTi",  "KaiTi_GB2312", "FangSong", "FangSong_GB2312", "Microsoft YaHei",
    "DengXian", "YouYuan", "LiSu",   "STSong", "STHeiti",      "STKaiti",  "STFangsong",      "PMingLiU"};
constexpr std::array<std::string_view, 5> kChineseFacePrefixes = {"WenQuanYi", "Noto Sans CJK", "Noto Serif CJK",
                                                                  "Source Han", "AR PL"};

bool isAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

bool hasEastAsian(std::string_view utf8) {
  for (size_t at = 0, length = 0; at < utf8.size(); at += length) {
    if (static_cast<unsigned char>(utf8[at]) < 0x80) {
      length = 1;
    } else if (isEastAsian(codePointAt(utf8, at, length))) {
      return true;
    }
  }
  return false;
}

// Text in a code page, as readers of that code page read it back; nothing when a character has no
// form there. Code page 936 is taken as GBK, which older readers know, and bytes that GBK and its
// successor GB18030 read differently (such as the euro sign) count as having none.
std::optional<std::string> bytesInCodePage(std::string_view utf8, int codePage) {
  auto bytes = codePage == kChineseCodePage ? text_encoding::convertFromUtf8(utf8, "GBK")
                                            : text_encoding::encode(utf8, codePage);
  if (!bytes || text_encoding::decode(*bytes, codePage) != utf8) return std::nullopt;
  return bytes;
}

bool isChineseFace(const std::string& name) {
  if (!isAscii(name)) return bytesInCodePage(name, kChineseCodePage).has_value();
  if (std::find(kChineseFaces.begin(), kChineseFaces.end(), name) != kChineseFaces.end()) return true;
  return std::any_of(kChineseFacePrefixes.begin(), kChineseFacePrefixes.end(),
                     [&](std::string_view prefix) { return name.starts_with(prefix); });
}

// The bytes a reader that ignores \uN shows for a character: its form in the code page of the
// font it is in, or "?" when that code page has none.
std::string fallbackBytes(char32_t codePoint, int codePage) {
  std::string utf8;
  text_encoding::appendUtf8(utf8, codePoint);
  const auto bytes = bytesInCodePage(utf8, codePage);
  return bytes && !bytes->empty() ? *bytes : std::string("?");
}

// Fallback bytes of each character met, by code page: converting one character at a time costs
// more than the rest of writing, and a text repeats a few thousand characters at most.
class FallbackCache {
 public:
  const std::string& bytesOf(char32_t codePoint, int codePage) {
    const std::uint64_t key = std::uint64_t(std::uint32_t(codePage)) << 32 | codePoint;
    auto found = bytes_.find(key);
    if (found == bytes_.end()) found = bytes_.emplace(key, fallbackBytes(codePoint, codePage)).first;
    return found->second;
  }

 private:
  std::unordered_map<std::uint64_t, std::string> bytes_;
};

void appendHexByte(std::string& out, unsigned char byte) {
  constexpr char kDigits[] = "0123456789abcdef";
  const char hex[] = {'\\', '\'', kDigits[byte >> 4], kDigits[byte & 0xF]};
  out.append(hex, sizeof hex);
}

void appendNumber(std::string& out, int number) {
  char digits[12];
  const auto end = std::to_chars(std::begin(digits), std::end(digits), number).ptr;
  out.append(digits, end);
}

// Writes text inside one group, tracking the group's \ucN (how many fallback bytes follow \uN),
// which starts at the document's.
class TextOut {
 public:
  TextOut(std::string& out, int codePage, FallbackCache& fallbacks)
      : out_(out), codePage_(codePage), fallbacks_(fallbacks) {}

  void text(std::string_view utf8) {
    for (const char32_t c : text_encoding::toCodePoints(utf8)) character(c);
  }

  void character(char32_t c) {
    if (c == '\\' || c == '{' || c == '}') {
      out_ += '\\';
      out_ += static_cast<char>(c);
    } else if (c == '\t') {
      out_ += "\\tab ";
    } else if (c >= 0x20 && c < 0x7F) {
      out_ += static_cast<char>(c);
    } else if (c >= 0x10000) {
      // A pair of halves; older readers show one "?" for it.
      const char32_t offset = c - 0x10000;
      unicode(0xD800 + (offset >> 10), "?");
      unicode(0xDC00 + (offset & 0x3FF), "");
    } else if (c >= 0x80) {
      unicode(c, fallbacks_.bytesOf(c, codePage_));
    }
  }

 private:
  void unicode(char32_t unit, const std::string& fallback) {
    if (int(fallback.size()) != skip_) {
      skip_ = int(fallback.size());
      out_ += "\\uc";
      appendNumber(out_, skip_);
    }
    // \uN takes a signed 16-bit number.
    out_ += "\\u";
    appendNumber(out_, unit >= 0x8000 ? int(unit) - 0x10000 : int(unit));
    if (fallback.empty()) {
      out_ += ' ';  // ends the number, so that a digit or space after it stays text
    } else if (fallback == "?") {
      out_ += '?';
    } else {
      for (const char byte : fallback) appendHexByte(out_, static_cast<unsigned char>(byte));
    }
  }

  std::string& out_;
  int codePage_;
  FallbackCache& fallbacks_;
  int skip_ = kDocumentFallbackLength;
};

struct FontUse {
  std::string name;
  bool chinese = false;  // a Chinese face, or one that carries Chinese text here
  int codePage() const { return chinese ? kChineseCodePage : kWesternCodePage; }
};

class Writer {
 public:
  Writer(const Document& document, std::string_view generator) : document_(document), generator_(generator) {
    collectTables();
  }
  std::string run();

 private:
  void collectTables();
  void note(const CharFormat& format, std::string_view text);
  size_t fontIndex(const std::string& name) const;
  int codePageOf(const CharFormat& format) const;
  void writeFontTable();
  void writeColorTable();
  void writeFormat(const CharFormat& format, bool eastAsianText);
  void writeSpacing(const Paragraph& paragraph, const Paragraph*& previous);

  const Document& document_;
  std::string_view generator_;
  std::vector<FontUse> fonts_;
  std::vector<std::uint32_t> colors_;
  bool anyWithoutFont_ = false;
  FallbackCache fallbacks_;
  std::string out_;
};

size_t Writer::fontIndex(const std::string& name) const {
  return std::find_if(fonts_.begin(), fonts_.end(), [&](const FontUse& font) { return font.name == name; }) -
         fonts_.begin();
}

void Writer::note(const CharFormat& format, std::string_view text) {
  if (format.fontName.empty()) {
    anyWithoutFont_ = true;
  } else {
    size_t index = fontIndex(format.fontName);
    if (index == fonts_.size()) fonts_.push_back(FontUse{format.fontName, isChineseFace(format.fontName)});
    if (!fonts_[index].chinese && hasEastAsian(text)) fonts_[index].chinese = true;
  }
  if (format.color && std::find(colors_.begin(), colors_.end(), *format.color) == colors_.end()) {
    colors_.push_back(*format.color);
  }
}

void Writer::collectTables() {
  for (const auto& paragraph : document_.paragraphs) {
    for (const auto& run : paragraph.runs) note(run.format, run.text);
    note(paragraph.markFormat, {});
  }
}

// Text without a font of its own is in the document's code page.
int Writer::codePageOf(const CharFormat& format) const {
  if (format.fontName.empty()) return kChineseCodePage;
  return fonts_[fontIndex(format.fontName)].codePage();
}

void Writer::writeFontTable() {
  out_ += "{\\fonttbl";
  for (size_t i = 0; i < fonts_.size(); ++i) {
    const FontUse& font = fonts_[i];
    out_ += "{\\f" + std::to_string(i) + "\\fnil\\fcharset" +
            std::to_string(font.chinese ? kChineseCharset : kWesternCharset) + " ";
    const auto gbk = font.chinese && !isAscii(font.name) ? bytesInCodePage(font.name, kChineseCodePage) : std::nullopt;
    if (gbk) {
      for (const char byte : *gbk) appendHexByte(out_, static_cast<unsigned char>(byte));
    } else {
      TextOut text(out_, font.codePage(), fallbacks_);
      for (const char32_t c : text_encoding::toCodePoints(font.name)) {
        if (c == ';') {
          appendHexByte(out_, ';');  // a literal ';' would end the entry
        } else {
          text.character(c);
        }
      }
    }
    out_ += ";}";
  }
  out_ += "}\r\n";
}

void Writer::writeColorTable() {
  if (colors_.empty()) return;
  out_ += "{\\colortbl ;";
  for (const std::uint32_t color : colors_) {
    out_ += "\\red" + std::to_string(color & 0xFF) + "\\green" + std::to_string((color >> 8) & 0xFF) + "\\blue" +
            std::to_string((color >> 16) & 0xFF) + ";";
  }
  out_ += "}\r\n";
}

// `eastAsianText`: the run holds Chinese characters, which other word processors show in the
// font named by \dbch\af rather than \f.
void Writer::writeFormat(const CharFormat& format, bool eastAsianText) {
  if (!format.fontName.empty()) {
    const std::string index = std::to_string(fontIndex(format.fontName));
    out_ += "\\f" + index;
    if (eastAsianText) out_ += "\\dbch\\af" + index + "\\loch";
  }
  out_ += "\\fs" + std::to_string(std::max(1L, std::lround(format.sizePoints * 2)));
  if (format.bold) out_ += "\\b";
  if (format.italic) out_ += "\\i";
  if (format.underline) out_ += "\\ul";
  if (format.strike) out_ += "\\strike";
  if (format.color) {
    const auto index = std::find(colors_.begin(), colors_.end(), *format.color) - colors_.begin();
    out_ += "\\cf" + std::to_string(index + 1);
  }
  out_ += " ";
}

// Paragraph spacing carries on from paragraph to paragraph, so it is written where it changes.
void Writer::writeSpacing(const Paragraph& paragraph, const Paragraph*& previous) {
  const int before = previous ? previous->spaceBeforeTwips : 0;
  const int after = previous ? previous->spaceAfterTwips : 0;
  previous = &paragraph;
  if (paragraph.spaceBeforeTwips == before && paragraph.spaceAfterTwips == after) return;
  out_ += "\\pard";
  if (paragraph.spaceBeforeTwips != 0) out_ += "\\sb" + std::to_string(paragraph.spaceBeforeTwips);
  if (paragraph.spaceAfterTwips != 0) out_ += "\\sa" + std::to_string(paragraph.spaceAfterTwips);
  out_ += " ";
}

std::string Writer::run() {
  // Code page 936 and GBK fallbacks, as a Chinese rich-edit control writes: readers that ignore
  // \uN still show the Chinese text.
  out_ = "{\\rtf1\\ansi\\ansicpg936";
  // Text without a font name must read back without one, so the default font is named only
  // when every piece of text has a font of its own.
  if (!anyWithoutFont_ && !fonts_.empty()) out_ += "\\deff0";
  out_ += "\\uc" + std::to_string(kDocumentFallbackLength);
  writeFontTable();
  writeColorTable();
  // A named writer tells word processors that spaces in a row are meant as they stand.
  if (!generator_.empty()) out_ += "{\\*\\generator " + std::string(generator_) + ";}";
  out_ += "\r\n";
  out_ += "\\pard\\plain\r\n";
  const Paragraph* previous = nullptr;
  for (const auto& paragraph : document_.paragraphs) {
    writeSpacing(paragraph, previous);
    for (const auto& run : paragraph.runs) {
      out_ += "{";
      writeFormat(run.format, hasEastAsian(run.text));
      TextOut(out_, codePageOf(run.format), fallbacks_).text(run.text);
      out_ += "}";
    }
    // Every paragraph ends in a mark, which carries the format an empty paragraph shows.
    out_ += "{";
    writeFormat(paragraph.markFormat, false);
    out_ += "\\par}\r\n";
  }
  out_ += "}\r\n";
  return out_;
}

}  // namespace

std::string write(const Document& document, std::string_view generator) { return Writer(document, generator).run(); }

}  // namespace rtf
