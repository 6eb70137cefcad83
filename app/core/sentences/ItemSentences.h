// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The sentences of the item being played, from the first source there is: a subtitle or lyrics file
// beside it, else the pauses in its audio, found on a worker thread. The tick calls follow() with the
// item playing now; it never waits: a new item starts the search, and later calls pick up the result.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/core/sentences/pauses/PauseFindingJob.h"
#include "app/core/sentences/subtitles/Sentence.h"

namespace loopora {

enum class SentenceSource { None, SubtitleFile, Pauses, Finding };

class ItemSentences {
 public:
  explicit ItemSentences(pauses::SentenceCache cache = {}) : cache_(std::move(cache)) {}

  // `media` is the item's file, or empty when nothing (or no local file) is loaded.
  void follow(const std::filesystem::path& media);

  const std::vector<subtitles::Sentence>& sentences() const { return sentences_; }
  SentenceSource source() const { return source_; }
  // While finding: the fraction done.
  double progress() const { return job_ ? job_->progress() : 1.0; }
  // What went wrong, for the learner: a damaged subtitle file, audio that could not be decoded.
  const std::string& problem() const { return problem_; }

 private:
  void start(const std::filesystem::path& media);

  pauses::SentenceCache cache_;
  std::filesystem::path media_;
  std::vector<subtitles::Sentence> sentences_;
  SentenceSource source_ = SentenceSource::None;
  std::string problem_;
  std::unique_ptr<pauses::PauseFindingJob> job_;
};

// The local file of a player URL ("file:///music/lesson.mp3" -> "/music/lesson.mp3"), or a plain
// path as it is; empty for anything that is not a local file.
std::filesystem::path localFileOf(const std::string& url);

}  // namespace loopora
