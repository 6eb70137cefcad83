// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/core/sentences/pauses/SentenceCache.h"

#include <cstdio>
#include <sstream>
#include <string>
#include <system_error>

#include "app/core/sentences/pauses/MediaIdentity.h"
#include "app/core/settings/UserFolders.h"
#include "platform/components/textfile/SafeFile.h"

namespace pauses {
namespace {

// Changes whenever the way pauses are found changes, so that old results are not reused.
constexpr const char* kHeader = "loopora-sentences 1";

}  // namespace

SentenceCache::SentenceCache() : folder_(loopora::userFolder(loopora::UserFolder::Cache) / "sentences") {}
SentenceCache::SentenceCache(std::filesystem::path folder) : folder_(std::move(folder)) {}

std::filesystem::path SentenceCache::entryFile(const std::filesystem::path& media) const {
  return folder_ / entryName(media, ".txt");
}

LevelTrackCache SentenceCache::levelTracks() const { return LevelTrackCache(folder_ / "levels"); }

std::optional<std::vector<subtitles::Sentence>> SentenceCache::find(const std::filesystem::path& media) const {
  const auto key = mediaIdentity(media);
  if (!key) return std::nullopt;
  const auto bytes = safe_file::readAll(entryFile(media).string(), 16u << 20);
  if (!bytes) return std::nullopt;
  std::istringstream in(*bytes);
  std::string line;
  if (!std::getline(in, line) || line != kHeader) return std::nullopt;
  if (!std::getline(in, line) || line != *key) return std::nullopt;
  std::vector<subtitles::Sentence> sentences;
  while (std::getline(in, line)) {
    // The last line tells how many came before it, so that a cut-off entry is never taken whole.
    size_t count = 0;
    char extra = 0;
    if (std::sscanf(line.c_str(), "end %zu %c", &count, &extra) == 1) {
      if (count != sentences.size() || std::getline(in, line)) return std::nullopt;
      return sentences;
    }
    subtitles::Sentence sentence;
    if (std::sscanf(line.c_str(), "%lf %lf %c", &sentence.start, &sentence.end, &extra) != 2 ||
        !(sentence.end > sentence.start) || sentence.start < 0) {
      return std::nullopt;  // a damaged entry is worth nothing: the item is analysed again
    }
    sentences.push_back(sentence);
  }
  return std::nullopt;
}

bool SentenceCache::store(const std::filesystem::path& media, const std::vector<subtitles::Sentence>& sentences) const {
  const auto key = mediaIdentity(media);
  if (!key) return false;
  std::error_code error;
  std::filesystem::create_directories(folder_, error);
  if (error) return false;
  std::string text = std::string(kHeader) + "\n" + *key + "\n";
  char line[64];
  for (const subtitles::Sentence& sentence : sentences) {
    std::snprintf(line, sizeof line, "%.3f %.3f\n", sentence.start, sentence.end);
    text += line;
  }
  text += "end " + std::to_string(sentences.size()) + "\n";
  return !safe_file::writeWhole(entryFile(media).string(), text);
}

}  // namespace pauses
