// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the dictation area looks and its printout: "设置字体...(&U)" gives the whole text one font
// and colour, "设置听写区背景色...(&B)" the area's background, "打印当前文本(&P)" prints the
// selection or the whole text. None of them counts as a change of the dictation document.
#include "platform/components/dialogs/CommonDialog.h"
#include "platform/components/richtext/RichTextBox.h"

namespace loopora {

// The flags each dialog is shown with.
inline constexpr long kFontDialogFlags = 0x40303;     // screen and printer fonts, TrueType only, effects, Apply
inline constexpr long kColorDialogFlags = 0x2;        // full form
inline constexpr long kPrinterDialogFlags = 0x108;    // return a printer context, no page numbers
inline constexpr long kPrinterSelectionFlag = 0x1;    // open on the selection option

class TextAppearance {
 public:
  TextAppearance(components::RichTextBox& rtb, components::CommonDialog& Cd) : rtb_(rtb), Cd_(Cd) {}

  void mnuSetup_Click();
  void mnuSetBackC_Click();
  void mnuPrint_Click();

 private:
  components::RichTextBox& rtb_;
  components::CommonDialog& Cd_;
};

}  // namespace loopora
