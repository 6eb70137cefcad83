// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/components/richtext/QtLineBreaks.h"

#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextDocument>

namespace components {

// A paragraph no longer than the limit cannot hold a longer stretch and needs no boundary finder.
// Otherwise the gaps between successive line-break opportunities are measured.
bool hasStretchTooLongToWrapAtWords(const QString& paragraph) {
  if (paragraph.size() <= kLongestStretchWrappedAtWords) return false;
  QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, paragraph);
  qsizetype previous = 0;
  for (qsizetype at = breaks.toNextBoundary(); at >= 0; at = breaks.toNextBoundary()) {
    if (at - previous > kLongestStretchWrappedAtWords) return true;
    previous = at;
  }
  // The text after the last boundary counts as a stretch too.
  return paragraph.size() - previous > kLongestStretchWrappedAtWords;
}

bool hasStretchTooLongToWrapAtWords(const QTextDocument& document) {
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    // block.length() also counts the block's end, so it is a cheap bound before the block's text
    // is copied out.
    if (block.length() > kLongestStretchWrappedAtWords && hasStretchTooLongToWrapAtWords(block.text())) return true;
  }
  return false;
}

bool hasStretchTooLongToWrapAtWords(const rtf::Document& content) {
  for (const auto& paragraph : content.paragraphs) {
    QString text;
    for (const auto& run : paragraph.runs) text += QString::fromStdString(run.text);
    if (hasStretchTooLongToWrapAtWords(text)) return true;
  }
  return false;
}

}  // namespace components
