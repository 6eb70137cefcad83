// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The files Loopora keeps of its own beside Settings.set: one place that names them all.
#include <filesystem>

namespace loopora {

struct ProgramFiles {
  std::filesystem::path settings;   // Settings.set
  std::filesystem::path sentences;  // Sentences.set: the sentence, practice-plan and typing options
  std::filesystem::path speeds;     // Speeds.set: each media file's playback speed
  std::filesystem::path recent;     // Recent.set: the files and folders opened last
  std::filesystem::path recovery;   // the folder of the unsaved dictations kept against a crash
  std::filesystem::path legacyRecovery;  // the one such file of earlier versions
};

// The program's files for the settings file `settingsFile`.
ProgramFiles programFilesBeside(const std::filesystem::path& settingsFile);

}  // namespace loopora
