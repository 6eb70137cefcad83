// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/core/sentences/pauses/PauseFindingJob.h"

#include <utility>

namespace pauses {

PauseFindingJob::PauseFindingJob(std::filesystem::path media, SentenceCache cache, PauseSettings settings)
    : media_(std::move(media)),
      cache_(std::move(cache)),
      settings_(settings),
      worker_([this](std::stop_token stop) { run(std::move(stop)); }) {}

PauseFindingJob::~PauseFindingJob() {
  worker_.request_stop();
  // jthread joins when it goes.
}

std::optional<FoundSentences> PauseFindingJob::takeResult() {
  if (!finished()) return std::nullopt;
  std::lock_guard lock(resultMutex_);
  return std::exchange(result_, std::nullopt);
}

void PauseFindingJob::run(std::stop_token stop) {
  FoundSentences found;
  if (auto cached = cache_.find(media_)) {
    found.sentences = std::move(*cached);
    found.fromCache = true;
  } else {
    // A track kept by an earlier decode (the waveform's) spares decoding the item again.
    const LevelTrackCache levelCache = cache_.levelTracks();
    LevelTrackResult levels{levelCache.find(media_), {}};
    if (!levels.track) {
      levels = readLevelTrack(media_, stop,
                              [this](double fraction) { progress_.store(fraction, std::memory_order_relaxed); });
      if (levels.track) levelCache.store(media_, *levels.track);
    }
    if (levels.track) {
      found.sentences = sentencesBetween(findPauses(*levels.track, settings_), levels.track->length(), settings_);
      cache_.store(media_, found.sentences);
    } else {
      found.error = std::move(levels.error);
    }
  }
  progress_.store(1.0, std::memory_order_relaxed);
  {
    std::lock_guard lock(resultMutex_);
    result_ = std::move(found);
  }
  finished_.store(true, std::memory_order_release);
}

}  // namespace pauses
