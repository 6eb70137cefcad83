// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reads Rich Text Format as word processors and rich-edit controls write it: fonts with their
// charsets, colours, bold, italic, underline, strikethrough, sizes, the separate font, size and
// weight of East Asian text (\dbch with \af, \afs, \ab, \ai), paragraphs with their spacing,
// tabs, \'hh bytes in the document's or the font's code page, \uN with its fallback. Pictures, objects, fields'
// instructions, headers and every ignorable destination are skipped. Any input yields a document:
// what cannot be understood is dropped, and groups nested deeper than the limit are skipped.
// Time and memory grow linearly with the input: formats share their font names, and names are
// capped in length.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "platform/components/rtf/RtfDocument.h"

namespace rtf {

struct ReadLimits {
  size_t maxGroupDepth = 128;
  size_t maxFonts = 1024;
  size_t maxColors = 1024;
  // Past this many paragraphs the reading stops (read with progress gives nothing then).
  size_t maxParagraphs = SIZE_MAX;
};

// Whether the bytes hold RTF: "{\rtf" at the start, after any blanks.
bool looksLikeRtf(std::string_view bytes);

Document read(std::string_view bytes, const ReadLimits& limits = {});

// Told now and then how many of the bytes have been read (the last call with all of them);
// returning false stops the reading.
using ReadProgress = std::function<bool(size_t bytesRead, size_t totalBytes)>;

// As above, reporting progress (the callback may be empty); nothing when the callback stopped it or
// the document holds more than limits.maxParagraphs paragraphs.
std::optional<Document> read(std::string_view bytes, const ReadProgress& progress, const ReadLimits& limits = {});

}  // namespace rtf
