// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/dictation/TextAppearance.h"

namespace loopora {

void TextAppearance::mnuSetup_Click() {
  Cd_.setCancelError(true);
  Cd_.setFlags(kFontDialogFlags);
  // The dialog starts from the formatting of the first character, read by selecting it; an empty
  // box leaves the dialog's values as they were.
  if (!rtb_.text().empty()) {
    rtb_.setSelStart(0);
    rtb_.setSelLength(1);
    Cd_.setFontName(rtb_.selFontName());
    Cd_.setFontBold(rtb_.selBold());
    Cd_.setFontItalic(rtb_.selItalic());
    Cd_.setFontSize(rtb_.selFontSize());
    Cd_.setFontStrikethru(rtb_.selStrikethru());
    Cd_.setFontUnderline(rtb_.selUnderline());
    Cd_.setColor(rtb_.selColor());
  }
  // Cancelling changes nothing.
  if (!Cd_.showFont()) return;
  rtb_.setFontName(Cd_.fontName());
  rtb_.setFontBold(Cd_.fontBold());
  rtb_.setFontItalic(Cd_.fontItalic());
  rtb_.setFontSize(Cd_.fontSize());
  rtb_.setFontStrikethrough(Cd_.fontStrikethru());
  rtb_.setFontUnderline(Cd_.fontUnderline());
  // The text's length in bytes is at least its length in characters; the box stops at the end.
  rtb_.setSelLength(static_cast<int>(rtb_.text().size()));
  // The colour applies only to the selection, so it is set while the whole text is selected, and
  // the selection is then cleared.
  rtb_.setSelColor(Cd_.color());
  rtb_.setSelLength(0);
}

void TextAppearance::mnuSetBackC_Click() {
  Cd_.setCancelError(true);
  Cd_.setFlags(kColorDialogFlags);
  if (!Cd_.showColor()) return;
  rtb_.setBackColor(Cd_.color());
}

void TextAppearance::mnuPrint_Click() {
  // Without a printer, nothing happens.
  if (!Cd_.systemHasPrinter()) return;
  Cd_.setCancelError(true);
  // With text selected, the dialog opens on the selection option, so selPrint prints the selection
  // or the whole text as chosen.
  Cd_.setFlags(kPrinterDialogFlags | (rtb_.selLength() > 0 ? kPrinterSelectionFlag : 0));
  if (!Cd_.showPrinter()) return;
  rtb_.selPrint(Cd_.hDC());
}

}  // namespace loopora
