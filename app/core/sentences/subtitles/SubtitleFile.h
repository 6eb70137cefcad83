// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The subtitle or lyrics file beside a media file ("lesson.mp3" -> "lesson.srt", "lesson.vtt",
// "lesson.lrc", tried in that order), read in whichever encoding it was saved in.
#include <filesystem>
#include <optional>

#include "app/core/sentences/subtitles/Sentence.h"

namespace subtitles {

std::optional<std::filesystem::path> findSubtitleFile(const std::filesystem::path& media);

// The file's sentences; nothing when it cannot be read or its extension is none of the three. A file
// too large to be a subtitle file is refused without reading it (SentenceRead::refusal).
std::optional<SentenceRead> readSubtitleFile(const std::filesystem::path& file);

}  // namespace subtitles
