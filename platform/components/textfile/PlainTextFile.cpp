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

}  // namespace

DecodedText decodePlainText(std::string_view bytes) {
  if (bytes.starts_with(kUtf16LeBom) || bytes.starts_with(kUtf16BeBom)) {
    const bool little = bytes.starts_with(kUtf16LeBom);
    if (auto text = convertToUtf8(bytes.substr(2), little ? "UTF-16LE" : "UTF-16BE")) {
      return {std::move(*text), little ? PlainTextEncoding::Utf16LeBom : PlainTextEncoding::Utf16BeBom};
    }
  }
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
