// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whether a document holds a stretch of text too long to wrap at word boundaries. Qt wraps such a
// stretch (a file of NUL bytes, of undecodable bytes, a pasted hash) by measuring the rest of the
// stretch again for every line it fills, so its layout takes time growing with the square of the
// stretch; wrapping anywhere lays it out in linear time.
#include <QString>

#include "platform/components/rtf/RtfDocument.h"

class QTextDocument;

namespace components {

// The longest stretch that is still wrapped at word boundaries, in characters.
inline constexpr qsizetype kLongestStretchWrappedAtWords = 1000;

// Whether some paragraph has a stretch without a place to break a line longer than the limit.
bool hasStretchTooLongToWrapAtWords(const QTextDocument& document);
bool hasStretchTooLongToWrapAtWords(const QString& paragraph);
bool hasStretchTooLongToWrapAtWords(const rtf::Document& content);

}  // namespace components
