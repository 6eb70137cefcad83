// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/components/richtext/QtDocumentConversion.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <QFont>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>

namespace components {
namespace {

constexpr QChar kLineSeparator(0x2028);
constexpr QChar kObjectReplacement(0xFFFC);

// Text as the box keeps it: no embedded objects, and line separators (from pasted text) as
// paragraph breaks.
QStringList paragraphsOfFragment(QString text) {
  text.remove(kObjectReplacement);
  return text.split(kLineSeparator);
}

void addRun(rtf::Paragraph& paragraph, const std::string& text, const rtf::CharFormat& format) {
  if (text.empty()) return;
  if (!paragraph.runs.empty() && paragraph.runs.back().format == format) {
    paragraph.runs.back().text += text;
  } else {
    paragraph.runs.push_back(rtf::Run{text, format});
  }
}

// Paragraph spacing is kept in twips in files and in pixels (15 twips each) in the document.
constexpr double kTwipsPerPixel = 15;

QTextBlockFormat blockFormatOf(const rtf::Paragraph& paragraph) {
  QTextBlockFormat format;
  format.setTopMargin(paragraph.spaceBeforeTwips / kTwipsPerPixel);
  format.setBottomMargin(paragraph.spaceAfterTwips / kTwipsPerPixel);
  return format;
}

// The Qt format of the format asked for last: a long file repeats a few formats over and over, and
// making a Qt format (its font families above all) costs more than inserting a short run.
class LastFormat {
 public:
  const QTextCharFormat& of(const rtf::CharFormat& format) {
    if (!last_ || !(*last_ == format)) {
      last_ = format;
      qFormat_ = qFormatOf(format);
    }
    return qFormat_;
  }

