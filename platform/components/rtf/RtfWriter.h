#pragma once
// Writes a document as RTF that word processors and rich-edit controls read back: a Chinese
// (code page 936) document with a font table (Chinese faces, and fonts that carry Chinese text, in
// the Chinese charset, named in its bytes), a colour table, one group per run with its whole
// format (\dbch\af too where the run holds Chinese, for word processors that give Chinese text
// a font of its own), paragraph spacing, and every non-ASCII character as \uN followed by its
// bytes in the font's code page for readers that ignore \uN ("?" where there are none).
#include <string>

#include "platform/components/rtf/RtfDocument.h"

namespace rtf {

std::string write(const Document& document);

}  // namespace rtf
