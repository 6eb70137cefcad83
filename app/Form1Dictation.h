#pragma once
// The dictation side of the main window: the document (load, save, save as, the save-changes
// prompt) and its appearance and printing, connected to their menu commands and plugged into
// Form1's start-up and exit. Create it before Form1 is loaded, and before the media commands
// that load dictation files through document().
#include "app/DictationDocument.h"
#include "app/Form1.h"
#include "app/TextAppearance.h"

namespace loopora {

class Form1Dictation {
 public:
  explicit Form1Dictation(Form1& form1);
  Form1Dictation(const Form1Dictation&) = delete;
  Form1Dictation& operator=(const Form1Dictation&) = delete;

  DictationDocument& document() { return document_; }
  TextAppearance& appearance() { return appearance_; }

 private:
  void plugIntoForm1();

  Form1& form1_;
  DictationDocument document_;
  TextAppearance appearance_;
};

}  // namespace loopora
