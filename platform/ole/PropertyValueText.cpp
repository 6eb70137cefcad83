// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ole/PropertyValueText.h"

#include "platform/ole/Base64.h"
#include "platform/ole/PicturePacking.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace ole {
namespace {

bool isWordChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == ':';
}

// Returns -1 for any character that is not a hex digit; quoted() treats that as a bad escape.
int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// On failure the error names the missing character, and every caller returns nothing straight
// away.
bool expect(TextCursor& cursor, char c, std::string& error) {
  if (cursor.accept(c)) return true;
  error = std::string("expected '") + c + "'";
  return false;
}

// Doubles are rejected even when whole, so "10.0" fails with "expected a whole number", while
// "0x10" is accepted as 16.
std::optional<std::int32_t> readLong(TextCursor& cursor, std::string& error) {
  auto value = cursor.number(error);
  if (!value) return std::nullopt;
  if (auto* l = std::get_if<std::int32_t>(&*value)) return *l;
  error = "expected a whole number";
  return std::nullopt;
}

// Accepts either kind of number, widening a Long to double.
std::optional<double> readNumber(TextCursor& cursor, std::string& error) {
  auto value = cursor.number(error);
  if (!value) return std::nullopt;
  if (auto* l = std::get_if<std::int32_t>(&*value)) return *l;
  return std::get<double>(*value);
}

// Weight and Charset take a following whole number. The other attributes are flags that can only
// be set to true. weightGiven records an explicit Weight wherever it appears in the list.
bool readFontAttribute(TextCursor& cursor, FontDescription& font, bool& weightGiven, std::string& error) {
  std::string_view attribute = cursor.word();
  weightGiven |= attribute == "Weight";
  if (attribute == "Bold") font.bold = true;
  else if (attribute == "Italic") font.italic = true;
  else if (attribute == "Underline") font.underline = true;
  else if (attribute == "Strikethrough") font.strikethrough = true;
  else if (attribute == "Weight" || attribute == "Charset") {
    auto n = readLong(cursor, error);
    if (!n) return false;
    (attribute == "Weight" ? font.weight : font.charset) = *n;
  } else {
    error = "unknown font attribute '" + std::string(attribute) + "'";
    return false;
  }
  return true;
}

std::optional<PropertyValue> readFont(TextCursor& cursor, std::string& error) {
  FontDescription font;
  // Weight starts out normal and is raised to 700 only after the whole list is read. That way
  // "Weight 600, Bold" and "Bold, Weight 600" both keep 600.
  font.weight = kFontWeightNormal;
  if (!expect(cursor, '(', error)) return std::nullopt;
  auto name = cursor.quoted(error);
  if (!name || !expect(cursor, ',', error)) return std::nullopt;
  font.name = *name;
  auto size = readNumber(cursor, error);
  if (!size) return std::nullopt;
  // Sizes must lie strictly between 0 and 2048 points, so 0 itself is refused.
  if (!(*size > 0 && *size < 2048)) {
    error = "font size out of range";
    return std::nullopt;
  }
  font.size = *size;
  bool weightGiven = false;
  while (cursor.accept(',')) {
    if (!readFontAttribute(cursor, font, weightGiven, error)) return std::nullopt;
  }
  if (font.bold && !weightGiven) font.weight = kFontWeightBold;
  if (!expect(cursor, ')', error)) return std::nullopt;
  return font;
}

// Width, height and depth are handed to unpackPixels exactly as read; any checks on them happen
// there.
std::optional<image::Image> readPixels(TextCursor& cursor, int w, int h, int bpp, std::string& error) {
  if (!expect(cursor, ',', error)) return std::nullopt;
  auto data = cursor.quoted(error);
  if (!data) return std::nullopt;
  return unpackPixels(*data, w, h, bpp, error);
}

