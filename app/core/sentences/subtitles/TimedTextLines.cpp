// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/core/sentences/subtitles/TimedTextLines.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace subtitles::detail {
namespace {

// Line ends are left out on purpose. LineReader has already split them off, and appendCollapsed
// handles them separately.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\f' || c == '\v'; }

// Digits only, at most `maxDigits` of them, so that a field can never overflow.
std::optional<long> parseDigits(std::string_view text, size_t maxDigits) {
  // At most maxDigits digits are allowed. With the 9 that parseClock allows a fraction, every
  // value still fits in a long.
  if (text.empty() || text.size() > maxDigits) return std::nullopt;
  // This check is needed because std::from_chars would otherwise accept a leading '-'.
  if (!std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) return std::nullopt;
  long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Every run of spaces, tabs and line ends becomes one space, and none is put at the start of
// `out`. For example, "a \t\n b" gives "a b". A trailing space can remain; plainText trims it.
void appendCollapsed(std::string& out, std::string_view piece) {
  for (const char c : piece) {
    const bool space = isSpace(c) || c == '\n' || c == '\r';
    if (space) {
      if (!out.empty() && out.back() != ' ') out.push_back(' ');
    } else {
      out.push_back(c);
    }
  }
}

}  // namespace

// This looks up to the first CR or LF without moving. At the end, rest_ is empty, so the line is
// empty too.
std::string_view LineReader::peek() const { return rest_.substr(0, rest_.find_first_of("\r\n")); }

std::string_view LineReader::next() {
  const size_t end = rest_.find_first_of("\r\n");
  const std::string_view line = rest_.substr(0, end);
  if (end == std::string_view::npos) {
    rest_ = {};
  } else {
    // Only a CR directly followed by LF is taken as one line end. "a\r\rb" gives "a", "" and "b".
    // After "a\n", rest_ is empty, so no empty last line is made.
    const bool crlf = rest_[end] == '\r' && end + 1 < rest_.size() && rest_[end + 1] == '\n';
    rest_.remove_prefix(end + (crlf ? 2 : 1));
  }
  return line;
}

std::string_view trim(std::string_view text) {
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  return text;
}

// The text is split at colons into at most three fields, and a fourth field gives nothing. For
// example, "01:02:03,500" gives 3600 + 120 + 3 + 0.5 = 3723.5, and "1:05" gives 65.
std::optional<double> parseClock(std::string_view text) {
  text = trim(text);
  std::array<std::string_view, 3> fields;
  size_t count = 0;
  while (true) {
    const size_t colon = text.find(':');
    if (count == fields.size()) return std::nullopt;
    fields[count++] = text.substr(0, colon);
    if (colon == std::string_view::npos) break;
    text.remove_prefix(colon + 1);
  }
  // A lone number such as "5" has no colon and is not a clock.
  if (count < 2) return std::nullopt;

  std::string_view secondsField = fields[count - 1];
  double fraction = 0;
  const size_t point = secondsField.find_first_of(".,");
  if (point != std::string_view::npos) {
    const std::string_view digits = secondsField.substr(point + 1);
    const auto value = parseDigits(digits, 9);
    if (!value) return std::nullopt;
    double scale = 1;
    // The scale is 10 to the number of digits written, so ".5" and ".500" both give 0.5.
    for (size_t i = 0; i < digits.size(); ++i) scale *= 10;
    fraction = double(*value) / scale;
    secondsField = secondsField.substr(0, point);
  }
  const auto seconds = parseDigits(secondsField, 2);
  if (!seconds || *seconds >= 60) return std::nullopt;

  double total = double(*seconds) + fraction;
  if (count == 3) {
    const auto minutes = parseDigits(fields[1], 2);
    // Hours may have up to six digits. With only two fields, the minutes take that role at 484.
    const auto hours = parseDigits(fields[0], 6);
    if (!minutes || *minutes >= 60 || !hours) return std::nullopt;
    total += double(*minutes) * 60 + double(*hours) * 3600;
  } else {
    const auto minutes = parseDigits(fields[0], 6);
    if (!minutes) return std::nullopt;
    total += double(*minutes) * 60;
  }
  return total;
}

std::optional<CueTimes> parseCueTimes(std::string_view line) {
  const size_t arrow = line.find("-->");
  if (arrow == std::string_view::npos) return std::nullopt;
  const std::string_view left = trim(line.substr(0, arrow));
  std::string_view right = trim(line.substr(arrow + 3));
  // Cue settings ("align:start", SRT's "X1:...") follow the end time after a space.
  const size_t space = right.find_first_of(" \t");
  // This keeps "00:00:02,500" out of "00:00:02,500 align:start".
  if (space != std::string_view::npos) right = right.substr(0, space);
  const auto start = parseClock(left);
  const auto end = parseClock(right);
  if (!start || !end || *end <= *start) return std::nullopt;
  return CueTimes{*start, *end};
}

std::string plainText(std::string_view marked) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 6> kEntities{
      {{"&amp;", "&"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&nbsp;", " "}, {"&quot;", "\""}, {"&apos;", "'"}}};
  std::string out;
  out.reserve(marked.size());
  // Once a closing mark is found nowhere after some point, it is not looked for again: a line of
  // thousands of '<' would otherwise search the rest of the line for each.
  size_t noTagCloseFrom = std::string_view::npos, noOverrideCloseFrom = std::string_view::npos;
  size_t i = 0;
  while (i < marked.size()) {
    const char c = marked[i];
    if (c == '<' || (c == '{' && i + 1 < marked.size() && marked[i + 1] == '\\')) {
      size_t& noCloseFrom = c == '<' ? noTagCloseFrom : noOverrideCloseFrom;
      // Once a search for the close has failed at some position, every later position would fail
      // too. The search is skipped there, and the mark is kept as a plain character.
      const size_t close = i >= noCloseFrom ? std::string_view::npos : marked.find(c == '<' ? '>' : '}', i + 1);
      if (close != std::string_view::npos) {
        i = close + 1;
        continue;
      }
      noCloseFrom = std::min(noCloseFrom, i);
    }
    // Only the six listed entities are decoded. Any other '&' is copied as it is, and "&nbsp;"
    // joins the space collapsing.
    if (c == '&') {
      const auto entity = std::find_if(kEntities.begin(), kEntities.end(),
                                       [&](const auto& e) { return marked.substr(i).starts_with(e.first); });
      if (entity != kEntities.end()) {
        appendCollapsed(out, entity->second);
        i += entity->first.size();
        continue;
      }
    }
    appendCollapsed(out, marked.substr(i, 1));
    ++i;
  }
  // Trimming removes the one trailing space that collapsing may leave.
  return std::string(trim(out));
}

void sortByStart(std::vector<Sentence>& sentences) {
  std::stable_sort(sentences.begin(), sentences.end(),
                   [](const Sentence& a, const Sentence& b) { return a.start < b.start; });
}

}  // namespace subtitles::detail

namespace subtitles {

// For example, with itemLength 10, {9, kUntilItemEnd} becomes {9, 10}, while {10, 12} is removed
// because it starts at the length.
std::vector<Sentence> clampToLength(std::vector<Sentence> sentences, double itemLength) {
  std::erase_if(sentences, [&](const Sentence& s) { return s.start >= itemLength; });
  for (Sentence& sentence : sentences) sentence.end = std::min(sentence.end, itemLength);
  return sentences;
}

}  // namespace subtitles
