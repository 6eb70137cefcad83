// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/core/dictation/DictationRecovery.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <system_error>
#include <vector>

#include "platform/base/StableHash.h"
#include "platform/components/textfile/SafeFile.h"

namespace loopora {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kLargestRecovery = 64 << 20;
constexpr std::string_view kHeader = "loopora recovery 1\n";
constexpr std::string_view kMediaField = "media\t";
constexpr std::string_view kDictationField = "dictation\t";
constexpr const char* kTextSuffix = ".txt";
constexpr const char* kLockSuffix = ".lock";
// Copies of the program that have the same dictation open at once, each with a file of its own.
constexpr int kMostOwnersOfOneDictation = 32;

// The name every copy of the program gives the same dictation: its file, else its media item.
std::string keyOf(const RecoveryItem& item) { return item.dictation.empty() ? item.media : item.dictation; }

std::string nameFor(const RecoveryItem& item, int copy) {
  char name[48];
  std::snprintf(name, sizeof name, "%016" PRIx64 "-%d", base::stableHash(keyOf(item)), copy);
  return name;
}

fs::path lockOf(const fs::path& textFile) {
  fs::path lock = textFile;
  return lock.replace_extension(kLockSuffix);
}

// A line break in a path would break the header; such an item is kept without it.
std::string field(const std::string& value) { return value.find('\n') == std::string::npos ? value : std::string(); }

bool blank(const std::string& text) { return text.find_first_not_of(" \t\r\n") == std::string::npos; }

// The recovery files in the folder, newest first.
std::vector<fs::path> recoveryFiles(const fs::path& folder) {
  std::vector<std::pair<fs::file_time_type, fs::path>> found;
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    if (it->path().extension() != kTextSuffix || !it->is_regular_file(error)) continue;
    found.emplace_back(it->last_write_time(error), it->path());
  }
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  std::vector<fs::path> files;
  for (auto& [time, file] : found) files.push_back(std::move(file));
  return files;
}

}  // namespace

std::string recoveryFileText(const RecoveryItem& item, const std::string& text) {
  return std::string(kHeader) + std::string(kMediaField) + field(item.media) + "\n" + std::string(kDictationField) +
         field(item.dictation) + "\n\n" + text;
}

std::optional<RecoveredText> parseRecoveryFile(const std::string& bytes) {
  if (!bytes.starts_with(kHeader)) return std::nullopt;
  RecoveredText found;
  std::size_t at = kHeader.size();
  for (auto [name, value] : {std::pair{kMediaField, &found.item.media}, std::pair{kDictationField, &found.item.dictation}}) {
    const std::size_t end = bytes.find('\n', at);
    if (end == std::string::npos || bytes.compare(at, name.size(), name) != 0) return std::nullopt;
    *value = bytes.substr(at + name.size(), end - at - name.size());
    at = end + 1;
  }
  if (bytes.compare(at, 1, "\n") != 0) return std::nullopt;
  found.text = bytes.substr(at + 1);
  return found;
}

DictationRecovery::DictationRecovery(fs::path folder, Document document, Clock::duration interval, fs::path legacyFile)
    : folder_(std::move(folder)), document_(std::move(document)), interval_(interval), legacyFile_(std::move(legacyFile)) {}

// The one file of earlier versions becomes a recovery file like the others. The rename is atomic, so
// of two programs starting at once only one gets it.
void DictationRecovery::adoptLegacyFile() {
  std::error_code error;
  if (legacyFile_.empty() || !fs::exists(legacyFile_, error)) return;
  safe_file::removeStaleTemporaries(legacyFile_.string());
  const auto text = safe_file::readAll(legacyFile_.string(), kLargestRecovery);
  fs::create_directories(folder_, error);
  const fs::path adopted = folder_ / ("legacy" + std::string(kTextSuffix));
  if (!text || blank(*text) || fs::exists(adopted, error)) return;
  if (!safe_file::replaceContents(adopted.string(), recoveryFileText({}, *text))) return;
  fs::remove(legacyFile_, error);
}

