// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <charconv>
#include <optional>
#include <string>

#include "app/core/sentences/subtitles/SubtitleReaders.h"
#include "app/core/sentences/subtitles/TimedTextLines.h"

namespace subtitles {
namespace {

using detail::trim;

struct TimedLine {
  double time;
  std::string text;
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
  double offsetSeconds = 0;
  for (std::string_view line : detail::splitLines(utf8)) {
    line = trim(line);
    if (line.empty()) continue;
    std::vector<double> times;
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
    const std::string text = detail::plainText(line);
    for (const double time : times) timed.push_back({time, text});
  }

  std::stable_sort(timed.begin(), timed.end(), [](const TimedLine& a, const TimedLine& b) { return a.time < b.time; });
  for (size_t i = 0; i < timed.size(); ++i) {
    if (timed[i].text.empty()) continue;  // an end marker
    const auto next = std::find_if(timed.begin() + long(i) + 1, timed.end(),
                                   [&](const TimedLine& t) { return t.time > timed[i].time; });
    const double start = std::max(0.0, timed[i].time - offsetSeconds);
    const double end = next == timed.end() ? kUntilItemEnd : std::max(0.0, next->time - offsetSeconds);
    if (end <= start) continue;
    read.sentences.push_back({start, end, timed[i].text});
  }
  return read;
}

}  // namespace subtitles
