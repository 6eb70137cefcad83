// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window as a whole with scripted dialogs and answers, folders in place of disc drives, a
// shell that records what it was asked to open, and silent players without pictures.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/ui/MainWindow.h"
#include "platform/components/dialogs/ScriptedCommonDialog.h"
#include "platform/components/dialogs/ScriptedMessageBox.h"
#include "tests/app/ui/TestApplication.h"
#include "tests/support/TempDir.h"

namespace loopora_test {

class RecordingShell : public components::Shell {
 public:
  bool open(const std::string& target) override {
    opened.push_back(target);
    return true;
  }
  std::vector<std::string> opened;
};

struct ScriptedMainWindow {
  ScriptedMainWindow() { testApplication(); }

  // Settings.set as `text` before the window is made; none when empty.
  void writeSettings(const std::string& text) { settingsFolder.write("Settings.set", text); }
  void useDrives(std::vector<std::filesystem::path> folders) {
    drives = std::make_unique<components::FolderDrives>(std::move(folders));
  }
  std::filesystem::path settingsFile() const { return settingsFolder / "Settings.set"; }

  // Makes the window (from the current display's point of view) and shows it, which runs its Load.
  loopora::MainWindow& start() {
    window = std::make_unique<loopora::MainWindow>(loopora::MainWindowServices{
        dialog, messages, folders, *drives, shell, settingsFile(), [this] { ++terminations; },
        components::MediaOutput::Null, settingsFolder / "cache", settingsFolder / "data", askTypingOptions});
    window->show();
    return *window;
  }

  loopora::Form1& form1() { return window->form1(); }
  forms::MenuItem& menu(const char* name) { return window->form1().get<forms::MenuItem>(name); }
  std::string caption(const char* label) { return window->form1().get<forms::Label>(label).caption(); }

  test_support::TempDir settingsFolder;
  components::ScriptedCommonDialog dialog;
  components::ScriptedMessageBox messages;
  components::ScriptedFolderBrowser folders;
  std::unique_ptr<components::FolderDrives> drives =
      std::make_unique<components::FolderDrives>(std::vector<std::filesystem::path>{});
  RecordingShell shell;
  // The settings dialog's answer; none: the real dialog.
  loopora::TypingAwarePlayback::AskOptions askTypingOptions;
  int terminations = 0;
  std::unique_ptr<loopora::MainWindow> window;
};

}  // namespace loopora_test