 private:
  std::optional<rtf::CharFormat> last_;
  QTextCharFormat qFormat_;
};

// Whether the paragraph can go in as a line end and its text: one format for its mark and every
// run, and the spacing of the paragraph before, whose block format a new line's block takes.
bool looksLikeThePrevious(const rtf::Paragraph& paragraph, const rtf::Paragraph& previous) {
  if (paragraph.spaceBeforeTwips != previous.spaceBeforeTwips || paragraph.spaceAfterTwips != previous.spaceAfterTwips)
    return false;
  return std::all_of(paragraph.runs.begin(), paragraph.runs.end(),
                     [&](const rtf::Run& run) { return run.format == paragraph.markFormat; });
}

}  // namespace

QTextCharFormat qFormatOf(const rtf::CharFormat& format) {
  QTextCharFormat q;
  if (!format.fontName.empty()) q.setFontFamilies({QString::fromStdString(format.fontName)});
  q.setFontPointSize(format.sizePoints);
  q.setFontWeight(format.bold ? QFont::Bold : QFont::Normal);
  q.setFontItalic(format.italic);
  q.setFontUnderline(format.underline);
  q.setFontStrikeOut(format.strike);
  if (format.color) q.setForeground(qColorOf(*format.color));
  return q;
}

rtf::CharFormat rtfFormatOf(const QTextCharFormat& format, const QTextDocument& document) {
  const QFont defaults = document.defaultFont();
  rtf::CharFormat out;
  const QStringList families = format.fontFamilies().toStringList();
  out.fontName = (families.isEmpty() ? defaults.family() : families.first()).toStdString();
  out.sizePoints = format.hasProperty(QTextFormat::FontPointSize) ? format.fontPointSize() : defaults.pointSizeF();
  out.bold = format.hasProperty(QTextFormat::FontWeight) ? format.fontWeight() > QFont::Medium : defaults.bold();
  out.italic = format.hasProperty(QTextFormat::FontItalic) ? format.fontItalic() : defaults.italic();
  out.underline = format.hasProperty(QTextFormat::FontUnderline) || format.hasProperty(QTextFormat::TextUnderlineStyle)
                      ? format.fontUnderline()
                      : defaults.underline();
  out.strike = format.hasProperty(QTextFormat::FontStrikeOut) ? format.fontStrikeOut() : defaults.strikeOut();
  if (format.foreground().style() != Qt::NoBrush) out.color = colorRefOf(format.foreground().color());
  return out;
}

void insertDocument(QTextCursor& cursor, const rtf::Document& content) {
  // One edit for the whole content: outside an edit block every insertion lays out its whole
  // paragraph again to place the cursor, which makes a paragraph of many runs quadratic.
  cursor.beginEditBlock();
  LastFormat markFormats, runFormats;
  // Paragraphs in a row that look alike wait here, each behind a line end, and go in as one text:
  // Qt makes their blocks three times as fast that way as one paragraph at a time.
  QString alike;
  const rtf::CharFormat* alikeFormat = nullptr;
  const auto insertAlike = [&] {
    if (!alikeFormat) return;
    cursor.insertText(alike, markFormats.of(*alikeFormat));
    alike.clear();
    alikeFormat = nullptr;
  };
  const rtf::Paragraph* previous = nullptr;
  for (const auto& paragraph : content.paragraphs) {
    if (previous && looksLikeThePrevious(paragraph, *previous) &&
        (!alikeFormat || *alikeFormat == paragraph.markFormat)) {
      alikeFormat = &paragraph.markFormat;
      alike += QChar(u'\n');
      for (const auto& run : paragraph.runs) alike += QString::fromStdString(run.text);
      previous = &paragraph;
      continue;
    }
    insertAlike();
    const QTextCharFormat& markFormat = markFormats.of(paragraph.markFormat);
    if (!previous) {
      cursor.setBlockCharFormat(markFormat);
      cursor.mergeBlockFormat(blockFormatOf(paragraph));
    } else {
      QTextBlockFormat blockFormat = cursor.blockFormat();
      blockFormat.merge(blockFormatOf(paragraph));
      cursor.insertBlock(blockFormat, markFormat);
    }
    for (const auto& run : paragraph.runs) cursor.insertText(QString::fromStdString(run.text), runFormats.of(run.format));
    previous = &paragraph;
  }
  insertAlike();
  cursor.endEditBlock();
}

rtf::Document documentOf(const QTextDocument& document) {
  rtf::Document out;
  out.paragraphs.clear();
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    rtf::Paragraph paragraph;
    paragraph.markFormat = rtfFormatOf(block.charFormat(), document);
    paragraph.spaceBeforeTwips = int(std::lround(block.blockFormat().topMargin() * kTwipsPerPixel));
    paragraph.spaceAfterTwips = int(std::lround(block.blockFormat().bottomMargin() * kTwipsPerPixel));
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      const rtf::CharFormat format = rtfFormatOf(fragment.charFormat(), document);
      const QStringList pieces = paragraphsOfFragment(fragment.text());
      for (qsizetype i = 0; i < pieces.size(); ++i) {
        if (i > 0) {
          out.paragraphs.push_back(std::move(paragraph));
          paragraph = rtf::Paragraph{{}, format, paragraph.spaceBeforeTwips, paragraph.spaceAfterTwips};
        }
        addRun(paragraph, pieces[i].toStdString(), format);
      }
    }
    out.paragraphs.push_back(std::move(paragraph));
  }
  if (out.paragraphs.empty()) out.paragraphs.emplace_back();
  return out;
}

rtf::Document plainDocument(std::string_view text, const rtf::CharFormat& format) {
  rtf::Document content;
  content.paragraphs.clear();
  while (true) {
    const auto lineEnd = text.find_first_of("\r\n");
    rtf::Paragraph paragraph{{}, format};
    addRun(paragraph, std::string(text.substr(0, lineEnd)), format);
    content.paragraphs.push_back(std::move(paragraph));
    if (lineEnd == std::string_view::npos) return content;
    const bool crlf = text[lineEnd] == '\r' && lineEnd + 1 < text.size() && text[lineEnd + 1] == '\n';
    text.remove_prefix(lineEnd + (crlf ? 2 : 1));
  }
}

QString plainQStringOf(const QTextDocument& document) {
  QString text;
  text.reserve(document.characterCount() + document.blockCount());
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    if (block != document.begin()) text += QStringLiteral("\r\n");
    const QString blockText = block.text();
    // Most paragraphs hold neither: no need to take them apart.
    if (blockText.contains(kLineSeparator) || blockText.contains(kObjectReplacement)) {
      text += paragraphsOfFragment(blockText).join(QStringLiteral("\r\n"));
    } else {
      text += blockText;
    }
  }
  return text;
}

std::string plainTextOf(const QTextDocument& document) { return plainQStringOf(document).toStdString(); }

}  // namespace components
