/*
 * Connects the dictation document and text appearance to their menu commands and fills Form1's
 * hasDictPath and askSave parts, which replace its defaults. The document learns the media URL
 * through a callback. The callback reads Form1's current player on each call and gives an empty
 * string while no player is bound.
 */
#include "app/Form1Dictation.h"

namespace loopora {

Form1Dictation::Form1Dictation(Form1& form1)
    : form1_(form1),
      document_({form1.rtb(), form1.rtb2(), form1.Cd(), form1.messages(),
                 [&form1] {
                   const components::MediaPlayer* player = form1.player();
                   return player ? player->URL() : std::string();
                 }}),
      appearance_(form1.rtb(), form1.Cd()) {
  plugIntoForm1();
}

void Form1Dictation::plugIntoForm1() {
  // Generic handler type, so each distinct lambda is passed straight to the menu item's click
  // signal.
  const auto onClick = [this](const char* item, auto handler) {
    form1_.get<forms::MenuItem>(item).onClick.connect(handler);
  };
  onClick("mnuLoadTxt", [this] { document_.mnuLoadTxt_Click(); });
  onClick("mnuSave", [this] { document_.mnuSave_Click(); });
  onClick("mnuSaveAs", [this] { document_.mnuSaveAs_Click(); });
  onClick("mnuPrint", [this] { appearance_.mnuPrint_Click(); });
  onClick("mnuSetBackC", [this] { appearance_.mnuSetBackC_Click(); });
  onClick("mnuSetup", [this] { appearance_.mnuSetup_Click(); });

  Form1Parts& parts = form1_.parts();
  // Once set, Form1 asks the document instead of answering false.
  parts.hasDictPath = [this] { return document_.hasDictPath(); };
  // The exit asks in the plain form: whenever the text changed, media loaded or not.
  parts.askSave = [this] { return document_.AskSave(AskSaveForm::Plain); };
}

}  // namespace loopora
