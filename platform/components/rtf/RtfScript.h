// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which characters are East Asian: word processors give them a font, size and weight of their own
// (RTF's \dbch properties), apart from those of Latin text in the same run.
#include <string_view>

namespace rtf {

bool isEastAsian(char32_t codePoint);

// The code point of the valid UTF-8 sequence at `at`, and the sequence's length in `length`.
char32_t codePointAt(std::string_view utf8, size_t at, size_t& length);

}  // namespace rtf
