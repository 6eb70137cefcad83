// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/components/textfile/TextEncoding.h"

#include "platform/components/textfile/PlainTextFile.h"

#include <iconv.h>
#include <langinfo.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <utility>
#include <vector>

namespace text_encoding {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// One iconv conversion descriptor, closed when done.
class Converter {
 public:
  // iconv_open takes the target set first and the source second; it returns (iconv_t)-1 on
  // failure, which valid() tests, so the destructor closes only a descriptor that really opened.
  Converter(const std::string& to, const std::string& from) : cd_(iconv_open(to.c_str(), from.c_str())) {}
  ~Converter() {
    if (valid()) iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;
  bool valid() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
  iconv_t get() const { return cd_; }

 private:
  iconv_t cd_;
};

// Output space for one iconv call: each call costs far more than the bytes it converts, so a large
// file goes in large steps; a short text needs no more than its own size.
std::vector<char> outputBuffer(size_t inputBytes) {
  // Twice the input, held between the two bounds: 10 input bytes ask for 20 and get 64, while 100
  // KB ask for 200 KB and get 64 KB, so a large file takes several iconv calls.
  constexpr size_t kSmallest = 64, kLargest = 64 * 1024;
  return std::vector<char>(std::clamp(inputBytes * 2, kSmallest, kLargest));
}

struct CharsetCodePage {
  int charset;
  int codePage;
};

// Pairs searched in order by codePageOfCharset; a charset not listed here has no code page.
constexpr std::array<CharsetCodePage, 17> kCharsets{{
    {0, 1252}, {77, 10000}, {128, 932}, {129, 949}, {130, 1361}, {134, 936}, {136, 950}, {161, 1253},
    {162, 1254}, {163, 1258}, {177, 1255}, {178, 1256}, {186, 1257}, {204, 1251}, {222, 874},
    {238, 1250}, {255, 437},
}};

// Length of the UTF-8 sequence starting at `at`, or 0 when it is not a valid one.
size_t utf8SequenceLength(std::string_view bytes, size_t at) {
  // Lead ranges leave out C0, C1 and F5 to FF, which can only start overlong or out-of-range
  // forms; `minimum` catches the other overlong forms (E0 80 80 gives 0, below 0x800), and
  // surrogates such as ED A0 80 (U+D800) are refused too.
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(bytes[i]); };
  const unsigned char lead = byte(at);
  if (lead < 0x80) return 1;
  size_t length = 0;
  char32_t minimum = 0;
  char32_t value = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, minimum = 0x80, value = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, minimum = 0x800, value = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, minimum = 0x10000, value = lead & 0x07;
  } else {
    return 0;
  }
  // A sequence cut off by the end counts as invalid at its lead; the continuation bytes after it
  // then fail on their own, because 80 to BF never lead.
  if (at + length > bytes.size()) return 0;
  for (size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return 0;
    value = (value << 6) | (byte(at + i) & 0x3F);
  }
  const bool surrogate = value >= 0xD800 && value <= 0xDFFF;
  return (value < minimum || value > 0x10FFFF || surrogate) ? 0 : length;
}

// Converts all of `bytes` from one character set to another; nothing when any character cannot be
// converted. The shift state is flushed at the end, for targets that keep one.
std::optional<std::string> convertAll(std::string_view bytes, const std::string& to, const std::string& from) {
  Converter converter(to, from);
  if (!converter.valid()) return std::nullopt;
  std::string out;
  out.reserve(bytes.size());
  auto buffer = outputBuffer(bytes.size());
  // iconv's interface takes char** but only reads the input.
  char* in = const_cast<char*>(bytes.data());
  size_t inLeft = bytes.size();
  while (inLeft > 0) {
    char* outPtr = buffer.data();
    size_t outLeft = buffer.size();
    const size_t result = iconv(converter.get(), &in, &inLeft, &outPtr, &outLeft);
    // Whatever a call produced is kept even when it stopped early, so output written before an
    // E2BIG is not lost.
    out.append(buffer.data(), outPtr);
    // E2BIG only means the buffer filled, and the loop empties it and calls again; any other
    // failure (an invalid or unconvertible character, or a sequence cut off at the end) fails the
    // whole conversion.
    if (result == static_cast<size_t>(-1) && errno != E2BIG) return std::nullopt;
  }
  char* outPtr = buffer.data();
  size_t outLeft = buffer.size();
  // A call with no input writes the sequence that returns a stateful target to its initial state.
  iconv(converter.get(), nullptr, nullptr, &outPtr, &outLeft);
  out.append(buffer.data(), outPtr);
  return out;
}