std::optional<PropertyValue> readPicture(TextCursor& cursor, std::string& error) {
  if (!expect(cursor, '(', error)) return std::nullopt;
  // "Picture()" is the empty picture, of type None.
  if (cursor.accept(')')) return PictureData{};
  std::string_view kind = cursor.word();
  PictureData picture;
  if (kind == "Bitmap") picture.type = PictureType::Bitmap;
  else if (kind == "Icon") picture.type = PictureType::Icon;
  else {
    error = "unknown picture type '" + std::string(kind) + "'";
    return std::nullopt;
  }
  // Width, height and bits per pixel, in that order, each as a whole number.
  int numbers[3] = {};
  for (int& n : numbers) {
    if (!expect(cursor, ',', error)) return std::nullopt;
    auto value = readLong(cursor, error);
    if (!value) return std::nullopt;
    n = *value;
  }
  picture.bitsPerPixel = numbers[2];
  auto color = readPixels(cursor, numbers[0], numbers[1], numbers[2], error);
  if (!color) return std::nullopt;
  picture.color = std::move(*color);
  if (picture.type == PictureType::Icon) {
    // The icon mask is always unpacked at 1 bpp, with the colour image's width and height.
    auto mask = readPixels(cursor, numbers[0], numbers[1], 1, error);
    if (!mask) return std::nullopt;
    picture.mask = std::move(*mask);
  }
  if (!expect(cursor, ')', error)) return std::nullopt;
  return picture;
}

std::optional<PropertyValue> readBytes(TextCursor& cursor, std::string& error) {
  if (!expect(cursor, '(', error)) return std::nullopt;
  auto text = cursor.quoted(error);
  if (!text || !expect(cursor, ')', error)) return std::nullopt;
  auto bytes = decodeBase64(*text);
  if (!bytes) {
    error = "byte array is not valid Base64";
    return std::nullopt;
  }
  return ByteArray(std::move(*bytes));
}

// Shortest round-trip digits, plus ".0" when the result has neither a point nor an exponent. So
// 10.0 saves as "10.0" and reads back as a Double rather than a Long, while 1e+20 already has 'e'
// and is left alone.
std::string formatNumber(double d) {
  char buffer[64];
  auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, d);
  std::string text(buffer, ptr);
  if (text.find_first_of(".e") == std::string::npos && text.find("inf") == std::string::npos) text += ".0";
  return text;
}

std::string formatFont(const FontDescription& font) {
  std::string text = "Font(" + quote(font.name) + ", " + formatNumber(font.size);
  // Font sizes print without a trailing ".0", so 9.0 appears as "9" and 10.5 as "10.5"; readNumber
  // accepts both forms.
  if (text.ends_with(".0")) text.resize(text.size() - 2);
  if (font.bold) text += ", Bold";
  if (font.italic) text += ", Italic";
  if (font.underline) text += ", Underline";
  if (font.strikethrough) text += ", Strikethrough";
  // Weight is written only when it differs from what Bold implies, which matches readFont. Bold
  // with 700 saves just "Bold"; bold with 600 saves "Bold, Weight 600".
  int impliedWeight = font.bold ? kFontWeightBold : kFontWeightNormal;
  if (font.weight != impliedWeight) text += ", Weight " + std::to_string(font.weight);
  text += ", Charset " + std::to_string(font.charset) + ")";
  return text;
}

std::optional<std::string> formatPicture(const PictureData& picture) {
  if (picture.type == PictureType::None) return "Picture()";
  // Metafile and enhanced-metafile pictures have no text form.
  if (picture.type != PictureType::Bitmap && picture.type != PictureType::Icon) return std::nullopt;
  // An unsupported depth is saved as 32 bpp, so the depth read back can differ from the one
  // stored.
  int bpp = isSavedDepth(picture.bitsPerPixel) ? picture.bitsPerPixel : 32;
  std::string text = picture.type == PictureType::Bitmap ? "Picture(Bitmap, " : "Picture(Icon, ";
  text += std::to_string(picture.width()) + ", " + std::to_string(picture.height()) + ", " + std::to_string(bpp);
  text += ", \"" + packPixels(picture.color, bpp) + "\"";
  if (picture.type == PictureType::Icon) {
    // A mask whose size differs from the colour image is replaced by Image(width, height, 0). Both
    // packed images then match the dimensions the text gives.
    image::Image mask = picture.mask;
    if (mask.width != picture.width() || mask.height != picture.height())
      mask = image::Image(picture.width(), picture.height(), 0);
    text += ", \"" + packPixels(mask, 1) + "\"";
  }
  return text + ")";
}

}  // namespace

