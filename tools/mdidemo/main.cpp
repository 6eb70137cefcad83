// SPDX-License-Identifier: GPL-3.0-or-later
// mdidemo: an MDI form on the real screen. The MDI form and "Document A" each carry a Velomenu (the
// control is created through the user-control hosting, class "Orvane.Velomenu"); "Document B" has
// none, so the MDI form's control draws its menus. While a document with menus is active, its menus
// replace the MDI form's in the bar; the MDI form's come back when "Document B"'s are gone too (close
// both documents). Chosen commands are shown in the MDI form's caption.
#include "menuctl/Registration.h"
#include "platform/display/forms/qt/QtDisplay.h"
#include "platform/forms/Controls.h"
#include "platform/forms/MdiForm.h"
#include "platform/forms/MenuItem.h"
#include "platform/forms/UserControl.h"

#include <QApplication>

#include <string>

namespace {

using forms::MenuItem;

void addVelomenu(forms::Form& form) {
  auto& host = form.add<forms::UserControlHost>("Velomenu1");
  host.setClassName(orvane::kVelomenuProgId);
  host.move({0, 0, 480, 480});
}

MenuItem& addMenu(forms::Form& form, const std::string& name, const std::string& caption, MenuItem* parent = nullptr) {
  MenuItem& item = form.add<MenuItem>(name, std::nullopt, parent);
  item.setCaption(caption);
  return item;
}

void addNote(forms::Form& form, const std::string& text) {
  auto& label = form.add<forms::Label>("lblNote");
  label.setCaption(text);
  label.move({240, 240, 4800, 600});
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  orvane::registerControls();
  forms::qt::QtDisplay display;
  forms::DisplayScope scope(display);

  forms::MdiForm frame("MDIForm1");
  frame.setCaption("mdidemo");
  frame.move({1200, 1200, 10500, 7500});
  auto report = [&frame](const std::string& what) { frame.setCaption("mdidemo - " + what); };
  MenuItem& file = addMenu(frame, "mnuFile", "&File");
  addMenu(frame, "mnuNew", "&New document\tCtrl+N", &file).onClick.connect([&] { report("New document"); });
  addMenu(frame, "mnuSep", "-", &file);
  addMenu(frame, "mnuExit", "E&xit", &file).onClick.connect([&] { frame.unload(); });
  MenuItem& window = addMenu(frame, "mnuWindow", "&Window");
  addMenu(frame, "mnuArrange", "&Arrange icons", &window).setEnabled(false);
  addVelomenu(frame);

  forms::Form docA("frmDocA");
  docA.setCaption("Document A (Velomenu)");
  docA.move({0, 0, 6000, 3900});
  MenuItem& edit = addMenu(docA, "mnuEdit", "&Edit");
  addMenu(docA, "mnuCopy", "&Copy\tCtrl+C", &edit).onClick.connect([&] { report("A: Copy"); });
  addMenu(docA, "mnuPaste", "&Paste\tCtrl+V", &edit).onClick.connect([&] { report("A: Paste"); });
  addMenu(docA, "mnuSepA", "-", &edit);
  MenuItem& bold = addMenu(docA, "mnuBold", "&Bold", &edit);
  bold.setChecked(true);
  bold.onClick.connect([&] {
    bold.setChecked(!bold.checked());
    report(bold.checked() ? "A: Bold on" : "A: Bold off");
  });
  MenuItem& more = addMenu(docA, "mnuMore", "&More", &edit);
  addMenu(docA, "mnuMore1", "&First", &more).onClick.connect([&] { report("A: More/First"); });
  addMenu(docA, "mnuMore2", "&Second", &more).onClick.connect([&] { report("A: More/Second"); });
  MenuItem& helpA = addMenu(docA, "mnuHelpA", "&Help");
  addMenu(docA, "mnuAboutA", "&About A", &helpA).onClick.connect([&] { report("A: About"); });
  addNote(docA, "Document A carries its own Velomenu.");
  addVelomenu(docA);
  docA.setMdiParent(&frame);

  forms::Form docB("frmDocB");
  docB.setCaption("Document B (no Velomenu)");
  docB.move({2400, 1800, 6000, 3900});
  MenuItem& view = addMenu(docB, "mnuView", "&View");
  addMenu(docB, "mnuZoomIn", "Zoom &in\tCtrl++", &view).onClick.connect([&] { report("B: Zoom in"); });
  addMenu(docB, "mnuZoomOut", "Zoom &out\tCtrl+-", &view).onClick.connect([&] { report("B: Zoom out"); });
  addMenu(docB, "mnuFull", "&Full screen", &view).setEnabled(false);
  addNote(docB, "Document B has no Velomenu: the MDI form's draws its menus.");
  docB.setMdiParent(&frame);

  frame.show();
  docB.show();
  docA.show();
  frame.onUnload.connect([&](bool&) { app.quit(); });
  return app.exec();
}
