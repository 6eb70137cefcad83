// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/core/sentences/subtitles/SubtitleFile.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <system_error>

#include "app/core/sentences/subtitles/SubtitleReaders.h"
#include "platform/components/textfile/PlainTextFile.h"
#include "platform/components/textfile/SafeFile.h"

namespace subtitles {
namespace {

// Subtitle files are small; anything larger is not one.
constexpr size_t kMaxSubtitleBytes = 16u << 20;

std::string lowered(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return text;
}

}  // namespace

// Each spelling is tried in turn and the first that names an existing regular file wins, so
// "lesson.srt" is chosen over "lesson.vtt". A candidate whose check fails with an error counts as
// absent.
std::optional<std::filesystem::path> findSubtitleFile(const std::filesystem::path& media) {
  // Files copied from Windows often carry their extension in capitals.
  static constexpr std::array<const char*, 6> kExtensions{".srt", ".SRT", ".vtt", ".VTT", ".lrc", ".LRC"};
  for (const char* extension : kExtensions) {
    std::filesystem::path candidate = media;
    candidate.replace_extension(extension);
    std::error_code error;
    if (std::filesystem::is_regular_file(candidate, error)) return candidate;
  }
  return std::nullopt;
}

// The extension is compared in lower case, so a file named "lesson.Srt" is still read as SubRip.
std::optional<SentenceRead> readSubtitleFile(const std::filesystem::path& file) {
  const std::string extension = lowered(file.extension().string());
  SentenceRead (*reader)(std::string_view) = nullptr;
  if (extension == ".srt") reader = readSrt;
  if (extension == ".vtt") reader = readVtt;
  if (extension == ".lrc") reader = readLrc;
  if (!reader) return std::nullopt;
  std::error_code error;
  const auto bytes = safe_file::readAll(file.string(), error, kMaxSubtitleBytes);
  // The limit is reported in whole megabytes: kMaxSubtitleBytes >> 20 gives 16.
  if (error == std::errc::file_too_large)
    return SentenceRead{{}, 0, "it is larger than " + std::to_string(kMaxSubtitleBytes >> 20) + " MB"};
  if (!bytes) return std::nullopt;
  // The bytes are decoded from whatever encoding they were saved in to UTF-8 first, because each
  // reader takes UTF-8 text.
  return reader(text_encoding::decodePlainText(*bytes).text);
}

}  // namespace subtitles
