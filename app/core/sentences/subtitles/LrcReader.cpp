// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>
#include <string>

#include "app/core/sentences/subtitles/SubtitleReaders.h"
#include "app/core/sentences/subtitles/TimedTextLines.h"

namespace subtitles {
namespace {

using detail::trim;

// A time tag and the text of its line, kept as a place in one buffer of all the lines' texts: a
// line with many tags shares its text until the sentences are made.
struct TimedLine {
  double time;
  std::uint32_t textAt;
  std::uint32_t textLength;
};

// "[mm:ss.xx]", "[mm:ss]", and the "[mm:ss:xx]" some players write (hundredths after a colon).
std::optional<double> parseLrcTime(std::string_view tag) {
  const size_t first = tag.find(':');
  const size_t second = first == std::string_view::npos ? first : tag.find(':', first + 1);
  if (second != std::string_view::npos && tag.find_first_of(".,") == std::string_view::npos) {
    std::string dotted(tag);
    dotted[second] = '.';
    return detail::parseClock(dotted);
  }
  return detail::parseClock(tag);
}

std::optional<long> parseOffset(std::string_view value) {
  value = trim(value);
  if (!value.empty() && value.front() == '+') value.remove_prefix(1);
  long milliseconds = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), milliseconds);
  if (error != std::errc() || end != value.data() + value.size()) return std::nullopt;
  return milliseconds;
}

bool looksLikeTime(std::string_view tag) { return !tag.empty() && tag.front() >= '0' && tag.front() <= '9'; }

}  // namespace

SentenceRead readLrc(std::string_view utf8) {
  SentenceRead read;
  std::vector<TimedLine> timed;
  std::string texts;
  double offsetSeconds = 0;
  std::vector<double> times;
  for (detail::LineReader lines(utf8); !lines.atEnd();) {
    std::string_view line = trim(lines.next());
    if (line.empty()) continue;
    times.clear();
    bool unreadableTime = false;
    bool anyTag = false;
    while (line.starts_with('[')) {
      const size_t close = line.find(']');
      if (close == std::string_view::npos) break;
      const std::string_view tag = line.substr(1, close - 1);
      anyTag = true;
      if (const auto time = parseLrcTime(tag)) {
        times.push_back(*time);
      } else if (tag.starts_with("offset:")) {
        if (const auto offset = parseOffset(tag.substr(7))) offsetSeconds = double(*offset) / 1000;
      } else if (looksLikeTime(tag)) {
        unreadableTime = true;
      }
      line = trim(line.substr(close + 1));
    }
    if (times.empty()) {
      // Metadata tags ([ar:...], [ti:...]) are fine; text without a time, or a broken time, is not.
      if (!anyTag || unreadableTime) ++read.skipped;
      continue;
    }
    // A time given twice on one line is one sentence.
    std::sort(times.begin(), times.end());
    times.erase(std::unique(times.begin(), times.end()), times.end());
    const std::string text = detail::plainText(line);
    const auto textAt = std::uint32_t(texts.size());
    texts += text;
    for (const double time : times) timed.push_back({time, textAt, std::uint32_t(text.size())});
  }

  std::stable_sort(timed.begin(), timed.end(), [](const TimedLine& a, const TimedLine& b) { return a.time < b.time; });
  // Lines whose text is repeated under thousands of tags would make sentences far larger than the
  // file; such a file is refused instead of filling the memory.
  const size_t budget = kSentenceBytesPerFileByte * std::max(utf8.size(), kSmallestSentenceBudgetBase);
  size_t needed = 0, count = 0;
  for (const TimedLine& line : timed) {
    if (line.textLength == 0) continue;
    needed += sizeof(Sentence) + (line.textLength > 15 ? line.textLength + 1 : 0);
    ++count;
  }
  if (needed > budget) {
    read.skipped = 0;
    read.refusal = "its repeated lines would take more than " + std::to_string(kSentenceBytesPerFileByte) +
                   " bytes of memory for each byte of the file";
    return read;
  }
  read.sentences.reserve(count);
  // Each sentence ends at the next later time, where the lines of its own time end.
  for (size_t i = 0, laterTime = 0; i < timed.size(); ++i) {
    while (laterTime < timed.size() && timed[laterTime].time <= timed[i].time) ++laterTime;
    if (timed[i].textLength == 0) continue;  // an end marker
    const double start = std::max(0.0, timed[i].time - offsetSeconds);
    const double end = laterTime == timed.size() ? kUntilItemEnd : std::max(0.0, timed[laterTime].time - offsetSeconds);
    if (end <= start) continue;
    read.sentences.push_back({start, end, texts.substr(timed[i].textAt, timed[i].textLength)});
  }
  return read;
}

}  // namespace subtitles
