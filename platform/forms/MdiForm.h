// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An MDI form: a window whose client area holds other forms, its documents (forms whose MDI parent
// it is). One document at a time is active; while it is, its menus replace the MDI form's own in the
// bar, and the MDI form's bar comes back when no document with menus is active. Its menu commands
// and their shortcut keys then belong to that document. Unloading the MDI form unloads its documents
// first; any of them may cancel.
#include "platform/forms/Form.h"

#include <vector>

namespace forms {

class MdiForm : public Form {
 public:
  using Form::Form;
  ~MdiForm() override;

  bool isMdiForm() const override { return true; }
  // Documents in the order they were given this form as their MDI parent.
  const std::vector<Form*>& documents() const { return documents_; }
  // The active document; null when none is (or the form is not loaded).
  Form* activeDocument() const;
  // Makes a loaded, visible document the active one.
  void activate(Form& document);
  // The window that holds the documents' windows (0 until loaded).
  win::HWND clientHwnd() const;

  MenuItem* shortcutCommand(const Shortcut& key) const override;

  // Kept by Form::setMdiParent.
  void adoptDocument(Form& document);
  void forgetDocument(Form& document);

 protected:
  bool unloadDependents(UnloadMode mode) override;

 private:
  std::vector<Form*> documents_;
};

}  // namespace forms
