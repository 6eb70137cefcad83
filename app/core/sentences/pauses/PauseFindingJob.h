// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Finding an item's sentences from its pauses on a worker thread, so that the interface and the
// 20 ms tick never wait for decoding: the owner starts the job, reads its progress when it likes,
// and takes the result once it is finished. Destroying the job cancels it and waits for the
// thread, which stops within one packet of audio.
#include <atomic>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/core/sentences/pauses/PauseFinder.h"
#include "app/core/sentences/pauses/SentenceCache.h"

namespace pauses {

struct FoundSentences {
  std::vector<subtitles::Sentence> sentences;  // empty when `error` says why
  std::string error;
  bool fromCache = false;
};

class PauseFindingJob {
 public:
  PauseFindingJob(std::filesystem::path media, SentenceCache cache, PauseSettings settings = {});
  ~PauseFindingJob();
  PauseFindingJob(const PauseFindingJob&) = delete;
  PauseFindingJob& operator=(const PauseFindingJob&) = delete;

  const std::filesystem::path& media() const { return media_; }
  // From 0 to 1.
  double progress() const { return progress_.load(std::memory_order_relaxed); }
  bool finished() const { return finished_.load(std::memory_order_acquire); }
  // The result, once, after the job has finished; nothing before.
  std::optional<FoundSentences> takeResult();
  void cancel() { worker_.request_stop(); }

 private:
  void run(std::stop_token stop);

  const std::filesystem::path media_;
  const SentenceCache cache_;
  const PauseSettings settings_;
  std::atomic<double> progress_{0};
  std::atomic<bool> finished_{false};
  std::mutex resultMutex_;
  std::optional<FoundSentences> result_;
  std::jthread worker_;  // last: starts after everything it uses exists, stops before it goes
};

}  // namespace pauses
