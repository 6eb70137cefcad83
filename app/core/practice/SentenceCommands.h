// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Practising sentence by sentence: commands that make one sentence of the item the repeat region
// and play it from its start, and setting the region's ends from the position snapped to the
// nearest sentence edge (a learner presses a little late; this takes back the reaction time).
// Like the region commands, each is a short change of the region and the position; the next tick
// of the repeat engine acts on it.
#include <optional>
#include <vector>

#include "app/core/practice/PracticeState.h"
#include "app/core/sentences/subtitles/Sentence.h"
#include "platform/components/playback/MediaPlayer.h"

namespace loopora {

// How far an edge may lie from the position and still be snapped to.
inline constexpr double kSnapReach = 0.25;

enum class Snapping { Off, On };

// The index of the sentence the learner is on: the one that is the repeat region, else the last one
// that has started at `position`; nothing before the first sentence.
std::optional<size_t> currentSentence(const std::vector<subtitles::Sentence>& sentences, const PracticeState& state,
                                      double position);

// The index of the sentence that is the repeat region, ends and all; nothing when the region is not one.
std::optional<size_t> sentenceOfRegion(const std::vector<subtitles::Sentence>& sentences, const PracticeState& state);

// `position` moved to the nearest sentence start (or end) within kSnapReach, else left as it is.
double snappedToStart(const std::vector<subtitles::Sentence>& sentences, double position);
double snappedToEnd(const std::vector<subtitles::Sentence>& sentences, double position);

// Makes start..end the repeat region and plays it from its start: what practising a sentence (or a
// saved region) does. Nothing without a player.
void playRegionFromStart(PracticeState& state, components::MediaPlayer* player, double start, double end);

class SentenceCommands {
 public:
  // `player` is null when none is bound: then nothing changes.
  SentenceCommands(PracticeState& state, components::MediaPlayer* player,
                   const std::vector<subtitles::Sentence>& sentences)
      : s_(state), player_(player), sentences_(sentences) {}

  void nextSentence();
  void previousSentence();
  void repeatSentence();

  // Set start and set end (F2, F3) with the same rules as without sentences, from the snapped position.
  void setStart(Snapping snapping);
  void setEnd(Snapping snapping);

  // Makes sentence `index` the region and plays it from its start.
  void practise(size_t index);

 private:
  PracticeState& s_;
  components::MediaPlayer* player_;
  const std::vector<subtitles::Sentence>& sentences_;
};

}  // namespace loopora
