// SPDX-License-Identifier: GPL-3.0-or-later
// SubRip and WebVTT share one shape: blocks separated by blank lines, each an optional identifier,
// a timing line "start --> end" and the text. Files made by hand often lack the blank line
// between cues; a timing line inside a cue's text therefore starts the next cue.
#include <algorithm>
#include <string>

#include "app/core/sentences/subtitles/SubtitleReaders.h"
#include "app/core/sentences/subtitles/TimedTextLines.h"

namespace subtitles {
namespace {

using detail::trim;

enum class Dialect { SubRip, WebVtt };

bool isBlank(std::string_view line) { return trim(line).empty(); }
bool hasArrow(std::string_view line) { return line.find("-->") != std::string_view::npos; }
bool isNumber(std::string_view line) {
  line = trim(line);
  return !line.empty() && std::all_of(line.begin(), line.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// WebVTT blocks that are not cues: comments, style sheets and region definitions.
bool isVttSideBlock(std::string_view line) {
  line = trim(line);
  return line.starts_with("NOTE") || line.starts_with("STYLE") || line.starts_with("REGION");
}

SentenceRead readCues(std::string_view text, Dialect dialect) {
  const std::vector<std::string_view> lines = detail::splitLines(text);
  const size_t count = lines.size();
  SentenceRead read;
  size_t i = 0;
  const auto skipBlock = [&] {
    while (i < count && !isBlank(lines[i])) ++i;
  };
  if (dialect == Dialect::WebVtt && count > 0 && trim(lines[0]).starts_with("WEBVTT")) skipBlock();

  bool inJunk = false;
  while (i < count) {
    if (isBlank(lines[i])) {
      inJunk = false;
      ++i;
      continue;
    }
    size_t timing;
    if (hasArrow(lines[i])) {
      timing = i;
    } else if (i + 1 < count && hasArrow(lines[i + 1])) {
      timing = i + 1;
    } else if (dialect == Dialect::WebVtt && isVttSideBlock(lines[i])) {
      skipBlock();
      continue;
    } else {
      // A stray line: counted once per run, and left line by line so that a cue right after it
      // without a blank line between is still found.
      if (!inJunk) ++read.skipped;
      inJunk = true;
      ++i;
      continue;
    }
    inJunk = false;
    const auto times = detail::parseCueTimes(lines[timing]);
    i = timing + 1;
    std::vector<std::string_view> textLines;
    while (i < count && !isBlank(lines[i]) && !hasArrow(lines[i])) textLines.push_back(lines[i++]);
    if (i < count && hasArrow(lines[i]) && !textLines.empty() && isNumber(textLines.back())) {
      // The number was the next cue's identifier.
      textLines.pop_back();
      --i;
    }
    if (!times) {
      ++read.skipped;
      continue;
    }
    std::string joined;
    for (const std::string_view line : textLines) {
      if (!joined.empty()) joined.push_back(' ');
      joined.append(line);
    }
    read.sentences.push_back({times->start, times->end, detail::plainText(joined)});
  }
  detail::sortByStart(read.sentences);
  return read;
}

}  // namespace

SentenceRead readSrt(std::string_view utf8) { return readCues(utf8, Dialect::SubRip); }
SentenceRead readVtt(std::string_view utf8) { return readCues(utf8, Dialect::WebVtt); }

}  // namespace subtitles
