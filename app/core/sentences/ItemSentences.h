// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The sentences of the item being played, from the first source there is: a subtitle or lyrics file
// beside it, else the pauses in its audio. Both are read on worker threads. The tick calls follow()
// with the item playing now; it never waits: a new item starts the search, and later calls pick up
// the result.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/core/sentences/SubtitleReadJob.h"
#include "app/core/sentences/pauses/PauseFindingJob.h"
#include "app/core/sentences/subtitles/Sentence.h"

namespace loopora {

enum class SentenceSource { None, SubtitleFile, Pauses, Finding };

class ItemSentences {
 public:
  explicit ItemSentences(pauses::SentenceCache cache = {}, SubtitleFileReader readSubtitles = readSubtitlesBeside)
      : cache_(std::move(cache)), readSubtitles_(std::move(readSubtitles)) {}

  // `media` is the item's file, or empty when nothing (or no local file) is loaded.
  void follow(const std::filesystem::path& media);

  const std::vector<subtitles::Sentence>& sentences() const { return sentences_; }
  SentenceSource source() const { return source_; }
  // While finding: the fraction done (none while the subtitle file is read).
  double progress() const { return reading_ ? 0.0 : job_ ? job_->progress() : 1.0; }
  // What went wrong, for the learner: a damaged or refused subtitle file, audio that could not be decoded.
  const std::string& problem() const { return problem_; }
  // Whether a worker is still at it: later calls of follow() will pick something up.
  bool working() const { return reading_ || job_ || !abandoned_.empty(); }

 private:
  void start(const std::filesystem::path& media);
  void takeSubtitles(SubtitleFileRead found);
  void takePauses();

  pauses::SentenceCache cache_;
  SubtitleFileReader readSubtitles_;
  std::filesystem::path media_;
  std::vector<subtitles::Sentence> sentences_;
  SentenceSource source_ = SentenceSource::None;
  std::string problem_;
  bool subtitlesRefused_ = false;
  std::unique_ptr<SubtitleReadJob> reading_;
  // Reads for items no longer followed: left to finish on their own, so that the tick never waits
  // for one, and dropped once they have.
  std::vector<std::unique_ptr<SubtitleReadJob>> abandoned_;
  std::unique_ptr<pauses::PauseFindingJob> job_;
};

// The local file of a player URL ("file:///music/lesson.mp3" -> "/music/lesson.mp3"), or a plain
// path as it is; empty for anything that is not a local file.
std::filesystem::path localFileOf(const std::string& url);

}  // namespace loopora
