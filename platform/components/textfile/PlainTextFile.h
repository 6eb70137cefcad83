// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Plain-text files in the encodings learners' files come in, read so that they can be written back
// in the same one: UTF-8 with or without a byte-order mark, UTF-16 with one, GBK and GB18030.
#include <optional>
#include <string>
#include <string_view>

namespace text_encoding {

enum class PlainTextEncoding { Utf8, Utf8Bom, Utf16LeBom, Utf16BeBom, Gbk, Gb18030 };

struct DecodedText {
  std::string text;  // UTF-8
  PlainTextEncoding encoding;
  // Bytes that fit no character of the encoding and show as U+FFFD; writing the text back would
  // not give them back.
  size_t replacedBytes = 0;
};

// A byte-order mark decides (in UTF-16, a unit that is no character, a lone surrogate or a last odd
// byte, shows as U+FFFD and counts as replaced). Otherwise, as desktop editors judge: text that is nearly all valid
// UTF-8 is UTF-8 with only its stray bytes replaced, text that is valid GBK is GBK, and anything
// else is read as GB18030 with each invalid byte replaced.
DecodedText decodePlainText(std::string_view bytes);

// The bytes of UTF-8 text in `encoding`, with its byte-order mark; nothing when a character has no
// form there (an emoji in GBK).
std::optional<std::string> encodePlainText(std::string_view utf8, PlainTextEncoding encoding);

// The encoding's usual name, as the learner knows it ("GBK", "UTF-8").
const char* encodingName(PlainTextEncoding encoding);

}  // namespace text_encoding
