// SPDX-License-Identifier: GPL-3.0-or-later
// designhost: a form designer for developers, in which Orvane's property pages run. Give it a form
// file that holds a Velomenu (Loopora's share/loopora/forms/Form1.frm, for one), select the control,
// open its property pages, assign the menu items their icons, apply and save.
//   designhost [FORM.frm]
#include "tools/designhost/DesignHost.h"
#include "tools/designhost/PageServices.h"

#include "app/ui/SharedFiles.h"
#include "app/ui/desktop/DisplayCheck.h"
#include "menuctl/Registration.h"
#include "platform/components/dialogs/QtDialogs.h"
#include "platform/display/forms/qt/FormWindow.h"
#include "platform/display/forms/qt/QtDisplay.h"

#include <QApplication>

#include <cstdio>
#include <exception>

namespace {

int run(int argc, char** argv) {
  // Before Qt starts, so the edited forms show the faces they were designed with.
  if (!loopora::useSharedFontConfiguration())
    std::fprintf(stderr, "designhost: fonts/loopora-fonts.conf is missing; the system's fonts are used\n");
  QApplication app(argc, argv);
  forms::qt::QtDisplay display;
  forms::DisplayScope scope(display);
  orvane::registerControls();
  components::QtCommonDialog dialog;
  components::QtMessageBox messages;
  designhost::PageServices services(dialog);
  designhost::DesignHost host(dialog, messages, services);
  host.show();
  if (QWidget* window = display.windowFor(host.window())) {
    dialog.setParentWidget(window);
    messages.setParentWidget(window);
  }
  if (argc > 1) host.open(argv[1]);
  host.window().onUnload.connect([](bool&) { QCoreApplication::exit(0); });
  return app.exec();
}

}  // namespace

int main(int argc, char** argv) {
  if (!loopora::prepareDisplay()) return 1;
  try {
    return run(argc, argv);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "designhost: %s\n", error.what());
    return 1;
  }
}
