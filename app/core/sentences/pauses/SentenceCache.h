// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Sentences found in an item's audio, kept in the user's cache folder so that an item is decoded
// once: "$XDG_CACHE_HOME/loopora/sentences/" (or "~/.cache/..."), one small text file per item,
// named from the item's path and checked against its path, size and modification time, so that
// an edited or replaced file is analysed afresh.
#include <filesystem>
#include <optional>
#include <vector>

#include "app/core/sentences/pauses/LevelTrackCache.h"
#include "app/core/sentences/subtitles/Sentence.h"

namespace pauses {

class SentenceCache {
 public:
  // The cache under the user's cache folder, or under `folder` when given (tests).
  SentenceCache();
  explicit SentenceCache(std::filesystem::path folder);

  std::optional<std::vector<subtitles::Sentence>> find(const std::filesystem::path& media) const;
  // False when the cache could not be written; the sentences are then simply found again next time.
  bool store(const std::filesystem::path& media, const std::vector<subtitles::Sentence>& sentences) const;

  // Where the entry for `media` lives.
  std::filesystem::path entryFile(const std::filesystem::path& media) const;

  // The level tracks the sentences were found from, kept beside them for whatever else draws on an
  // item's loudness (the waveform), so that an item is decoded once for both.
  LevelTrackCache levelTracks() const;

 private:
  std::filesystem::path folder_;
};

}  // namespace pauses
