// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/core/practice/PracticePlan.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "app/core/practice/PlayerReads.h"
#include "app/core/practice/RepeatEngine.h"
#include "app/core/practice/SentenceCommands.h"
#include "app/core/settings/OptionFile.h"

namespace loopora {
namespace {

// A gap longer than a minute is a region that is not a sentence; the learner would think it stuck.
constexpr int kLongestGapTicks = 60 * 1000 / kTimerIntervalMs;

std::optional<int> numberOption(const std::filesystem::path& file, const char* name) {
  const auto text = readOption(file, name);
  if (!text) return std::nullopt;
  int value = 0;
  const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
  if (error != std::errc() || end != text->data() + text->size()) return std::nullopt;
  return value;
}

bool isGapPercent(int percent) {
  return std::find(std::begin(kPlanGapPercents), std::end(kPlanGapPercents), percent) != std::end(kPlanGapPercents);
}

}  // namespace

PlanOptions readPlanOptions(const std::filesystem::path& file) {
  PlanOptions options;
  if (auto repeats = numberOption(file, "repeats"); repeats && *repeats >= 0 && *repeats <= kMaxPlanRepeats)
    options.repeats = *repeats;
  if (auto gap = numberOption(file, "gap"); gap && isGapPercent(*gap)) options.gapPercent = *gap;
  return options;
}

bool writePlanOptions(const std::filesystem::path& file, const PlanOptions& options) {
  return writeOption(file, "repeats", std::to_string(options.repeats)) &&
         writeOption(file, "gap", std::to_string(options.gapPercent));
}

std::string progressText(const PlanProgress& progress) {
  std::string text = "第" + std::to_string(progress.sentence) + "/" + std::to_string(progress.sentences) + "句，第" +
                     std::to_string(progress.repeat);
  if (progress.repeats > 0) text += "/" + std::to_string(progress.repeats);
  return text + "遍";
}

int PracticePlan::pauseTicks(const PracticeState& state) const {
  if (options_.gapPercent == 0) return kPauseBeforeRepeatTicks;
  const double length = std::max(0.0, double(state.repEnd) - double(state.repStart));
  const double ticks = length * options_.gapPercent / 100.0 * 1000.0 / kTimerIntervalMs;
  return std::clamp(int(std::lround(ticks)), 1, kLongestGapTicks);
}

void PracticePlan::tick(PracticeState& state, components::MediaPlayer* player,
                        const std::vector<subtitles::Sentence>& sentences) {
  if (state.repStart != regionStart_ || state.repEnd != regionEnd_) {
    regionStart_ = state.repStart;
    regionEnd_ = state.repEnd;
    repeat_ = 1;
    finished_ = false;
  }
  // An item of one sentence is the whole item: that is repeated as it always was.
  sentence_ = sentences.size() > 1 ? sentenceOfRegion(sentences, state) : std::nullopt;
  sentences_ = sentences.size();
  // A seek back from early in the region is the learner's, not a repeat.
  const double middle = (double(state.repStart) + double(state.repEnd)) / 2;
  const bool repeated = state.jumpedBack && !jumpedBack_ && lastPosition_ >= middle;
  jumpedBack_ = state.jumpedBack;
  if (repeated && !finished_) {
    if (sentence_ && options_.repeats > 0 && repeat_ >= options_.repeats) {
      moveOn(state, player, sentences);
    } else {
      ++repeat_;
    }
  }
  lastPosition_ = positionOf(player).value_or(0);
}

void PracticePlan::moveOn(PracticeState& state, components::MediaPlayer* player,
                          const std::vector<subtitles::Sentence>& sentences) {
  if (*sentence_ + 1 < sentences.size()) {
    SentenceCommands(state, player, sentences).practise(*sentence_ + 1);
    return;
  }
  // The plan is done: the last sentence waits at its start, with no pause pending that would
  // start it again, until the learner continues.
  finished_ = true;
  state.jumpedBack = false;
  state.pauseTicks = 0;
  jumpedBack_ = false;
  if (player) player->pause();
}

std::optional<PlanProgress> PracticePlan::progress() const {
  if (!sentence_) return std::nullopt;
  return PlanProgress{*sentence_ + 1, sentences_, repeat_, options_.repeats};
}

}  // namespace loopora
