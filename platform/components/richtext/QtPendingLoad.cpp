// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/components/richtext/QtPendingLoad.h"

#include <QTextCursor>
#include <algorithm>
#include <QThread>

#include "platform/components/richtext/QtDocumentConversion.h"
#include "platform/components/richtext/QtLineBreaks.h"
#include "platform/components/rtf/RtfReader.h"
#include "platform/components/textfile/PlainTextFile.h"
#include "platform/components/textfile/SafeFile.h"
#include "platform/components/textfile/TextDocumentLimits.h"

namespace components {
namespace {

std::unique_ptr<QTextDocument> emptyDocument(const DocumentSettings& settings) {
  auto document = std::make_unique<QTextDocument>();
  // Built without an undo history: a loaded text is where undoing starts.
  document->setUndoRedoEnabled(false);
  document->setDefaultFont(settings.defaultFont);
  document->setDefaultTextOption(settings.textOption);
  document->setDocumentMargin(settings.margin);
  return document;
}

// Paragraphs of plain text: CR LF, CR and LF each end one.
size_t paragraphCount(std::string_view text) {
  // Line ends plus one. A CR right before an LF is skipped, so the pair counts once: "a\r\nb\rc"
  // gives 3, and empty text gives 1.
  size_t count = 1;
  for (size_t at = 0; at < text.size(); ++at) {
    if (text[at] == '\n' || (text[at] == '\r' && (at + 1 == text.size() || text[at + 1] != '\n'))) ++count;
  }
  return count;
}

}  // namespace

// One insertion for the whole text: every paragraph and its mark take the one format.
std::unique_ptr<QTextDocument> plainTextDocument(const QString& text, const DocumentSettings& settings) {
  // The block's char format is set first because insertText formats only what it inserts, not the
  // first block's mark.
  auto document = emptyDocument(settings);
  const QTextCharFormat format = qFormatOf(settings.plainFormat);
  QTextCursor cursor(document.get());
  cursor.setBlockCharFormat(format);
  cursor.insertText(text, format);
  return document;
}

// The source is not owned; copySource reads its result and document, so it must still exist when
// read() runs.
QtPendingLoad::QtPendingLoad(std::string path, const QtPendingLoad* source, DocumentSettings settings)
    : path_(std::move(path)), source_(source), settings_(std::move(settings)) {}

QtPendingLoad::~QtPendingLoad() = default;

std::unique_ptr<QtPendingLoad> QtPendingLoad::ofFile(std::string path, DocumentSettings settings) {
  return std::unique_ptr<QtPendingLoad>(new QtPendingLoad(std::move(path), nullptr, std::move(settings)));
}

std::unique_ptr<QtPendingLoad> QtPendingLoad::copyOf(const QtPendingLoad* source, DocumentSettings settings) {
  auto load = std::unique_ptr<QtPendingLoad>(new QtPendingLoad({}, source, std::move(settings)));
  // A copy of nothing fails at once, and read() then does no work.
  if (!source) load->result_.error = std::make_error_code(std::errc::invalid_argument);
  return load;
}

void QtPendingLoad::read() {
  // A load that has already failed, such as a copy without a source, does nothing.
  if (result_.error) return;
  if (source_) {
    copySource();
    return;
  }
  auto document = readFile();
  if (!document) return;
  // The scan runs here, with the reading, before the document moves to settings_.home, the thread
  // it will be used on.
  wrapsAnywhere_ = hasStretchTooLongToWrapAtWords(*document);
  document->moveToThread(settings_.home);
  document_ = std::move(document);
}

// Each result can be taken once; afterwards the load holds nothing.
std::unique_ptr<QTextDocument> QtPendingLoad::takeDocument() { return std::move(document_); }

std::optional<QString> QtPendingLoad::takeCopiedText() { return std::exchange(copiedText_, std::nullopt); }

std::unique_ptr<QTextDocument> QtPendingLoad::readFile() {
  // Without bytes the failure is whatever readAll left in result_.error.
  const auto bytes = safe_file::readAll(path_, result_.error, text_limits::kLargestTextDocumentBytes);
  if (!bytes) return nullptr;
  // Every limit that is passed reports file_too_large and yields no document.
  const auto tooManyParagraphs = [this] {  // or format runs in one
    result_.error = std::make_error_code(std::errc::file_too_large);
    return nullptr;
  };
  if (rtf::looksLikeRtf(*bytes)) {
    rtf::ReadLimits limits;
    limits.maxParagraphs = text_limits::kMostTextDocumentParagraphs;
    // The reader enforces the paragraph limit, and any empty result from it is reported as too
    // large.
    const auto content = rtf::read(*bytes, rtf::ReadProgress(), limits);
    if (!content) return tooManyParagraphs();
    // Runs per paragraph are checked here, before any Qt document is built.
    const bool tooManyRuns = std::any_of(content->paragraphs.begin(), content->paragraphs.end(), [](const auto& p) {
      return p.runs.size() > text_limits::kMostFormatRunsInAParagraph;
    });
    if (tooManyRuns) return tooManyParagraphs();
    auto document = emptyDocument(settings_);
    QTextCursor cursor(document.get());
    insertDocument(cursor, *content);
    return document;
  }
  const auto decoded = text_encoding::decodePlainText(*bytes);
  // The plain path counts paragraphs itself. The encoding and the count of replaced bytes are
  // recorded only for plain text.
  if (paragraphCount(decoded.text) > text_limits::kMostTextDocumentParagraphs) return tooManyParagraphs();
  result_.plainEncoding = decoded.encoding;
  result_.replacedBytes = decoded.replacedBytes;
  return plainTextDocument(QString::fromStdString(decoded.text), settings_);
}

void QtPendingLoad::copySource() {
  // A source whose result tests false, or whose document is gone (taken or never made), passes on
  // its error, or invalid_argument when it has none.
  if (!source_->result_ || !source_->document_) {
    result_.error = source_->result_.error ? source_->result_.error : std::make_error_code(std::errc::invalid_argument);
    return;
  }
  // Only the plain text is copied, with CR LF between paragraphs; a copy builds no document of its
  // own.
  copiedText_ = plainQStringOf(*source_->document_);
}

}  // namespace components
