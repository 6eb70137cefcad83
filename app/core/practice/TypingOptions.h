// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The learner's options for playback around typing: pausing while the dictation area is being typed
// into, and starting a little earlier after a pause. Kept as "name=value" lines in the app's own
// option file (beside Settings.set), times in whole milliseconds so that no locale enters the file.
#include <filesystem>

namespace loopora {

// What the settings dialog allows; values outside are brought to the nearest bound.
inline constexpr double kShortestStillness = 0.3;
inline constexpr double kLongestStillness = 3.0;
inline constexpr double kLongestRewind = 5.0;

struct TypingOptions {
  bool pauseWhileTyping = false;
  double stillness = 0.8;     // seconds without typing before playback resumes
  double typingRewind = 1.0;  // seconds played again when it resumes
  bool rewindOnResume = false;
  double resumeRewind = 1.0;  // seconds played again when the pause key continues
  bool operator==(const TypingOptions&) const = default;
};

// Every time within its bounds, rounded to whole milliseconds as the file keeps it.
TypingOptions clamped(TypingOptions options);

// Missing or damaged values read as their defaults; values out of range are clamped.
TypingOptions readTypingOptions(const std::filesystem::path& file);
// False when the file could not be written.
bool writeTypingOptions(const std::filesystem::path& file, const TypingOptions& options);

}  // namespace loopora
