// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading an item's level track for its waveform on a worker thread, so that the interface and the
// 20 ms tick never wait for decoding: from the level-track cache when an earlier decode (pause
// finding's or this one's) kept it, else decoded and kept. Destroying the job cancels it and waits
// for the thread, which stops within one packet of audio.
#include <atomic>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "app/core/sentences/pauses/LevelTrackCache.h"

namespace waveform {

struct LevelsRead {
  std::shared_ptr<const pauses::LevelTrack> track;  // null when `error` says why
  std::string error;
  bool fromCache = false;
};

class WaveformJob {
 public:
  WaveformJob(std::filesystem::path media, pauses::LevelTrackCache cache);
  ~WaveformJob();
  WaveformJob(const WaveformJob&) = delete;
  WaveformJob& operator=(const WaveformJob&) = delete;

  const std::filesystem::path& media() const { return media_; }
  // From 0 to 1.
  double progress() const { return progress_.load(std::memory_order_relaxed); }
  bool finished() const { return finished_.load(std::memory_order_acquire); }
  // The result, once, after the job has finished; nothing before.
  std::optional<LevelsRead> takeResult();
  void cancel() { worker_.request_stop(); }

 private:
  void run(std::stop_token stop);

  const std::filesystem::path media_;
  const pauses::LevelTrackCache cache_;
  std::atomic<double> progress_{0};
  std::atomic<bool> finished_{false};
  std::mutex resultMutex_;
  std::optional<LevelsRead> result_;
  std::jthread worker_;  // last: starts after everything it uses exists, stops before it goes
};

}  // namespace waveform
