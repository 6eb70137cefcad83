// Loopora: checks for a display, then shows the main window. A media file named on the command line
// is opened at once.
#include <QApplication>
#include <clocale>
#include <cstdio>
#include <filesystem>
#include <stdexcept>

#include "app/DisplayCheck.h"
#include "app/Form1.h"
#include "app/Form1Dictation.h"
#include "app/Form1Shell.h"
#include "app/SharedFiles.h"
#include "platform/components/dialogs/QtDialogs.h"
#include "platform/components/drives/OpticalDrives.h"
#include "platform/components/shell/FolderBrowser.h"
#include "platform/components/shell/Shell.h"
#include "platform/display/qt/FormWindow.h"
#include "platform/display/qt/QtDisplay.h"
#include "platform/forms/FormFile.h"

namespace {

// A missing or damaged form file is a broken installation; say which and where.
std::shared_ptr<const forms::FormDesign> formDesign(const char* name) {
  const std::string relative = std::string("forms/") + name + ".frm";
  const auto file = loopora::sharedFile(relative);
  if (!file) throw std::runtime_error("loopora: " + relative + " was not found beside the program");
  auto result = forms::readFormFile(*file);
  if (!result) throw std::runtime_error("loopora: " + result.error);
  return result.design;
}

int run(int argc, char** argv) {
  QApplication app(argc, argv);
  // The player library reads numbers with a "." whatever the learner's locale.
  std::setlocale(LC_NUMERIC, "C");
  forms::qt::QtDisplay display;
  forms::DisplayScope scope(display);
  components::QtCommonDialog Cd;
  components::QtMessageBox messages;
  const auto settingsFile = loopora::settingsFolder(loopora::programFolder()) / loopora::kSettingsFileName;
  loopora::Form1 Form1(formDesign("Form1"), {Cd, messages, settingsFile, [] { QCoreApplication::exit(0); }});
  // The dictation document and its commands; plugged in before the form loads.
  loopora::Form1Dictation dictation(Form1);
  // Media sources, display modes, layout, help and the About and separate video windows.
  components::SystemDrives drives;
  components::QtFolderBrowser folders;
  components::DesktopShell desktop;
  loopora::Form1Shell shell(Form1, dictation.document(),
                            {folders, drives, desktop, [settingsFile] { return std::filesystem::exists(settingsFile); }});
  Form1.show();
  if (QWidget* window = display.windowFor(Form1)) {
    Cd.setParentWidget(window);
    messages.setParentWidget(window);
    folders.setOwner(window);
  }
  if (argc > 1) Form1.openMedia(argv[1]);
  return app.exec();
}

}  // namespace

int main(int argc, char** argv) {
  if (auto problem = loopora::displayProblem(loopora::currentDisplayEnvironment(), &loopora::canConnectToX11)) {
    std::fprintf(stderr, "%s\n", problem->c_str());
    return 1;
  }
  try {
    return run(argc, argv);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
}
