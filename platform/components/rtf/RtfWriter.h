// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Writes a document as RTF that word processors and rich-edit controls read back: a Chinese
// (code page 936) document with a font table (Chinese faces, and fonts that carry Chinese text, in
// the Chinese charset, named in its bytes), a colour table, one group per run with its whole
// format (\dbch\af too where the run holds Chinese, for word processors that give Chinese text
// a font of its own), paragraph spacing, and every non-ASCII character as \uN followed by its
// bytes in the font's code page for readers that ignore \uN ("?" where there are none).
#include <string>
#include <string_view>

#include "platform/components/rtf/RtfDocument.h"

namespace rtf {

// `generator` names the program that wrote the file (nothing when empty); word processors that see
// a generator keep runs of spaces as they stand. Plain text without braces or backslashes.
std::string write(const Document& document, std::string_view generator);

}  // namespace rtf
