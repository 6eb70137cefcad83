// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/Form1EngineView.h"

#include "app/ui/dictation/DictationDocument.h"
#include "app/ui/forms/Form1.h"
#include "platform/forms/Controls.h"
#include "platform/forms/ListControls.h"
#include "platform/forms/MenuItem.h"

namespace loopora {

bool Form1EngineView::pauseBeforeRepeat() {
  return plan_.pausesBeforeRepeat(form_.get<forms::MenuItem>("mnuPause2").checked());
}

int Form1EngineView::pauseTicksBeforeRepeat() { return plan_.pauseTicks(form_.practice()); }

// The save command is offered whenever it has something to do, not only once the text has a file:
// the first Ctrl+S of a new text saves it too.
bool Form1EngineView::hasDictPath() { return dictation_.saveEnabled(); }

bool Form1EngineView::dictationEmpty() { return form_.rtb().textEmpty(); }

void Form1EngineView::setMenuEnabled(EngineMenu item, bool enabled) {
  const char* name = item == EngineMenu::Save ? "mnuSave" : item == EngineMenu::SaveAs ? "mnuSaveAs" : "mnuOneKey";
  form_.get<forms::MenuItem>(name).setEnabled(enabled);
}

int Form1EngineView::barWidth() { return form_.get<forms::Image>("p1").width(); }

void Form1EngineView::setMarkerLeft(int twips) { form_.get<forms::Image>("pP").setLeft(twips); }

void Form1EngineView::setMarkerWidth(int twips) { form_.get<forms::Image>("pP").setWidth(twips); }

void Form1EngineView::setRegionText(const std::string& text) { form_.get<forms::Label>("lblSE").setCaption(text); }

void Form1EngineView::setPositionText(const std::string& text) { form_.get<forms::Label>("cmd1").setCaption(text); }

void Form1EngineView::setLengthText(const std::string& text) { form_.get<forms::Label>("cmd2").setCaption(text); }

int Form1EngineView::playListCount() { return form_.get<forms::ComboBox>("Combo1").listCount(); }

bool Form1EngineView::playListInTurn() { return form_.get<forms::OptionButton>("O2").value(); }

void Form1EngineView::advancePlayList() {
  auto& list = form_.get<forms::ComboBox>("Combo1");
  const int count = list.listCount();
  if (count == 0) return;
  list.setListIndex((list.listIndex() + 1) % count);
  // The play list's selection handler loads the newly selected item.
  list.onClick.raise();
}

}  // namespace loopora
