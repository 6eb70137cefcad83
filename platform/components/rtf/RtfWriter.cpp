#include "platform/components/rtf/RtfWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "platform/components/rtf/TextEncoding.h"

namespace rtf {
namespace {

constexpr int kChineseCharset = 134;
constexpr int kChineseCodePage = 936;

bool isAscii(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

void appendHexByte(std::string& out, unsigned char byte) {
  char hex[5];
  std::snprintf(hex, sizeof hex, "\\'%02x", byte);
  out += hex;
}

void appendUnicode(std::string& out, char32_t codePoint) {
  const auto appendUnit = [&out](char32_t unit) {
    // \uN takes a signed 16-bit number.
    out += "\\u" + std::to_string(unit >= 0x8000 ? int(unit) - 0x10000 : int(unit)) + "?";
  };
  if (codePoint >= 0x10000) {
    const char32_t offset = codePoint - 0x10000;
    appendUnit(0xD800 + (offset >> 10));
    appendUnit(0xDC00 + (offset & 0x3FF));
  } else {
    appendUnit(codePoint);
  }
}

void appendText(std::string& out, const std::string& utf8) {
  for (const char32_t c : text_encoding::toCodePoints(utf8)) {
    if (c == '\\' || c == '{' || c == '}') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c == '\t') {
      out += "\\tab ";
    } else if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
    } else if (c >= 0x80) {
      appendUnicode(out, c);
    }
  }
}

class Writer {
 public:
  explicit Writer(const Document& document) : document_(document) { collectTables(); }
  std::string run();

 private:
  void collectTables();
  void note(const CharFormat& format);
  void writeFontTable();
  void writeColorTable();
  void writeFormat(const CharFormat& format);

  const Document& document_;
  std::vector<std::string> fonts_;
  std::vector<std::uint32_t> colors_;
  bool anyWithoutFont_ = false;
  std::string out_;
};

void Writer::note(const CharFormat& format) {
  if (format.fontName.empty()) {
    anyWithoutFont_ = true;
  } else if (std::find(fonts_.begin(), fonts_.end(), format.fontName) == fonts_.end()) {
    fonts_.push_back(format.fontName);
  }
  if (format.color && std::find(colors_.begin(), colors_.end(), *format.color) == colors_.end()) {
    colors_.push_back(*format.color);
  }
}

void Writer::collectTables() {
  for (const auto& paragraph : document_.paragraphs) {
    for (const auto& run : paragraph.runs) note(run.format);
    note(paragraph.markFormat);
  }
}

void Writer::writeFontTable() {
  out_ += "{\\fonttbl";
  for (size_t i = 0; i < fonts_.size(); ++i) {
    const std::string& name = fonts_[i];
    const auto chinese = isAscii(name) ? std::nullopt : text_encoding::encode(name, kChineseCodePage);
    out_ += "{\\f" + std::to_string(i) + "\\fnil\\fcharset" + std::to_string(chinese ? kChineseCharset : 0) + " ";
    if (chinese) {
      for (const char byte : *chinese) appendHexByte(out_, static_cast<unsigned char>(byte));
    } else {
      for (const char c : name) {
        if (c == ';') {
          appendHexByte(out_, ';');  // a literal ';' would end the entry
        } else {
          appendText(out_, std::string(1, c));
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

void Writer::writeFormat(const CharFormat& format) {
  if (!format.fontName.empty()) {
    const auto index = std::find(fonts_.begin(), fonts_.end(), format.fontName) - fonts_.begin();
    out_ += "\\f" + std::to_string(index);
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

std::string Writer::run() {
  out_ = "{\\rtf1\\ansi\\ansicpg1252";
  // Text without a font name must read back without one, so the default font is named only
  // when every piece of text has a font of its own.
  if (!anyWithoutFont_ && !fonts_.empty()) out_ += "\\deff0";
  out_ += "\\uc1";
  writeFontTable();
  writeColorTable();
  out_ += "\\pard\\plain\r\n";
  for (const auto& paragraph : document_.paragraphs) {
    for (const auto& run : paragraph.runs) {
      out_ += "{";
      writeFormat(run.format);
      appendText(out_, run.text);
      out_ += "}";
    }
    // Every paragraph ends in a mark, which carries the format an empty paragraph shows.
    out_ += "{";
    writeFormat(paragraph.markFormat);
    out_ += "\\par}\r\n";
  }
  out_ += "}\r\n";
  return out_;
}

}  // namespace

std::string write(const Document& document) { return Writer(document).run(); }

}  // namespace rtf
