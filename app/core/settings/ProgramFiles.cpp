// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/core/settings/ProgramFiles.h"

#include "app/core/settings/RecentFiles.h"

namespace loopora {

// Names each of the program's own files and folders by joining a fixed name to the settings file's
// folder, so all of them move with wherever Settings.set lives.
ProgramFiles programFilesBeside(const std::filesystem::path& settingsFile) {
  const std::filesystem::path folder = settingsFile.parent_path();
  return {settingsFile, folder / "Sentences.set", folder / "Speeds.set", folder / kRecentFileName,
          folder / "Recovery", folder / "Dictation.recovery.txt"};
}

}  // namespace loopora
