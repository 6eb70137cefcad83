// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a dictation is checked against. With a repeat region smaller than the item and a subtitle or
// lyrics file beside the media, the text of the region's lines: the learner dictates the region. Else
// a plain transcript beside the media, "NAME.transcript.txt" for "NAME.mp3" (UTF-8), for the whole
// item; else the whole subtitle file's text.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/core/practice/PracticeState.h"
#include "app/core/sentences/subtitles/Sentence.h"

namespace loopora {

enum class TranscriptOrigin { RegionLines, TranscriptFile, AllLines };

struct Transcript {
  std::string text;
  TranscriptOrigin origin = TranscriptOrigin::AllLines;
};

// "lesson.mp3" -> "lesson.transcript.txt" in the same folder.
std::filesystem::path transcriptFileOf(const std::filesystem::path& media);

// The text of the lines whose middle lies in [start, end] (a line without an end: its start), one
// line each.
std::string linesWithin(const std::vector<subtitles::Sentence>& lines, double start, double end);

// Nothing when the media has neither a transcript nor subtitle lines with text.
std::optional<Transcript> transcriptFor(const std::filesystem::path& media, const PracticeState& region);

}  // namespace loopora
