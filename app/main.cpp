// SPDX-License-Identifier: GPL-3.0-or-later
// Loopora: checks for a display, then shows the main window. A media file or folder named on the
// command line (a path or a file:// URI) is opened at once. The desktop's media keys reach the
// program over the session bus.
#include <QApplication>
#include <clocale>
#include <cstdio>
#include <filesystem>
#include <stdexcept>

#include "app/ui/MainWindow.h"
#include "app/ui/SharedFiles.h"
#include "app/ui/desktop/DesktopMediaControls.h"
#include "app/ui/desktop/DisplayCheck.h"
#include "app/ui/desktop/QtTranslations.h"
#include "platform/components/dialogs/QtDialogs.h"
#include "platform/components/drives/OpticalDrives.h"
#include "platform/components/shell/FolderBrowser.h"
#include "platform/components/shell/Shell.h"
#include "platform/display/forms/qt/FormWindow.h"
#include "platform/display/forms/qt/QtDisplay.h"

namespace {

int run(int argc, char** argv) {
  // Before Qt starts: Qt's widgets and our own drawing then find the same faces.
  if (!loopora::useSharedFontConfiguration())
    std::fprintf(stderr, "loopora: fonts/loopora-fonts.conf is missing; the system's fonts are used\n");
  QApplication app(argc, argv);
  // Without the translations package Qt's buttons stay in English; nothing else changes.
  loopora::useChineseQtTranslations(app);
  // The player library reads numbers with a "." whatever the learner's locale.
  std::setlocale(LC_NUMERIC, "C");
  forms::qt::QtDisplay display;
  forms::DisplayScope scope(display);
  components::QtCommonDialog Cd;
  components::QtMessageBox messages;
  components::QtFolderBrowser folders;
  components::SystemDrives drives;
  components::DesktopShell desktop;
  const auto settingsFile = loopora::settingsFolder(loopora::programFolder()) / loopora::kSettingsFileName;
  loopora::MainWindow main(
      {Cd, messages, folders, drives, desktop, settingsFile, [] { QCoreApplication::exit(0); }});
  main.show();
  if (QWidget* window = display.windowFor(main.form1())) {
    Cd.setParentWidget(window);
    messages.setParentWidget(window);
    folders.setOwner(window);
  }
  // Without a session bus the program runs as before, without media keys.
  loopora::DesktopMediaControls mediaControls(main, QDBusConnection::sessionBus(), [&display, &main] {
    if (QWidget* window = display.windowFor(main.form1())) {
      window->showNormal();
      window->raise();
      window->activateWindow();
    }
  });
  if (!mediaControls.active())
    std::fprintf(stderr, "loopora: media keys are not available (%s)\n", mediaControls.problem().c_str());
  if (argc > 1 && !main.openMedia(argv[1]))
    std::fprintf(stderr, "loopora: %s is not a local file; only local files can be played\n", argv[1]);
  return app.exec();
}

}  // namespace

int main(int argc, char** argv) {
  if (!loopora::prepareDisplay()) return 1;
  try {
    return run(argc, argv);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
}