std::optional<RecoveredText> DictationRecovery::takeLeftOver() {
  adoptLegacyFile();
  for (const fs::path& file : recoveryFiles(folder_)) {
    auto lock = FileLock::tryTake(lockOf(file));
    if (!lock) continue;  // its owner is running
    // What the owner left half-written when it was killed.
    safe_file::removeStaleTemporaries(file.string());
    const auto bytes = safe_file::readAll(file.string(), kLargestRecovery);
    std::optional<RecoveredText> found = bytes ? parseRecoveryFile(*bytes) : std::nullopt;
    if (!found || blank(found->text)) {
      std::error_code error;
      if (bytes) fs::remove(file, error);  // nothing worth offering; what cannot be read stays
      lock->removeAndRelease();
      continue;
    }
    discard();
    owned_ = Owned{file.filename(), std::move(*lock), found->item};
    written_ = found->text;
    return found;
  }
  return std::nullopt;
}

std::optional<DictationRecovery::Owned> DictationRecovery::own(const RecoveryItem& item) {
  std::error_code error;
  fs::create_directories(folder_, error);
  for (int copy = 1; copy <= kMostOwnersOfOneDictation; ++copy) {
    const std::string name = nameFor(item, copy);
    if (auto lock = FileLock::tryTake(folder_ / (name + kLockSuffix))) {
      return Owned{name + kTextSuffix, std::move(*lock), item};
    }
  }
  return std::nullopt;
}

void DictationRecovery::follow(Clock::time_point now) {
  if (!document_.changed()) {
    if (owned_) discard();
    return;
  }
  const RecoveryItem item = document_.item ? document_.item() : RecoveryItem{};
  if (owned_ && keyOf(owned_->item) != keyOf(item)) discard();
  if (owned_ && owned_->item != item) {
    owned_->item = item;  // the same dictation, now also known by its other name
    written_.reset();
    writtenRevision_.reset();
  }
  if (!owned_) {
    // Taking a file creates the folder and tries up to kMostOwnersOfOneDictation locks: a folder that
    // cannot be written is tried again once an interval has passed, not on every tick.
    if (failedToOwnAt_ && now - *failedToOwnAt_ < interval_) return;
    owned_ = own(item);
    // Without a file of its own the text loses only the safety net.
    failedToOwnAt_ = owned_ ? std::nullopt : std::optional(now);
    if (!owned_) return;
  }
  if (written_ && now - lastWrite_ < interval_) return;
  const std::optional<std::uint64_t> revision = document_.revision ? std::optional(document_.revision()) : std::nullopt;
  if (written_ && revision && writtenRevision_ == revision) return;  // nothing typed since the last write
  std::string text = document_.text();
  if (document_.isSaved && document_.isSaved(text)) {
    discard();
    return;
  }
  writtenRevision_ = revision;
  if (written_ && *written_ == text) return;
  write(text, now);
}

std::optional<DictationRecovery::Clock::time_point> DictationRecovery::nextFollowDue(Clock::time_point now) const {
  if (!document_.changed()) return owned_ ? std::optional(now) : std::nullopt;
  if (!owned_) return failedToOwnAt_ ? *failedToOwnAt_ + interval_ : now;
  if (!written_) return std::max(now, lastWrite_ + interval_);
  if (document_.revision && writtenRevision_ == document_.revision()) return std::nullopt;
  return lastWrite_ + interval_;
}

void DictationRecovery::write(const std::string& text, Clock::time_point now) {
  // A folder that cannot be written loses only the safety net; the next interval tries again.
  if (safe_file::replaceContents(file().string(), recoveryFileText(owned_->item, text))) written_ = text;
  lastWrite_ = now;
}

void DictationRecovery::discard() {
  written_.reset();
  writtenRevision_.reset();
  if (!owned_) return;
  std::error_code error;
  fs::remove(file(), error);
  owned_->lock.removeAndRelease();
  owned_.reset();
}

}  // namespace loopora
