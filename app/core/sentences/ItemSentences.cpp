// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/core/sentences/ItemSentences.h"

#include "app/core/sentences/subtitles/SubtitleFile.h"

namespace loopora {

void ItemSentences::follow(const std::filesystem::path& media) {
  if (media != media_) start(media);
  if (!job_ || !job_->finished()) return;
  if (auto found = job_->takeResult()) {
    sentences_ = std::move(found->sentences);
    problem_ = std::move(found->error);
    source_ = sentences_.empty() ? SentenceSource::None : SentenceSource::Pauses;
  }
  job_.reset();
}

void ItemSentences::start(const std::filesystem::path& media) {
  job_.reset();  // cancels the search for the previous item
  media_ = media;
  sentences_.clear();
  problem_.clear();
  source_ = SentenceSource::None;
  if (media.empty()) return;
  if (const auto subtitles = subtitles::findSubtitleFile(media)) {
    if (auto read = subtitles::readSubtitleFile(*subtitles)) {
      if (read->skipped > 0) {
        problem_ =
            subtitles->filename().string() + ": " + std::to_string(read->skipped) + " unreadable entries skipped";
      }
      if (!read->sentences.empty()) {
        sentences_ = std::move(read->sentences);
        source_ = SentenceSource::SubtitleFile;
        return;
      }
    }
  }
  job_ = std::make_unique<pauses::PauseFindingJob>(media, cache_);
  source_ = SentenceSource::Finding;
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
