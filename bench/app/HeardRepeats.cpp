// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/app/HeardRepeats.h"

#include <cmath>
#include <optional>

namespace engine_bench {
namespace {

// materialAt is where the window starts in the material. correlation is the normalised
// cross-correlation. gain is dot/energy, the scale that best maps the material onto the recording.
struct Match {
  long materialAt = 0;
  double correlation = 0;
  double gain = 0;
};

// The place in [from, to) of the material that the recording's window at `at` resembles most.
std::optional<Match> bestMatch(const std::vector<float>& recording, std::size_t at, std::size_t window,
                               const std::vector<float>& material, long from, long to) {
  // The range is cut so the window fits inside the material; an empty range gives nullopt.
  from = std::max(from, 0L);
  to = std::min(to, long(material.size()) - long(window));
  double recordingEnergy = 0;
  for (std::size_t i = 0; i < window; ++i) recordingEnergy += double(recording[at + i]) * recording[at + i];
  std::optional<Match> best;
  for (long p = from; p < to; ++p) {
    double dot = 0, energy = 0;
    for (std::size_t i = 0; i < window; ++i) {
      const double m = material[std::size_t(p) + i];
      dot += recording[at + i] * m;
      energy += m * m;
    }
    if (energy <= 0) continue;
    const double correlation = dot / std::sqrt(energy * recordingEnergy);
    // Only a strictly higher correlation replaces the best, so ties keep the earliest place.
    if (!best || correlation > best->correlation) best = Match{p, correlation, dot / energy};
  }
  return best;
}

}  // namespace

std::vector<HeardStretch> findStretches(const std::vector<float>& recording, const std::vector<float>& material,
                                        long regionStart, int rate) {
  // At a rate of 48000 the window is 480 samples (10 ms) and nearRange is 24000 (0.5 s).
  const std::size_t window = std::size_t(rate / 100);
  const long nearRange = rate / 2;
  std::vector<HeardStretch> stretches;
  std::size_t i = 0;
  while (i + window < recording.size()) {
    double energy = 0;
    for (std::size_t k = 0; k < window; ++k) energy += double(recording[i + k]) * recording[i + k];
    // A window whose mean square is below 1e-6 is treated as silence and skipped by window/8,
    // which is 60 samples at 48000.
    if (energy < 1e-6 * double(window)) {
      i += window / 8;
      continue;
    }
    // Where a stretch is expected to start first: after the last one, or at the region's start.
    std::optional<Match> match =
        bestMatch(recording, i, window, material, regionStart - nearRange, regionStart + nearRange);
    // A match just after the previous stretch wins over one near the region's start only if it
    // correlates better.
    if (!stretches.empty()) {
      const long after = stretches.back().materialEnd();
      auto next = bestMatch(recording, i, window, material, after - nearRange, after + nearRange);
      if (next && (!match || next->correlation > match->correlation)) match = next;
    }
    // Only when neither nearby guess reaches 0.98 is the whole material searched.
    if (!match || match->correlation < 0.98)
      match = bestMatch(recording, i, window, material, 0, long(material.size()));
    if (!match || match->correlation < 0.98) {
      i += window / 8;
      continue;
    }
    // The tolerance grows with the gain, so louder playback allows proportionally larger
    // differences.
    const double tolerance = 1e-3 * std::fabs(match->gain) + 4e-5;
    auto same = [&](std::size_t n, long m) {
      return m >= 0 && m < long(material.size()) &&
             std::fabs(recording[n] - match->gain * material[std::size_t(m)]) <= tolerance;
    };
    // A stretch never reaches back into the previous one.
    const std::size_t floor = stretches.empty() ? 0 : stretches.back().recordingEnd;
    std::size_t start = i;
    long materialStart = match->materialAt;
    while (start > floor && same(start - 1, materialStart - 1)) {
      --start;
      --materialStart;
    }
    // An audio server may fade a stream in after a flush: sound that is the same material, only
    // quieter, is heard all the same and belongs to the stretch.
    auto fadedIn = [&](std::size_t n, long m) {
      if (m < 0) return false;
      const double expected = match->gain * material[std::size_t(m)];
      const double heard = recording[n];
      return std::fabs(heard) > 1e-4 && heard * expected > 0 && std::fabs(heard) <= std::fabs(expected) + tolerance;
    };
    // Up to two samples that are not faded-in sound may be stepped over. A hit at start-1-misses
    // moves start past them; three misses in a row stop the scan.
    for (int misses = 0; start > floor && misses < 3;) {
      if (fadedIn(start - 1 - std::size_t(misses), materialStart - 1 - misses)) {
        start -= std::size_t(misses + 1);
        materialStart -= misses + 1;
        misses = 0;
      } else {
        ++misses;
      }
    }
    // The stretch ends before the first three samples in a row that differ from the material.
    std::size_t end = i;
    std::size_t lastSame = i;
    // Each matching sample resets the gap. The scan stops once three samples past the last match
    // differ, and the stretch ends just after that last match.
    while (end < recording.size() && end - lastSame < 3) {
      if (same(end, materialStart + long(end - start))) lastSame = end;
      ++end;
    }
    const std::size_t stretchEnd = lastSame + 1;
    // A few samples that happen to agree are no stretch.
    if (stretchEnd < i + window / 4) {
      i += window / 8;
      continue;
    }
    stretches.push_back({start, stretchEnd, materialStart});
    // The search resumes right after the stretch just found.
    i = stretchEnd;
  }
  return stretches;
}

std::vector<HeardRepeat> repeatsOf(const std::vector<HeardStretch>& stretches, long regionStart, long regionEnd,
                                   int rate) {
  const double msPerSample = 1000.0 / rate;
  // near is 0.3 s, which is 14400 samples at 48000.
  const long near = rate * 3 / 10;
  std::vector<HeardRepeat> repeats;
  std::optional<std::size_t> lastRepeatStart;
  for (std::size_t k = 1; k < stretches.size(); ++k) {
    const auto& before = stretches[k - 1];
    const auto& after = stretches[k];
    // A seam counts as a repeat only if the stretch before it ended within near of the region's
    // end and the next one starts within near of the region's start.
    const bool reachedEnd = before.materialEnd() > regionEnd - near && before.materialEnd() < regionEnd + near;
    const bool restarted = after.materialStart > regionStart - near && after.materialStart < regionStart + near;
    if (!reachedEnd || !restarted) continue;
    HeardRepeat repeat;
    // For example, at 48000 a materialEnd of regionEnd + 480 gives 10 ms heard past the end.
    repeat.pastEndMs = double(before.materialEnd() - regionEnd) * msPerSample;
    repeat.silenceMs = double(after.recordingStart - before.recordingEnd) * msPerSample;
    repeat.startLostMs = double(after.materialStart - regionStart) * msPerSample;
    // The first repeat keeps periodMs at 0.
    if (lastRepeatStart) repeat.periodMs = double(after.recordingStart - *lastRepeatStart) * msPerSample;
    lastRepeatStart = after.recordingStart;
    repeats.push_back(repeat);
  }
  return repeats;
}

}  // namespace engine_bench
