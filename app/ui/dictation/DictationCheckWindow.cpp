// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/dictation/DictationCheckWindow.h"

#include <QKeySequence>
#include <QShortcut>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <QWidget>

namespace loopora {
namespace {

using dictationcheck::Mark;

// Replaces the four characters HTML gives meaning to with entities, so a learner who typed "a<b"
// sees "a&lt;b" shown as "a<b", not as markup; it works byte by byte, and UTF-8 sequences pass
// unchanged since none of their bytes is one of these four.
std::string escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '&':
        out += "&amp;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// Each enumerator returns its own line; the empty string is reached only for a value outside the
// enum.
const char* originText(TranscriptOrigin origin) {
  switch (origin) {
    case TranscriptOrigin::RegionLines:
      return "对照: 复读区域的字幕";
    case TranscriptOrigin::TranscriptFile:
      return "对照: 听力文本文件";
    case TranscriptOrigin::AllLines:
      return "对照: 全部字幕";
  }
  return "";
}

}  // namespace

// The first paragraph holds the score and the four counts, each count in the colour its mark uses
// below, then the origin line, then one paragraph with the pieces in the order of the result.
std::string checkReportHtml(const dictationcheck::Result& result, TranscriptOrigin origin) {
  std::string html = "<p><b>得分: " + std::to_string(result.score()) + "</b> &nbsp; 正确 " +
                     std::to_string(result.correct) + " &nbsp; <span style=\"color:#1a5fb4\">漏写 " +
                     std::to_string(result.missed) + "</span> &nbsp; <span style=\"color:#c01c28\">写错 " +
                     std::to_string(result.wrong) + "</span> &nbsp; <span style=\"color:#c64600\">多写 " +
                     std::to_string(result.extra) + "</span></p><p style=\"color:#5e5c64\">" + originText(origin) +
                     "</p><p>";
  for (const auto& piece : result.pieces) {
    switch (piece.mark) {
      case Mark::Correct:
        html += escaped(piece.written);
        break;
      case Mark::Missed:
        // Nothing was written here, so only the expected word shows, underlined and in brackets.
        html += "<u style=\"color:#1a5fb4\">[" + escaped(piece.expected) + "]</u>";
        break;
      case Mark::Wrong:
        // A wrong word is struck through and followed by the expected one; written "hte" for "the"
        // gives a struck "hte" then "(the)".
        html += "<s style=\"color:#c01c28\">" + escaped(piece.written) + "</s><span style=\"color:#26a269\">(" +
                escaped(piece.expected) + ")</span>";
        break;
      case Mark::Extra:
        html += "<s style=\"color:#c64600\">" + escaped(piece.written) + "</s>";
        break;
    }
    // Every piece, whatever its mark, is followed by a space, so the last one leaves a trailing
    // space before the closing tag.
    html += ' ';
  }
  return html + "</p>";
}

DictationCheckWindow::DictationCheckWindow() = default;
DictationCheckWindow::~DictationCheckWindow() = default;

void DictationCheckWindow::show(const std::string& html) {
  // The window, layout, browser and shortcut are made on the first call only; later calls just
  // replace the HTML, and Esc only closes the window, so it is reused.
  if (!window_) {
    // Without a parent and with Qt::Window it is a top-level window; window_ owns it, and the
    // layout, browser and shortcut are its children, deleted with it.
    window_ = std::make_unique<QWidget>(nullptr, Qt::Window);
    window_->setWindowTitle(QString::fromUtf8("听写检查 - Loopora"));
    window_->resize(520, 360);
    auto* layout = new QVBoxLayout(window_.get());
    browser_ = new QTextBrowser(window_.get());
    layout->addWidget(browser_);
    // Read and put away: Esc closes it, as it closes every other window of the program.
    auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), window_.get());
    // Esc acts only while this window is active, never in the main window.
    close->setContext(Qt::WindowShortcut);
    QObject::connect(close, &QShortcut::activated, window_.get(), &QWidget::close);
  }
  browser_->setHtml(QString::fromStdString(html));
  window_->show();
  // Brings an already open window to the front and gives it the keyboard.
  window_->raise();
  window_->activateWindow();
}

// False before the first show, while window_ is still null.
bool DictationCheckWindow::visible() const { return window_ && window_->isVisible(); }

std::string DictationCheckWindow::shownText() const {
  // Empty before the first show, while browser_ is still null.
  return browser_ ? browser_->toPlainText().toStdString() : std::string();
}

}  // namespace loopora
