// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/core/waveform/WaveformJob.h"

#include <utility>

namespace waveform {

// The worker thread starts as soon as worker_ is built and runs run() with the jthread's own stop
// token, which cancel() and the destructor trigger.
WaveformJob::WaveformJob(std::filesystem::path media, pauses::LevelTrackCache cache)
    : media_(std::move(media)),
      cache_(std::move(cache)),
      worker_([this](std::stop_token stop) { run(std::move(stop)); }) {}

WaveformJob::~WaveformJob() {
  worker_.request_stop();
  // jthread joins when it goes.
}

// finished() is set only after result_ is filled; exchange empties result_, so a second call gets
// nothing.
std::optional<LevelsRead> WaveformJob::takeResult() {
  if (!finished()) return std::nullopt;
  std::lock_guard lock(resultMutex_);
  return std::exchange(result_, std::nullopt);
}

void WaveformJob::run(std::stop_token stop) {
  LevelsRead read;
  // A cached track spares the decode altogether and is marked as coming from the cache.
  if (auto cached = cache_.find(media_)) {
    read.track = std::make_shared<const pauses::LevelTrack>(std::move(*cached));
    read.fromCache = true;
  } else {
    // The decode gets the stop token and reports its fraction through progress_, which progress()
    // reads without the mutex.
    pauses::LevelTrackResult levels = pauses::readLevelTrack(
        media_, stop, [this](double fraction) { progress_.store(fraction, std::memory_order_relaxed); });
    if (levels.track) {
      // Only a track that was read is stored in the cache; an error leaves it unchanged.
      cache_.store(media_, *levels.track);
      read.track = std::make_shared<const pauses::LevelTrack>(std::move(*levels.track));
    } else {
      read.error = std::move(levels.error);
    }
  }
  // Progress ends at 1 whether the track came from the cache, was decoded or failed.
  progress_.store(1.0, std::memory_order_relaxed);
  {
    std::lock_guard lock(resultMutex_);
    result_ = std::move(read);
  }
  // Set after the result is stored, with release order, so a thread that sees it as finished also
  // sees result_.
  finished_.store(true, std::memory_order_release);
}

}  // namespace waveform