void TextCursor::skipBlanks() {
  while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t')) ++pos_;
}

bool TextCursor::accept(char c) {
  skipBlanks();
  if (pos_ < text_.size() && text_[pos_] == c) {
    ++pos_;
    return true;
  }
  return false;
}

// When the next character is not a word character, the result is an empty view and the position
// stays just after the blanks.
std::string_view TextCursor::word() {
  skipBlanks();
  std::size_t start = pos_;
  while (pos_ < text_.size() && isWordChar(text_[pos_])) ++pos_;
  return text_.substr(start, pos_ - start);
}

// A raw control character below 0x20, a trailing lone backslash, or text ending before the closing
// quote all give "unterminated string".
std::optional<std::string> TextCursor::quoted(std::string& error) {
  if (!accept('"')) {
    error = "expected a quoted string";
    return std::nullopt;
  }
  std::string out;
  while (pos_ < text_.size()) {
    char c = text_[pos_++];
    if (c == '"') return out;
    if (static_cast<unsigned char>(c) < 0x20) break;
    if (c != '\\') {
      out += c;
      continue;
    }
    if (pos_ >= text_.size()) break;
    char e = text_[pos_++];
    switch (e) {
      case '\\': out += '\\'; break;
      case '"': out += '"'; break;
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      case 't': out += '\t'; break;
      case 'x': {
        // \x needs exactly two hex digits. hi is read only when two characters remain, and lo only
        // when hi was valid, so "\x4" and "\xG1" fail. Hi 4 and lo 1 give the byte 4*16+1 = 65.
        int hi = pos_ + 1 < text_.size() ? hexDigit(text_[pos_]) : -1;
        int lo = hi >= 0 ? hexDigit(text_[pos_ + 1]) : -1;
        if (lo < 0) {
          error = "bad \\x escape in string";
          return std::nullopt;
        }
        out += static_cast<char>(hi * 16 + lo);
        pos_ += 2;
        break;
      }
      default:
        error = std::string("unknown escape \\") + e + " in string";
        return std::nullopt;
    }
  }
  error = "unterminated string";
  return std::nullopt;
}

std::optional<PropertyValue> TextCursor::number(std::string& error) {
  skipBlanks();
  std::string_view rest = text_.substr(pos_);
  // Hexadecimal is parsed as an unsigned 32-bit value and then reinterpreted as a Long. So
  // "0x80000005" becomes a negative Long, "0xFFFFFFFF" becomes -1, and more than 32 bits fails.
  if (rest.starts_with("0x") || rest.starts_with("0X")) {
    std::uint32_t v = 0;
    auto [ptr, ec] = std::from_chars(rest.data() + 2, rest.data() + rest.size(), v, 16);
    if (ec != std::errc() || ptr == rest.data() + 2) {
      error = "bad hexadecimal number";
      return std::nullopt;
    }
    pos_ += std::size_t(ptr - rest.data());
    return static_cast<std::int32_t>(v);
  }
  std::size_t length = 0;
  bool isDouble = false;
  // Collects the longest run that looks numeric: digits, '.', 'e' or 'E', and a sign only at the
  // start or right after an exponent mark. Any '.' or exponent makes it a Double. from_chars still
  // judges the whole run, so "1.2.3" fails.
  while (length < rest.size()) {
    char c = rest[length];
    bool sign = (c == '-' || c == '+') && (length == 0 || rest[length - 1] == 'e' || rest[length - 1] == 'E');
    bool part = c == '.' || c == 'e' || c == 'E';
    if (!(sign || part || (c >= '0' && c <= '9'))) break;
    isDouble |= part;
    ++length;
  }
  std::string_view token = rest.substr(0, length);
  // from_chars rejects a leading '+', so the sign is dropped from the token. length still counts
  // it, which keeps pos_ past the sign.
  if (!token.empty() && token[0] == '+') token.remove_prefix(1);
  const char* end = token.data() + token.size();
  if (isDouble) {
    double d = 0;
    auto [ptr, ec] = std::from_chars(token.data(), end, d);
    // Overflowing input such as "1e400" fails here. pos_ only advances on success, so a failed
    // number leaves the cursor where it was.
    if (ec != std::errc() || ptr != end || !std::isfinite(d)) {
      error = "bad number";
      return std::nullopt;
    }
    pos_ += length;
    return d;
  }
  std::int32_t l = 0;
  auto [ptr, ec] = std::from_chars(token.data(), end, l);
  // Out-of-range decimals such as 3000000000 report "number out of range". Anything else
  // unparsable, such as a lone "-", reports "expected a value".
  if (ec != std::errc() || ptr != end || token.empty()) {
    error = ec == std::errc::result_out_of_range ? "number out of range" : "expected a value";
    return std::nullopt;
  }
  pos_ += length;
  return l;
}

