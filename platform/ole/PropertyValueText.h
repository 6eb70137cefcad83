// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The text form of property values, shared by property-bag contents and form files:
//
//   Empty  True  False  -42  0x80000005  10.5  "text with \" \\ \n \t \xHH escapes"
//   Font("宋体", 10.5, Bold, Italic, Underline, Strikethrough, Weight 700, Charset 134)
//   Picture()                                        an empty picture
//   Picture(Bitmap, 24, 24, 24, "BASE64")            width, height, bits per pixel, packed pixels
//   Picture(Icon, 24, 24, 32, "BASE64", "BASE64")    colour pixels, then the 1-bpp mask
//   Bytes("BASE64")
//
// Packed pixels are rows top first, each pixel in its depth (1 bpp: 8 pixels a byte, high bit first;
// 24: R G B; 32: A R G B), zlib-compressed, then Base64.
#include "platform/ole/PropertyBagValue.h"

#include <optional>
#include <string>
#include <string_view>

namespace ole {

// A read position in one line of text.
class TextCursor {
 public:
  explicit TextCursor(std::string_view text) : text_(text) {}

  void skipBlanks();
  bool atEnd() { skipBlanks(); return pos_ >= text_.size(); }
  // Consumes `c` (after blanks) when it is next.
  bool accept(char c);
  // A word of letters, digits, '_' and ':' (names such as "Bmp:1"); empty when none is next.
  std::string_view word();
  std::string_view rest() const { return text_.substr(pos_); }
  std::size_t position() const { return pos_; }

  // A quoted string with escapes; nothing (and an error) when malformed.
  std::optional<std::string> quoted(std::string& error);
  // A number: a Long, a hexadecimal Long (0x...) or a Double.
  std::optional<PropertyValue> number(std::string& error);

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

// Reads one value at the cursor. On failure returns nothing and says why in `error`.
std::optional<PropertyValue> readValue(TextCursor& cursor, std::string& error);
// Reads a whole text as one value (nothing may follow it).
std::optional<PropertyValue> parseValue(std::string_view text, std::string& error);

// The text form of a value. Metafile pictures have none (they cannot be saved): nothing.
std::optional<std::string> formatValue(const PropertyValue& value);
// A string literal with the escapes above.
std::string quote(std::string_view text);

}  // namespace ole
