#include "platform/components/richtext/QtPendingLoad.h"

#include <QTextCursor>
#include <QThread>

#include "platform/components/richtext/QtDocumentConversion.h"
#include "platform/components/rtf/PlainTextFile.h"
#include "platform/components/rtf/RtfReader.h"
#include "platform/components/rtf/SafeFile.h"

namespace components {

QtPendingLoad::QtPendingLoad(std::string path, const QtPendingLoad* source, DocumentSettings settings)
    : path_(std::move(path)), source_(source), settings_(std::move(settings)) {}

QtPendingLoad::~QtPendingLoad() = default;

std::unique_ptr<QtPendingLoad> QtPendingLoad::ofFile(std::string path, DocumentSettings settings) {
  return std::unique_ptr<QtPendingLoad>(new QtPendingLoad(std::move(path), nullptr, std::move(settings)));
}

std::unique_ptr<QtPendingLoad> QtPendingLoad::copyOf(const QtPendingLoad* source, DocumentSettings settings) {
  auto load = std::unique_ptr<QtPendingLoad>(new QtPendingLoad({}, source, std::move(settings)));
  if (!source) load->result_.error = std::make_error_code(std::errc::invalid_argument);
  return load;
}

void QtPendingLoad::read() {
  if (result_.error) return;
  auto document = source_ ? copySource() : readFile();
  if (!document) return;
  // Built without an undo history: a loaded text is where undoing starts.
  document->moveToThread(settings_.home);
  document_ = std::move(document);
}

std::unique_ptr<QTextDocument> QtPendingLoad::takeDocument() { return std::move(document_); }

std::unique_ptr<QTextDocument> QtPendingLoad::newDocument() const {
  auto document = std::make_unique<QTextDocument>();
  document->setUndoRedoEnabled(false);
  document->setDefaultFont(settings_.defaultFont);
  document->setDefaultTextOption(settings_.textOption);
  document->setDocumentMargin(settings_.margin);
  return document;
}

// One insertion for the whole text: CR LF, CR and LF each end a paragraph, and every paragraph and
// its mark take the one format.
void QtPendingLoad::insertPlain(QTextDocument& document, const std::string& text) const {
  const QTextCharFormat format = qFormatOf(settings_.plainFormat);
  QTextCursor cursor(&document);
  cursor.setBlockCharFormat(format);
  cursor.insertText(QString::fromStdString(text), format);
}

std::unique_ptr<QTextDocument> QtPendingLoad::readFile() {
  const auto bytes = safe_file::readAll(path_, result_.error);
  if (!bytes) return nullptr;
  auto document = newDocument();
  if (rtf::looksLikeRtf(*bytes)) {
    QTextCursor cursor(document.get());
    insertDocument(cursor, rtf::read(*bytes));
  } else {
    const auto decoded = text_encoding::decodePlainText(*bytes);
    result_.plainEncoding = decoded.encoding;
    result_.replacedBytes = decoded.replacedBytes;
    insertPlain(*document, decoded.text);
  }
  return document;
}

std::unique_ptr<QTextDocument> QtPendingLoad::copySource() {
  if (!source_->result_ || !source_->document_) {
    result_.error = source_->result_.error ? source_->result_.error : std::make_error_code(std::errc::invalid_argument);
    return nullptr;
  }
  auto document = newDocument();
  insertPlain(*document, plainTextOf(*source_->document_));
  return document;
}

}  // namespace components
