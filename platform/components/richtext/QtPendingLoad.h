// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A file laid into a Qt text document of its own, away from any box: on a worker thread, the
// interface goes on meanwhile. Files past the limits of TextDocumentLimits.h are refused. The finished document belongs to the thread that began the load,
// where a box takes it in place of its own. A copy of another load's plain text stays text: the
// box that takes it in builds the document only when asked for more than its text.
#include <QFont>
#include <QString>
#include <QTextDocument>
#include <QTextOption>
#include <memory>
#include <optional>
#include <string>

#include "platform/components/richtext/RichTextBox.h"
#include "platform/components/rtf/RtfDocument.h"

class QThread;

namespace components {

// What a box's content depends on, taken from the box when the load begins.
struct DocumentSettings {
  QFont defaultFont;
  QTextOption textOption;
  qreal margin = 4;
  rtf::CharFormat plainFormat;  // plain text takes the format of the box's first character
  QThread* home = nullptr;      // the box's thread
};

// A document for `text` in the one format of `settings`: CR LF, CR and LF each end a paragraph.
// Made without an undo history, on the calling thread.
std::unique_ptr<QTextDocument> plainTextDocument(const QString& text, const DocumentSettings& settings);

class QtPendingLoad final : public PendingLoad {
 public:
  static std::unique_ptr<QtPendingLoad> ofFile(std::string path, DocumentSettings settings);
  // Nothing to copy from (a load of another kind of box) gives a load that fails.
  static std::unique_ptr<QtPendingLoad> copyOf(const QtPendingLoad* source, DocumentSettings settings);
  ~QtPendingLoad() override;

  void read() override;
  const FileLoad& result() const override { return result_; }
  // The laid-out document of a file read without error; nothing for a copy or after it was taken.
  std::unique_ptr<QTextDocument> takeDocument();
  // A copy's plain text (paragraphs separated by CR LF), once read without error.
  std::optional<QString> takeCopiedText();
  // Whether the document read has a stretch too long to wrap at word boundaries (QtLineBreaks.h).
  bool wrapsAnywhere() const { return wrapsAnywhere_; }
  const DocumentSettings& settings() const { return settings_; }

 private:
  QtPendingLoad(std::string path, const QtPendingLoad* source, DocumentSettings settings);
  // The file's content in a new document; nothing (and the reason in result_) when it cannot be read.
  std::unique_ptr<QTextDocument> readFile();
  void copySource();

  std::string path_;
  const QtPendingLoad* source_ = nullptr;
  DocumentSettings settings_;
  FileLoad result_;
  std::unique_ptr<QTextDocument> document_;
  std::optional<QString> copiedText_;
  bool wrapsAnywhere_ = false;
};

}  // namespace components