// Chooses by the first character after blanks: a quote means a String, and a digit, sign or point
// means a number. Anything else is read as a keyword; Font, Picture and Bytes then read their
// bracketed arguments.
std::optional<PropertyValue> readValue(TextCursor& cursor, std::string& error) {
  cursor.skipBlanks();
  std::string_view rest = cursor.rest();
  if (rest.starts_with("\"")) {
    auto text = cursor.quoted(error);
    if (!text) return std::nullopt;
    return PropertyValue(std::move(*text));
  }
  if (!rest.empty() && ((rest[0] >= '0' && rest[0] <= '9') || rest[0] == '-' || rest[0] == '+' || rest[0] == '.'))
    return cursor.number(error);
  std::string_view word = cursor.word();
  if (word == "Empty") return PropertyValue{};
  if (word == "True") return true;
  if (word == "False") return false;
  if (word == "Font") return readFont(cursor, error);
  if (word == "Picture") return readPicture(cursor, error);
  if (word == "Bytes") return readBytes(cursor, error);
  error = word.empty() ? "expected a value" : "unknown value '" + std::string(word) + "'";
  return std::nullopt;
}

std::optional<PropertyValue> parseValue(std::string_view text, std::string& error) {
  TextCursor cursor(text);
  auto value = readValue(cursor, error);
  // The error is set here only for trailing text; on a failed read, readValue has already set it.
  if (value && !cursor.atEnd()) {
    error = "unexpected text after the value";
    return std::nullopt;
  }
  return value;
}

// Other control characters and DEL become \xHH in upper-case hex, which quoted() reads back. Bytes
// from 0x80 up pass through unchanged, so UTF-8 text stays readable.
std::string quote(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out = "\"";
  for (char c : text) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '"': out += "\\\""; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
          out += "\\x";
          out += kHex[(static_cast<unsigned char>(c) >> 4) & 0xF];
          out += kHex[static_cast<unsigned char>(c) & 0xF];
        } else {
          out += c;
        }
    }
  }
  return out + "\"";
}

// Gives nothing for non-finite Doubles and for pictures that formatPicture refuses.
// PropertyBag::writeProperty relies on this to refuse values that cannot be saved.
std::optional<std::string> formatValue(const PropertyValue& value) {
  struct Visitor {
    std::optional<std::string> operator()(std::monostate) const { return "Empty"; }
    std::optional<std::string> operator()(bool b) const { return b ? "True" : "False"; }
    std::optional<std::string> operator()(std::int32_t l) const { return std::to_string(l); }
    std::optional<std::string> operator()(double d) const {
      if (!std::isfinite(d)) return std::nullopt;
      return formatNumber(d);
    }
    std::optional<std::string> operator()(const std::string& s) const { return quote(s); }
    std::optional<std::string> operator()(const FontDescription& f) const { return formatFont(f); }
    std::optional<std::string> operator()(const PictureData& p) const { return formatPicture(p); }
    std::optional<std::string> operator()(const ByteArray& b) const { return "Bytes(\"" + encodeBase64(b) + "\")"; }
  };
  return std::visit(Visitor{}, value);
}

}  // namespace ole
