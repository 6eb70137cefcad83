// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/core/sentences/ItemSentences.h"

#include "app/core/sentences/subtitles/SubtitleFile.h"

namespace loopora {

void ItemSentences::follow(const std::filesystem::path& media) {
  std::erase_if(abandoned_, [](const auto& job) { return job->finished(); });
  if (media != media_) start(media);
  if (reading_ && reading_->finished()) {
    auto found = reading_->takeResult();
    reading_.reset();
    takeSubtitles(std::move(*found));
  }
  if (job_ && job_->finished()) takePauses();
}

void ItemSentences::start(const std::filesystem::path& media) {
  if (reading_) abandoned_.push_back(std::move(reading_));
  job_.reset();  // cancels the search for the previous item
  media_ = media;
  sentences_.clear();
  problem_.clear();
  subtitlesRefused_ = false;
  source_ = SentenceSource::None;
  if (media.empty()) return;
  reading_ = std::make_unique<SubtitleReadJob>(media, readSubtitles_);
  source_ = SentenceSource::Finding;
}

// A subtitle file with sentences is the source; without one, the pauses are looked for.
void ItemSentences::takeSubtitles(SubtitleFileRead found) {
  if (found.read) {
    const std::string name = found.file.filename().string();
    if (!found.read->refusal.empty()) {
      problem_ = name + ": not read, " + found.read->refusal;
      subtitlesRefused_ = true;
    } else if (found.read->skipped > 0) {
      problem_ = name + ": " + std::to_string(found.read->skipped) + " unreadable entries skipped";
    }
    if (!found.read->sentences.empty()) {
      sentences_ = std::move(found.read->sentences);
      source_ = SentenceSource::SubtitleFile;
      return;
    }
  }
  job_ = std::make_unique<pauses::PauseFindingJob>(media_, cache_);
}

void ItemSentences::takePauses() {
  if (auto found = job_->takeResult()) {
    sentences_ = std::move(found->sentences);
    // A refused subtitle file stays worth telling; skipped entries of a file that gave nothing do not.
    if (!found->error.empty() || !subtitlesRefused_) problem_ = std::move(found->error);
    source_ = sentences_.empty() ? SentenceSource::None : SentenceSource::Pauses;
  }
  job_.reset();
}

std::filesystem::path localFileOf(const std::string& url) {
  // The program hands the player "file://" and the path as it is, without escapes.
  constexpr std::string_view kScheme = "file://";
  const std::string_view text = url;
  if (text.starts_with(kScheme)) return std::filesystem::path(text.substr(kScheme.size()));
  if (text.find("://") != std::string_view::npos) return {};
  return std::filesystem::path(text);
}

}  // namespace loopora
