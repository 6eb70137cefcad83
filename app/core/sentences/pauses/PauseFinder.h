// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Pauses in speech from an item's level track, and the sentences between them. A pause is a stretch
// quieter than a threshold set from the item's own loudness, long enough not to be the gap before
// a stop consonant or between two words.
#include <vector>

#include "app/core/sentences/pauses/LevelTrack.h"
#include "app/core/sentences/subtitles/Sentence.h"

namespace pauses {

struct PauseSettings {
  // The item's loudness is the level that this fraction of its windows stays under.
  double loudPercentile = 0.95;
  // Its background (noise, room) is the level this fraction stays under.
  double backgroundPercentile = 0.05;
  // Quieter than loudness minus this is silence on a clean recording ...
  double belowLoudDb = 35;
  // ... but never within this of the background (a noisy one) ...
  double aboveBackgroundDb = 8;
  // ... and never closer than this to the loudness (when there is hardly any background to see).
  double closestToLoudDb = 20;
  // Shorter quiet stretches are inside a sentence.
  double minPauseSeconds = 0.30;
  // Shorter loud stretches inside a pause (a click) do not end it; a stop consonant released after
  // its closure at the end of a sentence lasts longer (about 60 ms) and is kept.
  double minSoundSeconds = 0.03;
  // A sentence starts this much before its first sound and ends this much after its last, within
  // half of the pause on either side, so that a loop does not clip the first and last sounds.
  double sentenceMarginSeconds = 0.10;
};

struct Pause {
  double start = 0;
  double end = 0;
};

// The level under which a window counts as quiet.
float silenceThreshold(const LevelTrack& track, const PauseSettings& settings = {});

// The pauses in time order, including the silence before the first sound and after the last.
std::vector<Pause> findPauses(const LevelTrack& track, const PauseSettings& settings = {});

// The sentences between the pauses of an item of `length` seconds.
std::vector<subtitles::Sentence> sentencesBetween(const std::vector<Pause>& pauses, double length,
                                                  const PauseSettings& settings = {});

}  // namespace pauses
