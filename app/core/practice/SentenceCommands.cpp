// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/core/practice/SentenceCommands.h"

#include <algorithm>
#include <cmath>

#include "app/core/practice/PlayerReads.h"
#include "app/core/practice/RegionCommands.h"

namespace loopora {
namespace {

namespace ps = components::play_state;

// The region is "the sentence" when its ends are the sentence's, as single-precision seconds keep them.
constexpr double kSameTime = 0.002;

// An end that is infinite stays infinite while the item's length is 0, so `sentenceOfRegion`
// cannot match that sentence until the length is known.
double sentenceEnd(const subtitles::Sentence& sentence, float mediaLength) {
  // A lyrics line runs to the item's end; the item's length is known once it has played.
  if (std::isinf(sentence.end) && mediaLength > 0) return mediaLength;
  return sentence.end;
}

// Every sentence is scanned for the edge nearest `position`. For example, with position 10.1 and
// starts at 10.0 and 10.3, the result is 10.0. With position 10.5 and nearest start 10.0, the edge
// is 0.5 away, beyond kSnapReach, so 10.5 comes back unchanged.
template <typename EdgeOf>
double snapped(const std::vector<subtitles::Sentence>& sentences, double position, EdgeOf edgeOf) {
  double best = position;
  double bestDistance = kSnapReach;
  for (const subtitles::Sentence& sentence : sentences) {
    const double edge = edgeOf(sentence);
    const double distance = std::fabs(edge - position);
    // Non-finite edges, such as a lyrics line's end, are skipped. Because the test is `<=`, an
    // edge exactly kSnapReach away still counts, and of two equally near edges the later one in
    // the list wins.
    if (std::isfinite(edge) && distance <= bestDistance) {
      best = edge;
      bestDistance = distance;
    }
  }
  return best;
}

}  // namespace

// The first sentence whose start and end both lie within kSameTime of the region's ends is
// returned, so of two identical sentences the earlier index wins.
std::optional<size_t> sentenceOfRegion(const std::vector<subtitles::Sentence>& sentences, const PracticeState& state) {
  for (size_t i = 0; i < sentences.size(); ++i) {
    if (std::fabs(double(state.repStart) - sentences[i].start) <= kSameTime &&
        std::fabs(double(state.repEnd) - sentenceEnd(sentences[i], state.mediaLength)) <= kSameTime) {
      return i;
    }
  }
  return std::nullopt;
}

std::optional<size_t> currentSentence(const std::vector<subtitles::Sentence>& sentences, const PracticeState& state,
                                      double position) {
  if (auto region = sentenceOfRegion(sentences, state)) return region;
  // This needs `sentences` sorted by start. The kSameTime added to `position` makes a position up
  // to 2 ms before a start count as that sentence. For example, with starts 0, 5 and 9 and
  // position 4.999, the search finds the start 9 at index 2, so index 1 is returned.
  const auto after = std::upper_bound(sentences.begin(), sentences.end(), position + kSameTime,
                                      [](double t, const subtitles::Sentence& s) { return t < s.start; });
  if (after == sentences.begin()) return std::nullopt;
  return size_t(after - sentences.begin()) - 1;
}

double snappedToStart(const std::vector<subtitles::Sentence>& sentences, double position) {
  return snapped(sentences, position, [](const subtitles::Sentence& s) { return s.start; });
}

double snappedToEnd(const std::vector<subtitles::Sentence>& sentences, double position) {
  return snapped(sentences, position, [](const subtitles::Sentence& s) { return s.end; });
}

// The region is set before the seek, so the next tick keeps the new position inside it. Play is
// called only when the state can be read and is not already playing.
void playRegionFromStart(PracticeState& state, components::MediaPlayer* player, double start, double end) {
  if (!player) return;
  state.repStart = float(start);
  state.repEnd = float(end);
  player->setCurrentPosition(start);
  const auto playState = stateOf(player);
  if (playState && *playState != ps::kPlaying) player->play();
}

void SentenceCommands::practise(size_t index) {
  if (index >= sentences_.size()) return;
  const subtitles::Sentence& sentence = sentences_[index];
  playRegionFromStart(s_, player_, sentence.start, sentenceEnd(sentence, s_.mediaLength));
}

void SentenceCommands::nextSentence() {
  const auto position = positionOf(player_);
  if (!position || sentences_.empty()) return;
  const auto current = currentSentence(sentences_, s_, *position);
  // On the last sentence this stays there; before the first sentence it goes to index 0.
  practise(current ? std::min(*current + 1, sentences_.size() - 1) : 0);
}

void SentenceCommands::previousSentence() {
  const auto position = positionOf(player_);
  if (!position || sentences_.empty()) return;
  const auto current = currentSentence(sentences_, s_, *position);
  // On the first sentence, or before it, this goes to index 0.
  practise(current && *current > 0 ? *current - 1 : 0);
}

void SentenceCommands::repeatSentence() {
  const auto position = positionOf(player_);
  if (!position || sentences_.empty()) return;
  // Before the first sentence this practises index 0.
  practise(currentSentence(sentences_, s_, *position).value_or(0));
}

// The rules of set start and set end, applied to the snapped position.
void SentenceCommands::setStart(Snapping snapping) {
  if (auto pos = positionOf(player_)) {
    s_.repStart = snapping == Snapping::On ? float(snappedToStart(sentences_, *pos)) : *pos;
  }
  // This runs even when the position could not be read. A snapped start landing within 0.05 of the
  // end opens the region to the item's end.
  keepEndApartFromStart(s_);
}

void SentenceCommands::setEnd(Snapping snapping) {
  if (auto pos = positionOf(player_)) {
    s_.repEnd = snapping == Snapping::On ? float(snappedToEnd(sentences_, *pos)) : *pos;
  }
  // A snapped end within 0.05 of the start moves the start back to 0.
  keepStartApartFromEnd(s_);
}

}  // namespace loopora
