// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/components/textfile/PlainTextFile.h"

#include "platform/components/textfile/TextEncoding.h"

namespace text_encoding {
namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeBom = "\xFF\xFE";
constexpr std::string_view kUtf16BeBom = "\xFE\xFF";

// Text that is not all valid UTF-8 is still UTF-8 when its valid multi-byte sequences outweigh its
// stray bytes this many times. GBK text reads as a valid UTF-8 sequence only here and there (well
// under one byte in two), while UTF-8 with a stray byte or a cut-off character is far above it.
constexpr size_t kUtf8Majority = 4;

// UTF-16 after its byte-order mark, which decides: a lone surrogate or a last odd byte becomes
// U+FFFD (its bytes counted as replaced) and the text around it stays as it is.
DecodedText decodeUtf16(std::string_view bytes, bool littleEndian) {
  DecodedText decoded{{}, littleEndian ? PlainTextEncoding::Utf16LeBom : PlainTextEncoding::Utf16BeBom, 0};
  decoded.text.reserve(bytes.size() + bytes.size() / 2);
  const auto unitAt = [&](size_t at) -> char32_t {
    const auto first = static_cast<unsigned char>(bytes[at]), second = static_cast<unsigned char>(bytes[at + 1]);
    return littleEndian ? char32_t(first | (second << 8)) : char32_t((first << 8) | second);
  };
  const size_t whole = bytes.size() & ~size_t(1);
  for (size_t at = 0; at < whole; at += 2) {
    const char32_t unit = unitAt(at);
    const bool high = unit >= 0xD800 && unit <= 0xDBFF, low = unit >= 0xDC00 && unit <= 0xDFFF;
    if (high && at + 2 < whole) {
      const char32_t next = unitAt(at + 2);
      if (next >= 0xDC00 && next <= 0xDFFF) {
        appendUtf8(decoded.text, 0x10000 + ((unit - 0xD800) << 10) + (next - 0xDC00));
        at += 2;
        continue;
      }
    }
    if (high || low) {
      appendUtf8(decoded.text, 0xFFFD);
      decoded.replacedBytes += 2;
      continue;
    }
    appendUtf8(decoded.text, unit);
  }
  if (whole < bytes.size()) {
    appendUtf8(decoded.text, 0xFFFD);
    decoded.replacedBytes += 1;
  }
  return decoded;
}

}  // namespace

DecodedText decodePlainText(std::string_view bytes) {
  if (bytes.starts_with(kUtf16LeBom) || bytes.starts_with(kUtf16BeBom))
    return decodeUtf16(bytes.substr(2), bytes.starts_with(kUtf16LeBom));
  const bool marked = bytes.starts_with(kUtf8Bom);
  if (marked) bytes.remove_prefix(kUtf8Bom.size());
  const auto utf8 = marked ? PlainTextEncoding::Utf8Bom : PlainTextEncoding::Utf8;
  const Utf8Census census = censusOfUtf8(bytes);
  if (census.invalid == 0) return {std::string(bytes), utf8, 0};
  DecodedText decoded{{}, utf8, 0};
  if (marked || census.multibyte >= kUtf8Majority * census.invalid) {
    decoded.text = sanitizeUtf8(bytes, decoded.replacedBytes);
    return decoded;
  }
  if (auto text = convertToUtf8(bytes, "GBK")) return {std::move(*text), PlainTextEncoding::Gbk, 0};
  decoded.encoding = PlainTextEncoding::Gb18030;
  decoded.text = decode(bytes, 54936, decoded.replacedBytes);
  return decoded;
}

std::optional<std::string> encodePlainText(std::string_view utf8, PlainTextEncoding encoding) {
  const auto marked = [](std::string_view mark, std::optional<std::string> body) -> std::optional<std::string> {
    if (!body) return std::nullopt;
    return std::string(mark) + *body;
  };
  switch (encoding) {
    case PlainTextEncoding::Utf8: return isValidUtf8(utf8) ? std::optional(std::string(utf8)) : std::nullopt;
    case PlainTextEncoding::Utf8Bom:
      return isValidUtf8(utf8) ? std::optional(std::string(kUtf8Bom) + std::string(utf8)) : std::nullopt;
    case PlainTextEncoding::Utf16LeBom: return marked(kUtf16LeBom, convertFromUtf8(utf8, "UTF-16LE"));
    case PlainTextEncoding::Utf16BeBom: return marked(kUtf16BeBom, convertFromUtf8(utf8, "UTF-16BE"));
    case PlainTextEncoding::Gbk: return convertFromUtf8(utf8, "GBK");
    case PlainTextEncoding::Gb18030: return convertFromUtf8(utf8, "GB18030");
  }
  return std::nullopt;
}

const char* encodingName(PlainTextEncoding encoding) {
  switch (encoding) {
    case PlainTextEncoding::Utf8: return "UTF-8";
    case PlainTextEncoding::Utf8Bom: return "UTF-8（带 BOM）";
    case PlainTextEncoding::Utf16LeBom: return "UTF-16 LE";
    case PlainTextEncoding::Utf16BeBom: return "UTF-16 BE";
    case PlainTextEncoding::Gbk: return "GBK";
    case PlainTextEncoding::Gb18030: return "GB18030";
  }
  return "";
}

}  // namespace text_encoding
