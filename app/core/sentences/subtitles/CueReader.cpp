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
  detail::LineReader lines(text);
  SentenceRead read;
  const auto skipBlock = [&] {
    while (!lines.atEnd() && !isBlank(lines.peek())) lines.next();
  };
  if (dialect == Dialect::WebVtt && trim(lines.peek()).starts_with("WEBVTT")) skipBlock();

  bool inJunk = false;
  while (!lines.atEnd()) {
    const std::string_view line = lines.peek();
    if (isBlank(line)) {
      inJunk = false;
      lines.next();
      continue;
    }
    if (!hasArrow(line)) {
      lines.next();
      if (hasArrow(lines.peek())) continue;  // the identifier of the cue the next line starts
      if (dialect == Dialect::WebVtt && isVttSideBlock(line)) {
        skipBlock();
        continue;
      }
      // A stray line: counted once per run, and left line by line so that a cue right after it
      // without a blank line between is still found.
      if (!inJunk) ++read.skipped;
      inJunk = true;
      continue;
    }
    inJunk = false;
    const auto times = detail::parseCueTimes(lines.next());
    // The text lines are joined as they come; the last is held back, for it may be the next cue's
    // identifier rather than text.
    std::string joined;
    std::string_view held;
    bool holding = false;
    while (!lines.atEnd() && !isBlank(lines.peek()) && !hasArrow(lines.peek())) {
      if (holding) {
        if (!joined.empty()) joined.push_back(' ');
        joined.append(held);
      }
      held = lines.next();
      holding = true;
    }
    // A number right before a timing line is the next cue's identifier.
    const bool heldIsIdentifier = hasArrow(lines.peek()) && isNumber(held);
    if (holding && !heldIsIdentifier) {
      if (!joined.empty()) joined.push_back(' ');
      joined.append(held);
    }
    if (!times) {
      ++read.skipped;
      continue;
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
