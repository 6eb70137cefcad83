// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/core/practice/TypingOptions.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>

#include "app/core/settings/OptionFile.h"

namespace loopora {
namespace {

// The names in the option file, shared with the practice plan's options.
constexpr const char* kPauseWhileTyping = "typingPause";
// Times are kept as whole milliseconds and switches as 0 or 1.
constexpr const char* kStillness = "typingStillMs";
constexpr const char* kTypingRewind = "typingRewindMs";
constexpr const char* kRewindOnResume = "resumeRewind";
constexpr const char* kResumeRewind = "resumeRewindMs";

// This rounds to whole milliseconds, so 1.23456 gives 1.235.
double wholeMilliseconds(double seconds) { return std::round(seconds * 1000) / 1000; }

// NaN (from a damaged caller) takes the lower bound rather than passing through std::clamp.
double within(double seconds, double lowest, double highest) {
  if (!(seconds >= lowest)) return lowest;
  // Rounding after clamping means a written value reads back unchanged.
  return wholeMilliseconds(std::min(seconds, highest));
}

// The whole text must parse as a number. Empty text, trailing characters such as "12ms", or a
// value too large for `long` all give nothing, which keeps the default.
std::optional<long> numberOption(const std::filesystem::path& file, const char* name) {
  const auto text = readOption(file, name);
  if (!text) return std::nullopt;
  long value = 0;
  const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
  if (error != std::errc() || end != text->data() + text->size()) return std::nullopt;
  return value;
}

void readSeconds(const std::filesystem::path& file, const char* name, double& seconds) {
  // There is no range check here; `readTypingOptions` clamps afterwards.
  if (auto ms = numberOption(file, name)) seconds = double(*ms) / 1000;
}

void readSwitch(const std::filesystem::path& file, const char* name, bool& on) {
  // Any number other than 0 or 1, such as 2 or -1, leaves the default.
  if (auto value = numberOption(file, name); value && (*value == 0 || *value == 1)) on = *value == 1;
}

std::string millisecondsText(double seconds) { return std::to_string(std::lround(seconds * 1000)); }

}  // namespace

// The stillness is bounded below by kShortestStillness; both rewinds are bounded below by 0.
TypingOptions clamped(TypingOptions options) {
  options.stillness = within(options.stillness, kShortestStillness, kLongestStillness);
  options.typingRewind = within(options.typingRewind, 0, kLongestRewind);
  options.resumeRewind = within(options.resumeRewind, 0, kLongestRewind);
  return options;
}

TypingOptions readTypingOptions(const std::filesystem::path& file) {
  // Each option missing or malformed in the file keeps its default.
  TypingOptions options;
  readSwitch(file, kPauseWhileTyping, options.pauseWhileTyping);
  readSeconds(file, kStillness, options.stillness);
  readSeconds(file, kTypingRewind, options.typingRewind);
  readSwitch(file, kRewindOnResume, options.rewindOnResume);
  readSeconds(file, kResumeRewind, options.resumeRewind);
  return clamped(options);
}

bool writeTypingOptions(const std::filesystem::path& file, const TypingOptions& given) {
  // Clamping before writing makes the file hold what reading would give. The `&&` chain stops at
  // the first failed write, leaving the later options unwritten and returning false.
  const TypingOptions options = clamped(given);
  return writeOption(file, kPauseWhileTyping, options.pauseWhileTyping ? "1" : "0") &&
         writeOption(file, kStillness, millisecondsText(options.stillness)) &&
         writeOption(file, kTypingRewind, millisecondsText(options.typingRewind)) &&
         writeOption(file, kRewindOnResume, options.rewindOnResume ? "1" : "0") &&
         writeOption(file, kResumeRewind, millisecondsText(options.resumeRewind));
}

}  // namespace loopora
