// SPDX-License-Identifier: GPL-3.0-or-later
// Loopora: checks for a display, then shows the main window. A media file or folder named on the
// command line (a path or a file:// URI) is opened at once; when Loopora runs already, it is handed
// to that window over the session bus instead (unless --new-window is given). The desktop's media
// keys reach the program over the session bus. --help and --version need no display.
#include <QApplication>
#include <QUrl>
#include <clocale>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>

#include "app/core/settings/FilesBesideProgram.h"
#include "app/core/settings/UserFolders.h"
#include "app/ui/MainWindow.h"
#include "app/ui/SharedFiles.h"
#include "app/ui/desktop/ApplicationService.h"
#include "app/ui/desktop/CommandLineHelp.h"
#include "app/ui/desktop/DesktopMediaControls.h"
#include "app/ui/desktop/DisplayCheck.h"
#include "app/ui/desktop/QtTranslations.h"
#include "app/ui/media/CommandLineMedia.h"
#include "platform/components/dialogs/QtDialogs.h"
#include "platform/components/drives/OpticalDrives.h"
#include "platform/components/shell/FolderBrowser.h"
#include "platform/components/shell/Shell.h"
#include "platform/display/forms/qt/FormWindow.h"
#include "platform/display/forms/qt/QtDisplay.h"

namespace {

// The media named on the command line as the running copy is to be given it: an absolute file://
// URI, since that copy runs in another folder.
std::string uriForRunningCopy(const std::string& media) {
  if (media.empty()) return {};
  const std::string path = loopora::mediaPathOf(media);
  if (path.empty()) return media;
  return QUrl::fromLocalFile(QString::fromStdString(path)).toString(QUrl::FullyEncoded).toStdString();
}

int run(int argc, char** argv) {
  // Before Qt starts: Qt's widgets and our own drawing then find the same faces.
  if (!loopora::useSharedFontConfiguration())
    std::fprintf(stderr, "loopora: fonts/loopora-fonts.conf is missing; the system's fonts are used\n");
  QApplication app(argc, argv);
  // After Qt has taken its own options out.
  const loopora::LaunchArguments launch = loopora::parseLaunchArguments({argv + 1, argv + argc});
  if (!launch.problem.empty()) {
    std::fprintf(stderr, "loopora: %s\n%s\n", launch.problem.c_str(), loopora::kLaunchUsage);
    return 2;
  }
  std::unique_ptr<loopora::ApplicationService> application;
  if (!launch.newWindow) {
    application = std::make_unique<loopora::ApplicationService>(QDBusConnection::sessionBus());
    std::string problem;
    if (QDBusConnection::sessionBus().isConnected() && !application->owns()) {
      if (loopora::handToRunningCopy(QDBusConnection::sessionBus(), uriForRunningCopy(launch.media), problem))
        return 0;
      std::fprintf(stderr, "loopora: the running Loopora did not answer (%s); opening a new window\n",
                   problem.c_str());
    }
  }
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
  // The learner's files live in the per-user folder only; those an earlier version wrote beside the
  // program are taken over on this version's first run.
  const auto settingsFolder = loopora::userFolder(loopora::UserFolder::Config);
  loopora::adoptFilesBesideProgram(loopora::programFolder(), settingsFolder);
  const auto settingsFile = settingsFolder / loopora::kSettingsFileName;
  loopora::MainWindow main(
      {Cd, messages, folders, drives, desktop, settingsFile, [] { QCoreApplication::exit(0); }});
  main.show();
  if (QWidget* window = display.windowFor(main.form1())) {
    Cd.setParentWidget(window);
    messages.setParentWidget(window);
    folders.setOwner(window);
  }
  const auto raise = [&display, &main] {
    if (QWidget* window = display.windowFor(main.form1())) {
      window->showNormal();
      window->raise();
      window->activateWindow();
    }
  };
  // Without a session bus the program runs as before, without media keys.
  loopora::DesktopMediaControls mediaControls(main, QDBusConnection::sessionBus(), raise);
  if (!mediaControls.active())
    std::fprintf(stderr, "loopora: media keys are not available (%s)\n", mediaControls.problem().c_str());
  if (!launch.media.empty() && !main.openMedia(launch.media))
    std::fprintf(stderr, "loopora: %s is not a local file; only local files can be played\n", launch.media.c_str());
  if (application) {
    application->setHandlers({[&main](const std::string& uri) {
                                if (!main.openMedia(uri))
                                  std::fprintf(stderr, "loopora: %s is not a local file\n", uri.c_str());
                              },
                              raise});
  }
  const int code = app.exec();
  application.reset();  // its handlers name the window, which goes first
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  switch (loopora::informationAsked({argv + 1, argv + argc})) {
    case loopora::InformationAsked::Help: return std::fputs(loopora::helpText().c_str(), stdout) < 0;
    case loopora::InformationAsked::Version: return std::fputs(loopora::versionText().c_str(), stdout) < 0;
    case loopora::InformationAsked::None: break;
  }
  if (!loopora::prepareDisplay()) return 1;
  try {
    return run(argc, argv);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
}
