#pragma once
// Writes a document as RTF that word processors and rich-edit controls read back: a font table
// (names in their Chinese charset's bytes where they have such a form), a colour table, one group
// per run with its whole format, and every non-ASCII character as \uN with "?" as fallback.
#include <string>

#include "platform/components/rtf/RtfDocument.h"

namespace rtf {

std::string write(const Document& document);

}  // namespace rtf
