// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/core/sentences/TranscriptSource.h"

#include <cmath>

#include "app/core/sentences/subtitles/SubtitleFile.h"
#include "platform/components/textfile/SafeFile.h"

namespace loopora {
namespace {

constexpr std::size_t kLargestTranscript = 16 << 20;

bool hasText(const std::string& text) { return text.find_first_not_of(" \t\r\n") != std::string::npos; }

// A region that is not simply the whole item.
bool regionIsSet(const PracticeState& region) {
  return region.repEnd > region.repStart && (region.repStart > 0 || region.repEnd < region.mediaLength);
}

}  // namespace

std::filesystem::path transcriptFileOf(const std::filesystem::path& media) {
  auto file = media;
  file.replace_extension(".transcript.txt");
  return file;
}

std::string linesWithin(const std::vector<subtitles::Sentence>& lines, double start, double end) {
  std::string text;
  for (const auto& line : lines) {
    const double middle = std::isfinite(line.end) ? (line.start + line.end) / 2 : line.start;
    if (middle < start || middle > end || line.text.empty()) continue;
    text += line.text;
    text += '\n';
  }
  return text;
}

std::optional<Transcript> transcriptFor(const std::filesystem::path& media, const PracticeState& region) {
  if (media.empty()) return std::nullopt;
  std::vector<subtitles::Sentence> lines;
  if (auto subtitleFile = subtitles::findSubtitleFile(media))
    if (auto read = subtitles::readSubtitleFile(*subtitleFile)) lines = std::move(read->sentences);
  if (regionIsSet(region)) {
    auto text = linesWithin(lines, region.repStart, region.repEnd);
    if (hasText(text)) return Transcript{std::move(text), TranscriptOrigin::RegionLines};
  }
  if (auto text = safe_file::readAll(transcriptFileOf(media).string(), kLargestTranscript); text && hasText(*text))
    return Transcript{std::move(*text), TranscriptOrigin::TranscriptFile};
  auto all = linesWithin(lines, -INFINITY, INFINITY);
  if (hasText(all)) return Transcript{std::move(all), TranscriptOrigin::AllLines};
  return std::nullopt;
}

}  // namespace loopora