// UTF-8 text in the character set iconv knows as `charset`; nothing when a character has no form there.
std::optional<std::string> fromUtf8(std::string_view utf8, const std::string& charset) {
  return convertAll(utf8, charset, "UTF-8");
}

// Bytes in the character set iconv knows as `charset` to UTF-8; nothing when any byte is invalid.
std::optional<std::string> toUtf8(std::string_view bytes, const std::string& charset) {
  return convertAll(bytes, "UTF-8", charset);
}

}  // namespace

std::optional<std::string> convertFromUtf8(std::string_view utf8, const std::string& charset) {
  return fromUtf8(utf8, charset);
}

std::optional<std::string> convertToUtf8(std::string_view bytes, const std::string& charset) {
  return toUtf8(bytes, charset);
}

// Each bad byte is replaced alone: a text ending in the cut-off E4 B8 gives two U+FFFD and
// `replaced` = 2, since E4 lacks its third byte and B8 cannot lead.
std::string sanitizeUtf8(std::string_view bytes, size_t& replaced) {
  replaced = 0;
  std::string out;
  out.reserve(bytes.size());
  for (size_t at = 0; at < bytes.size();) {
    const size_t length = utf8SequenceLength(bytes, at);
    if (length == 0) {
      appendUtf8(out, kReplacement);
      ++replaced;
      ++at;
    } else {
      out.append(bytes.substr(at, length));
      at += length;
    }
  }
  return out;
}

// ASCII is skipped before any length check, so it counts in neither total; "é" (C3 A9) adds 2 to
// multibyte and a lone FF adds 1 to invalid, the two numbers decodePlainText weighs against each
// other.
Utf8Census censusOfUtf8(std::string_view bytes) {
  Utf8Census census;
  for (size_t at = 0; at < bytes.size();) {
    if (static_cast<unsigned char>(bytes[at]) < 0x80) {
      ++at;
      continue;
    }
    const size_t length = utf8SequenceLength(bytes, at);
    if (length == 0) {
      ++census.invalid;
      ++at;
    } else {
      census.multibyte += length;
      at += length;
    }
  }
  return census;
}

bool isValidUtf8(std::string_view bytes) {
  for (size_t at = 0; at < bytes.size();) {
    const size_t length = utf8SequenceLength(bytes, at);
    if (length == 0) return false;
    at += length;
  }
  return true;
}

std::u32string toCodePoints(std::string_view utf8) {
  std::u32string out;
  for (size_t at = 0; at < utf8.size();) {
    const size_t length = utf8SequenceLength(utf8, at);
    if (length == 0) {
      out += kReplacement;
      ++at;
      continue;
    }
    const auto lead = static_cast<unsigned char>(utf8[at]);
    // The mask keeps the lead's payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for four;
    // C3 A9 gives (0x03 << 6) | 0x29 = 0xE9.
    char32_t value = length == 1 ? lead : lead & (0x7F >> length);
    for (size_t i = 1; i < length; ++i) value = (value << 6) | (static_cast<unsigned char>(utf8[at + i]) & 0x3F);
    out += value;
    at += length;
  }
  return out;
}

