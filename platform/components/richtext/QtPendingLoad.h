#pragma once
// A file (or another load's plain text) laid into a Qt text document of its own, away from any
// box: on a worker thread, the interface goes on meanwhile. The finished document belongs to the
// thread that began the load, where a box takes it in place of its own.
#include <QFont>
#include <QTextDocument>
#include <QTextOption>
#include <memory>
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

class QtPendingLoad final : public PendingLoad {
 public:
  static std::unique_ptr<QtPendingLoad> ofFile(std::string path, DocumentSettings settings);
  // Nothing to copy from (a load of another kind of box) gives a load that fails.
  static std::unique_ptr<QtPendingLoad> copyOf(const QtPendingLoad* source, DocumentSettings settings);
  ~QtPendingLoad() override;

  void read() override;
  const FileLoad& result() const override { return result_; }
  // The laid-out document, once read without error; nothing after it was taken.
  std::unique_ptr<QTextDocument> takeDocument();

 private:
  QtPendingLoad(std::string path, const QtPendingLoad* source, DocumentSettings settings);
  std::unique_ptr<QTextDocument> newDocument() const;
  void insertPlain(QTextDocument& document, const std::string& text) const;
  // The file's content in a new document; nothing (and the reason in result_) when it cannot be read.
  std::unique_ptr<QTextDocument> readFile();
  std::unique_ptr<QTextDocument> copySource();

  std::string path_;
  const QtPendingLoad* source_ = nullptr;
  DocumentSettings settings_;
  FileLoad result_;
  std::unique_ptr<QTextDocument> document_;
};

}  // namespace components
