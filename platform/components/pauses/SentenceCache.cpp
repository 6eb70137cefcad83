/*
 * Keeps, for each media file, the sentence spans (start and end seconds) found in it, as one text
 * file in a per-user cache folder. The entry's name is a hash of the media's absolute path; inside
 * are a header line, an identity line (path, size and modification time), one "start end" line per
 * sentence and a closing "end N" line. find() gives the sentences back only when the header and
 * identity match the media as it is now and the entry is whole. store() writes the entire entry
 * again each time.
 */
#include "platform/components/pauses/SentenceCache.h"

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <system_error>

#include "platform/components/rtf/SafeFile.h"

namespace pauses {
namespace {

// Changes whenever the way pauses are found changes, so that old results are not reused.
constexpr const char* kHeader = "loopora-sentences 1";

// XDG_CACHE_HOME counts only as an absolute path; an unset or relative value falls back to
// HOME/.cache, and with no HOME to the system temp folder.
std::filesystem::path userCacheFolder() {
  if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache && *cache == '/') return cache;
  if (const char* home = std::getenv("HOME"); home && *home) return std::filesystem::path(home) / ".cache";
  return std::filesystem::temp_directory_path();
}

// FNV-1a: stable from one build to the next, unlike std::hash.
std::uint64_t stableHash(const std::string& text) {
  // 64-bit FNV-1a: start from the offset basis, then for each byte XOR it in and multiply by the
  // FNV prime, letting the product wrap modulo 2^64.
  std::uint64_t hash = 14695981039346656037ull;
  for (const unsigned char c : text) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  return hash;
}

// The item as the cache knows it; nothing when it cannot be looked at.
std::optional<std::string> identity(const std::filesystem::path& media) {
  // Editing, resizing or moving the media changes this key, so an older entry no longer matches
  // and find() returns nothing for it.
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(media, error);
  if (error) return std::nullopt;
  const auto size = std::filesystem::file_size(absolute, error);
  if (error) return std::nullopt;
  const auto modified = std::filesystem::last_write_time(absolute, error);
  if (error) return std::nullopt;
  return absolute.string() + "\t" + std::to_string(size) + "\t" + std::to_string(modified.time_since_epoch().count());
}

}  // namespace

SentenceCache::SentenceCache() : folder_(userCacheFolder() / "loopora" / "sentences") {}
SentenceCache::SentenceCache(std::filesystem::path folder) : folder_(std::move(folder)) {}

std::filesystem::path SentenceCache::entryFile(const std::filesystem::path& media) const {
  std::error_code error;
  // The name depends only on the path, so a changed file at the same path overwrites its own
  // entry; the identity line inside tells the two versions apart.
  const std::string absolute = std::filesystem::absolute(media, error).string();
  char name[32];
  // 16 hex digits plus ".txt" is 20 characters, well inside the 32-byte buffer.
  std::snprintf(name, sizeof name, "%016" PRIx64 ".txt", stableHash(absolute));
  return folder_ / name;
}

std::optional<std::vector<subtitles::Sentence>> SentenceCache::find(const std::filesystem::path& media) const {
  const auto key = identity(media);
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
    // The trailing %c makes sscanf return 2 when text follows the count; such a line falls through
    // to the sentence parse, which rejects it. Any line after "end" also rejects the entry.
    if (std::sscanf(line.c_str(), "end %zu %c", &count, &extra) == 1) {
      if (count != sentences.size() || std::getline(in, line)) return std::nullopt;
      return sentences;
    }
    subtitles::Sentence sentence;
    // "1.5 2.25" gives 2 and is taken; "1.5 2.25 x" gives 3 and is rejected. NaN, zero-length,
    // reversed or negative spans fail the checks that follow.
    if (std::sscanf(line.c_str(), "%lf %lf %c", &sentence.start, &sentence.end, &extra) != 2 ||
        !(sentence.end > sentence.start) || sentence.start < 0) {
      return std::nullopt;  // a damaged entry is worth nothing: the item is analysed again
    }
    sentences.push_back(sentence);
  }
  // The input ran out before an "end" line: the entry was cut off.
  return std::nullopt;
}

bool SentenceCache::store(const std::filesystem::path& media, const std::vector<subtitles::Sentence>& sentences) const {
  const auto key = identity(media);
  if (!key) return false;
  std::error_code error;
  std::filesystem::create_directories(folder_, error);
  if (error) return false;
  std::string text = std::string(kHeader) + "\n" + *key + "\n";
  char line[64];
  for (const subtitles::Sentence& sentence : sentences) {
    // Times keep three decimals, so 12.34567 is stored as 12.346.
    std::snprintf(line, sizeof line, "%.3f %.3f\n", sentence.start, sentence.end);
    text += line;
  }
  text += "end " + std::to_string(sentences.size()) + "\n";
  return !safe_file::writeWhole(entryFile(media).string(), text);
}

}  // namespace pauses
