// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/core/sentences/SubtitleReadJob.h"

#include <utility>

#include "app/core/sentences/subtitles/SubtitleFile.h"

namespace loopora {

SubtitleFileRead readSubtitlesBeside(const std::filesystem::path& media) {
  const auto file = subtitles::findSubtitleFile(media);
  // With no subtitle file, the result has an empty path and no read.
  if (!file) return {};
  return {*file, subtitles::readSubtitleFile(*file)};
}

SubtitleReadJob::SubtitleReadJob(std::filesystem::path media, SubtitleFileReader reader)
    : media_(std::move(media)), reader_(std::move(reader)), worker_([this] {
        SubtitleFileRead read = reader_(media_);
        {
          std::lock_guard lock(resultMutex_);
          result_ = std::move(read);
        }
        // The result is stored under the lock before `finished_` is released. A caller that sees
        // `finished()` through the acquire load therefore also sees the result.
        finished_.store(true, std::memory_order_release);
      }) {}

std::optional<SubtitleFileRead> SubtitleReadJob::takeResult() {
  if (!finished()) return std::nullopt;
  std::lock_guard lock(resultMutex_);
  // Leaves nothing behind, so a second call returns nothing.
  return std::exchange(result_, std::nullopt);
}

}  // namespace loopora
