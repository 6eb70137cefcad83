// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How loud an item is over time: its audio, mixed to one channel, as a level in decibels (relative
// to full scale) for each short window. An hour at 10 ms windows is 360 000 values, so the whole
// item's track is kept while the samples themselves never are.
#include <filesystem>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

namespace pauses {

inline constexpr double kLevelWindowSeconds = 0.010;
// The level of digital silence; quieter windows read as this.
inline constexpr float kSilenceDb = -100.0f;

struct LevelTrack {
  double windowSeconds = kLevelWindowSeconds;
  std::vector<float> levelsDb;

  double length() const { return windowSeconds * double(levelsDb.size()); }
};

struct LevelTrackResult {
  std::optional<LevelTrack> track;
  std::string error;  // why there is no track: unreadable file, no audio, cancelled
};

// Told the fraction of the item decoded so far, now and then (from the calling thread).
using ProgressReport = std::function<void(double fraction)>;

// Decodes the media file's first audio stream. Stops early, with no track, when `stop` is requested.
LevelTrackResult readLevelTrack(const std::filesystem::path& media, std::stop_token stop = {},
                                const ProgressReport& progress = {});

}  // namespace pauses
