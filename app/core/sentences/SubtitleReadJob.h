// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading the subtitle or lyrics file beside an item on a worker thread, so that the 20 ms tick never
// waits for a large file: the owner starts the job and takes the result once it has finished. A file
// is read whole; a job destroyed before it finished waits for that read, so the owner lets an
// unwanted job finish on its own (ItemSentences keeps it until then).
#include <atomic>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

#include "app/core/sentences/subtitles/Sentence.h"

namespace loopora {

struct SubtitleFileRead {
  std::filesystem::path file;  // empty when the item has no subtitle file beside it
  std::optional<subtitles::SentenceRead> read;  // nothing when the file could not be read
};

// Finds and reads the subtitle file of a media file; the default is the one beside it.
using SubtitleFileReader = std::function<SubtitleFileRead(const std::filesystem::path& media)>;
SubtitleFileRead readSubtitlesBeside(const std::filesystem::path& media);

class SubtitleReadJob {
 public:
  SubtitleReadJob(std::filesystem::path media, SubtitleFileReader reader);
  ~SubtitleReadJob() = default;  // the worker joins
  SubtitleReadJob(const SubtitleReadJob&) = delete;
  SubtitleReadJob& operator=(const SubtitleReadJob&) = delete;

  const std::filesystem::path& media() const { return media_; }
  bool finished() const { return finished_.load(std::memory_order_acquire); }
  // The result, once, after the job has finished; nothing before.
  std::optional<SubtitleFileRead> takeResult();

 private:
  const std::filesystem::path media_;
  const SubtitleFileReader reader_;
  std::atomic<bool> finished_{false};
  std::mutex resultMutex_;
  std::optional<SubtitleFileRead> result_;
  std::jthread worker_;  // last: starts after everything it uses exists
};

}  // namespace loopora
