// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Moves content between a Qt text document and the RTF reader's and writer's document model.
#include <QColor>
#include <QTextCharFormat>

#include "platform/base/WinTypes.h"
#include "platform/components/dialogs/QtColor.h"
#include "platform/components/rtf/RtfDocument.h"

class QTextCursor;
class QTextDocument;

namespace components {

// A format with nothing unset: an empty font name or no colour keep the document's defaults.
QTextCharFormat qFormatOf(const rtf::CharFormat& format);
// The format as it shows, unset attributes taken from the document's default font.
rtf::CharFormat rtfFormatOf(const QTextCharFormat& format, const QTextDocument& document);

// Inserts the content at the cursor, the first paragraph joining the cursor's block.
void insertDocument(QTextCursor& cursor, const rtf::Document& content);
rtf::Document documentOf(const QTextDocument& document);

// Plain text in one format; CR LF, CR and LF each end a paragraph.
rtf::Document plainDocument(std::string_view text, const rtf::CharFormat& format);

// Plain text with CR LF between paragraphs, as the box's Text shows it.
std::string plainTextOf(const QTextDocument& document);
QString plainQStringOf(const QTextDocument& document);

}  // namespace components
