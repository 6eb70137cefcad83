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

 private:
  void Form_Load();
  void fitText();
  void Command1_Click() { unload(); }
};

}  // namespace loopora
