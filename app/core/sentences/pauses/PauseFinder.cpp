// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/core/sentences/pauses/PauseFinder.h"

#include <algorithm>
#include <cmath>

namespace pauses {
namespace {

float percentile(std::vector<float> levels, double fraction) {
  const size_t index = std::min(levels.size() - 1, size_t(fraction * double(levels.size())));
  std::nth_element(levels.begin(), levels.begin() + long(index), levels.end());
  return levels[index];
}

size_t windowsFor(double seconds, const LevelTrack& track) {
  return size_t(std::max(1.0, std::round(seconds / track.windowSeconds)));
}

}  // namespace

float silenceThreshold(const LevelTrack& track, const PauseSettings& settings) {
  if (track.levelsDb.empty()) return kSilenceDb;
  const float loud = percentile(track.levelsDb, settings.loudPercentile);
  const float background = percentile(track.levelsDb, settings.backgroundPercentile);
  const float fromLoudness = loud - float(settings.belowLoudDb);
  const float overBackground = background + float(settings.aboveBackgroundDb);
  const float threshold = std::min(loud - float(settings.closestToLoudDb), std::max(fromLoudness, overBackground));
  // Digital silence is quiet even in an item that holds nothing else.
  return std::max(threshold, kSilenceDb + 1);
}

std::vector<Pause> findPauses(const LevelTrack& track, const PauseSettings& settings) {
  const std::vector<float>& levels = track.levelsDb;
  const size_t count = levels.size();
  std::vector<Pause> found;
  if (count == 0) return found;
  const float threshold = silenceThreshold(track, settings);
  std::vector<bool> quiet(count);
  for (size_t i = 0; i < count; ++i) quiet[i] = levels[i] < threshold;

  // A burst of sound too short to be speech, with quiet on both sides, is part of the quiet.
  const size_t minSound = windowsFor(settings.minSoundSeconds, track);
  for (size_t i = 0; i < count;) {
    if (quiet[i]) {
      ++i;
      continue;
    }
    size_t end = i;
    while (end < count && !quiet[end]) ++end;
    if (i > 0 && end < count && end - i < minSound) std::fill(quiet.begin() + long(i), quiet.begin() + long(end), true);
    i = end;
  }

  const size_t minPause = windowsFor(settings.minPauseSeconds, track);
  for (size_t i = 0; i < count;) {
    if (!quiet[i]) {
      ++i;
      continue;
    }
    size_t end = i;
    while (end < count && quiet[end]) ++end;
    // Silence at the very start or end of the item is a pause whatever its length.
    if (end - i >= minPause || i == 0 || end == count) {
      found.push_back({double(i) * track.windowSeconds, double(end) * track.windowSeconds});
    }
    i = end;
  }
  return found;
}

std::vector<subtitles::Sentence> sentencesBetween(const std::vector<Pause>& pauses, double length,
                                                  const PauseSettings& settings) {
  std::vector<subtitles::Sentence> sentences;
  double soundStart = 0;
  double leadRoom = 0;
  const auto close = [&](double soundEnd, double tailRoom) {
    if (soundEnd <= soundStart) return;
    const double start = soundStart - std::min(settings.sentenceMarginSeconds, leadRoom);
    const double end = soundEnd + std::min(settings.sentenceMarginSeconds, tailRoom);
    sentences.push_back({std::max(0.0, start), std::min(length, end), {}});
  };
  for (const Pause& pause : pauses) {
    const double pauseLength = pause.end - pause.start;
    const bool atStart = pause.start <= 0;
    const bool atEnd = pause.end >= length;
    close(pause.start, atEnd ? pauseLength : pauseLength / 2);
    soundStart = pause.end;
    leadRoom = atStart ? pauseLength : pauseLength / 2;
  }
  close(length, 0);
  return sentences;
}

}  // namespace pauses
