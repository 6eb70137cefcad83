// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/components/shell/FolderBrowser.h"

#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>

namespace components {
namespace {

// The dialog starts on the desktop when that folder exists, otherwise in the home folder.
QString startFolder() {
  const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
  return QDir(desktop).exists() ? desktop : QDir::homePath();
}

}  // namespace

std::optional<std::string> QtFolderBrowser::browse(const std::string& prompt) {
  const QString folder = QFileDialog::getExistingDirectory(owner_, QString::fromStdString(prompt), startFolder(),
                                                           QFileDialog::ShowDirsOnly);
  // The dialog returns an empty string when the learner cancels.
  if (folder.isEmpty()) return std::nullopt;
  // The path is given with the platform's own separators, such as backslashes on Windows.
  return QDir::toNativeSeparators(folder).toStdString();
}

// The prompt is recorded even when no answer is left. Answers are used once each, in the order
// they were queued.
std::optional<std::string> ScriptedFolderBrowser::browse(const std::string& prompt) {
  prompts_.push_back(prompt);
  if (answers_.empty()) return std::nullopt;
  std::optional<std::string> answer = std::move(answers_.front());
  answers_.pop_front();
  return answer;
}

}  // namespace components
