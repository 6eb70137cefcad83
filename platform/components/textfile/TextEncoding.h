// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Text encodings of files from other systems: UTF-8 checks, and conversion of 8-bit code pages
// (such as 936, GBK) to and from UTF-8 through the C library's iconv.
#include <optional>
#include <string>
#include <string_view>

namespace text_encoding {

bool isValidUtf8(std::string_view bytes);

// The code points of UTF-8 text; each invalid byte becomes U+FFFD.
std::u32string toCodePoints(std::string_view utf8);

// Appends the UTF-8 form of a code point; invalid code points become U+FFFD.
void appendUtf8(std::string& out, char32_t codePoint);

// The iconv name of a Windows code page; GB18030 stands in for 936, being a superset of it.
std::optional<std::string> iconvNameOfCodePage(int codePage);

// The Windows code page of an RTF font charset (\fcharsetN); nothing for charsets without one.
std::optional<int> codePageOfCharset(int charset);

// Bytes in a code page to UTF-8. Bytes that cannot be converted become U+FFFD; nothing is lost
// around them. An unknown code page is read as Windows-1252.
std::string decode(std::string_view bytes, int codePage);
// The same, counting the bytes replaced.
std::string decode(std::string_view bytes, int codePage, size_t& replaced);

// UTF-8 text with each invalid byte replaced by U+FFFD, counting the bytes replaced.
std::string sanitizeUtf8(std::string_view bytes, size_t& replaced);

// How much of a byte string reads as UTF-8: the bytes of valid sequences of two to four bytes, and
// the bytes that belong to no valid sequence. ASCII counts in neither.
struct Utf8Census {
  size_t multibyte = 0;
  size_t invalid = 0;
};
Utf8Census censusOfUtf8(std::string_view bytes);

// Strict conversions between UTF-8 and a character set named as iconv names it ("GBK",
// "UTF-16LE"): nothing when a character has no form in the other set or a byte is invalid.
std::optional<std::string> convertFromUtf8(std::string_view utf8, const std::string& charset);
std::optional<std::string> convertToUtf8(std::string_view bytes, const std::string& charset);

// UTF-8 to bytes in a code page; nothing when a character has no form there.
std::optional<std::string> encode(std::string_view utf8, int codePage);

// Text for a plain-text file in the system's code page: the locale's character set, UTF-8 when
// that is UTF-8 or plain ASCII, and UTF-8 as well when the text has characters the locale's set
// cannot hold (rather than losing them).
std::string toSystemCodePage(std::string_view utf8);

// A plain-text file's bytes as text, read as decodePlainText (PlainTextFile.h) reads them.
std::string decodePlainTextFile(std::string_view bytes);

}  // namespace text_encoding
