// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the three subtitle and lyrics readers share: lines of any line-end convention, clock times
// as these files write them, and text with its markup taken out.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/core/sentences/subtitles/Sentence.h"

namespace subtitles::detail {

// The lines of a text one at a time, split at CR LF, LF or a lone CR; a last line without an end is
// kept. Holds no list of lines, so that a file of millions of empty lines costs nothing to walk.
class LineReader {
 public:
  explicit LineReader(std::string_view text) : rest_(text) {}
  bool atEnd() const { return rest_.empty(); }
  // The next line without taking it; empty at the end.
  std::string_view peek() const;
  std::string_view next();

 private:
  std::string_view rest_;
};

std::string_view trim(std::string_view text);

// "h:mm:ss,mmm", "mm:ss.mmm", "m:ss" and the like: the leading field may be any size, the others
// are below 60; the fraction takes '.' or ','. Nothing for anything else.
std::optional<double> parseClock(std::string_view text);

// A cue's timing line "start --> end [settings]"; nothing when either time is unreadable or the
// end is not after the start.
struct CueTimes {
  double start;
  double end;
};
std::optional<CueTimes> parseCueTimes(std::string_view line);

// Text without HTML-like tags (<i>, <c.yellow>, <00:01.000>) and {\an8}-style overrides, with the
// common entities decoded and runs of spaces made one.
std::string plainText(std::string_view marked);

// Sorts by start (cues in a file need not be in order), keeping the file's order for equal starts.
void sortByStart(std::vector<Sentence>& sentences);

}  // namespace subtitles::detail
