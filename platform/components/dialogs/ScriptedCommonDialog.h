// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A common dialog for tests: each show call takes the next scripted answer and records what the
// dialog was shown with. A show call with no answer left is answered Cancel.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/components/dialogs/CommonDialog.h"
#include "platform/components/dialogs/PrinterContext.h"

namespace components {

struct FontChoice {
  std::string name;
  bool bold = false;
  bool italic = false;
  double size = 10;
  bool strikethru = false;
  bool underline = false;
  win::COLORREF color = 0;
};

class ScriptedCommonDialog : public CommonDialog {
 public:
  // The properties as they stood when a dialog was shown.
  struct Shown {
    DialogKind kind;
    std::string filter;
    std::string fileName;
    int filterIndex = 1;
    long flags = 0;
    FontChoice font;
  };

  void answerFile(std::string path);         // Ok in an open or save dialog, with this path
  void answerFile(std::string path, int filterIndex);  // the same, with this entry of the filter chosen
  void answerFont(FontChoice font);          // Ok in the font dialog
  void answerColor(win::COLORREF color);     // Ok in the colour dialog
  void answerPrinterToPdf(std::string pdfPath);  // Ok in the printer dialog, printing into a PDF
  void answerCancel();

  void setSystemHasPrinter(bool has) { systemHasPrinter_ = has; }
  bool systemHasPrinter() const override { return systemHasPrinter_; }

  const std::vector<Shown>& shown() const { return shown_; }
  size_t answersLeft() const { return answers_.size(); }

 protected:
  DialogAnswer run(DialogKind kind) override;

 private:
  using Answer = std::function<DialogAnswer(ScriptedCommonDialog&, DialogKind)>;
  Shown snapshot(DialogKind kind) const;

  std::deque<Answer> answers_;
  std::vector<Shown> shown_;
  PrinterContext printer_;
  bool systemHasPrinter_ = true;
};

}  // namespace components
