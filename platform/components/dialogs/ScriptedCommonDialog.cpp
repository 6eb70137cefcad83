// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/components/dialogs/ScriptedCommonDialog.h"

#include <QPrinter>

namespace components {

// Queues an answer that writes the path into the dialog's file name and reports Ok. The dialog
// kind is ignored, so one answer serves an open dialog and a save dialog alike.
void ScriptedCommonDialog::answerFile(std::string path) {
  answers_.push_back([path = std::move(path)](ScriptedCommonDialog& dialog, DialogKind) {
    dialog.setFileName(path);
    return DialogAnswer::Ok;
  });
}

// The same as above, and it also sets the filter index exactly as given, with no range check.
void ScriptedCommonDialog::answerFile(std::string path, int filterIndex) {
  answers_.push_back([path = std::move(path), filterIndex](ScriptedCommonDialog& dialog, DialogKind) {
    dialog.setFileName(path);
    dialog.setFilterIndex(filterIndex);
    return DialogAnswer::Ok;
  });
}

// Copies every field of the choice, colour included, so the caller reads the whole choice back as
// it would from the real font dialog.
void ScriptedCommonDialog::answerFont(FontChoice font) {
  answers_.push_back([font = std::move(font)](ScriptedCommonDialog& dialog, DialogKind) {
    dialog.setFontName(font.name);
    dialog.setFontBold(font.bold);
    dialog.setFontItalic(font.italic);
    dialog.setFontSize(font.size);
    dialog.setFontStrikethru(font.strikethru);
    dialog.setFontUnderline(font.underline);
    dialog.setColor(font.color);
    return DialogAnswer::Ok;
  });
}

void ScriptedCommonDialog::answerColor(win::COLORREF color) {
  answers_.push_back([color](ScriptedCommonDialog& dialog, DialogKind) {
    dialog.setColor(color);
    return DialogAnswer::Ok;
  });
}

// The printer is built when the answer runs, not when it is queued, so each answer makes its own
// PDF target.
void ScriptedCommonDialog::answerPrinterToPdf(std::string pdfPath) {
  answers_.push_back([pdfPath = std::move(pdfPath)](ScriptedCommonDialog& dialog, DialogKind) {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(QString::fromStdString(pdfPath));
    // The dialog keeps the printer in printer_, replacing the one an earlier answer stored there,
    // and hands its handle on as the HDC.
    dialog.printer_ = PrinterContext(std::move(printer));
    dialog.setHDC(dialog.printer_.handle());
    return DialogAnswer::Ok;
  });
}

void ScriptedCommonDialog::answerCancel() {
  answers_.push_back([](ScriptedCommonDialog&, DialogKind) { return DialogAnswer::Cancel; });
}

// Copies the properties as the caller left them, before any answer writes to them.
ScriptedCommonDialog::Shown ScriptedCommonDialog::snapshot(DialogKind kind) const {
  return Shown{kind, filter(), fileName(), filterIndex(), flags(),
               FontChoice{fontName(), fontBold(), fontItalic(), fontSize(), fontStrikethru(), fontUnderline(),
                          color()}};
}

// The snapshot comes first, so shown() records what the caller set rather than what the answer
// wrote. A run with the queue empty is still recorded.
DialogAnswer ScriptedCommonDialog::run(DialogKind kind) {
  shown_.push_back(snapshot(kind));
  if (answers_.empty()) return DialogAnswer::Cancel;
  // The answer is moved out and popped before it is called, so answersLeft() is already one lower
  // while it runs.
  auto answer = std::move(answers_.front());
  answers_.pop_front();
  return answer(*this, kind);
}

}  // namespace components