void appendUtf8(std::string& out, char32_t cp) {
  // Surrogates and values past U+10FFFF are swapped first, so the output is always valid UTF-8;
  // U+4E2D takes the three-byte branch and becomes E4 B8 AD.
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

std::optional<std::string> iconvNameOfCodePage(int codePage) {
  switch (codePage) {
    case 936: case 54936: return "GB18030";
    case 950: return "BIG5";
    case 932: case 949: case 874: case 437: case 850:
      return "CP" + std::to_string(codePage);
    case 1361: return "JOHAB";
    case 10000: return "MACINTOSH";
    case 20127: return "ASCII";
    case 28591: return "ISO-8859-1";
    case 65001: return "UTF-8";
    default: break;
  }
  // Checked after the switch, so each number there takes its own name first; any other code page
  // outside these gives nothing.
  if (codePage >= 1250 && codePage <= 1258) return "CP" + std::to_string(codePage);
  return std::nullopt;
}

std::optional<int> codePageOfCharset(int charset) {
  // The first matching entry wins.
  for (const auto& entry : kCharsets) {
    if (entry.charset == charset) return entry.codePage;
  }
  return std::nullopt;
}

std::string decode(std::string_view bytes, int codePage) {
  size_t replaced = 0;
  return decode(bytes, codePage, replaced);
}

std::string decode(std::string_view bytes, int codePage, size_t& replaced) {
  replaced = 0;
  // UTF-8 needs no iconv: its invalid bytes are replaced one by one.
  if (codePage == 65001) return sanitizeUtf8(bytes, replaced);
  Converter converter("UTF-8", iconvNameOfCodePage(codePage).value_or("CP1252"));
  // When not even the fallback set opens, the bytes are read as UTF-8 rather than lost.
  if (!converter.valid()) return sanitizeUtf8(bytes, replaced);
  std::string out;
  out.reserve(bytes.size());
  auto buffer = outputBuffer(bytes.size());
  char* in = const_cast<char*>(bytes.data());
  size_t inLeft = bytes.size();
  while (inLeft > 0) {
    char* outPtr = buffer.data();
    size_t outLeft = buffer.size();
    const size_t result = iconv(converter.get(), &in, &inLeft, &outPtr, &outLeft);
    out.append(buffer.data(), outPtr);
    // Success, or a full buffer that was just emptied, goes straight on to the next call.
    if (result != static_cast<size_t>(-1) || errno == E2BIG) continue;
    // An unconvertible byte or a sequence cut off at the end: mark it and go on behind it.
    appendUtf8(out, kReplacement);
    ++replaced;
    // Exactly one byte is skipped, so a character that starts right after a bad byte is still
    // read.
    ++in;
    --inLeft;
    // Resets the shift state, so the byte after the skipped one is read as if from the start.
    iconv(converter.get(), nullptr, nullptr, nullptr, nullptr);
  }
  return out;
}

std::optional<std::string> encode(std::string_view utf8, int codePage) {
  // An unknown code page gives nothing, where decode would fall back to Windows-1252.
  if (codePage == 65001) return isValidUtf8(utf8) ? std::optional(std::string(utf8)) : std::nullopt;
  const auto name = iconvNameOfCodePage(codePage);
  if (!name) return std::nullopt;
  return fromUtf8(utf8, *name);
}

std::string toSystemCodePage(std::string_view utf8) {
  // The set depends on the process locale; in the C locale glibc names it ANSI_X3.4-1968, which is
  // plain ASCII and so treated as UTF-8.
  const std::string codeset = nl_langinfo(CODESET);
  if (codeset == "UTF-8" || codeset == "ANSI_X3.4-1968" || codeset.empty()) return std::string(utf8);
  // When any character has no form in the locale's set, the text stays UTF-8, whole.
  return fromUtf8(utf8, codeset).value_or(std::string(utf8));
}

// Keeps only the text: the encoding found and the count of replaced bytes are dropped.
std::string decodePlainTextFile(std::string_view bytes) { return decodePlainText(bytes).text; }

}  // namespace text_encoding
