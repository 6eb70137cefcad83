// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The About window: shown without blocking the main window; its button closes it, and so do Enter
// and Esc (the button is the window's Default and Cancel button).
#include <memory>

#include "platform/forms/Form.h"

namespace loopora {

class Form2 : public forms::Form {
 public:
  explicit Form2(std::shared_ptr<const forms::FormDesign> design);

  // Shows the window without blocking the main one, in front and with the keyboard, so that Enter
  // and Esc close it at once.
  void showActive();

 private:
  void Form_Load();
  void fitText();
  void Command1_Click() { unload(); }
};

}  // namespace loopora
