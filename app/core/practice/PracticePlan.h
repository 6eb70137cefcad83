// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The practice plan: each sentence repeated a set number of times (or for ever), with a gap before
// each repeat of either the fixed two seconds of the pause option or a share of the sentence's
// length, then the next sentence by itself. It watches the repeat engine's ticks: a repeat is a
// jump back from the second half of the region to its start.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/core/practice/PracticeState.h"
#include "app/core/sentences/subtitles/Sentence.h"
#include "platform/components/playback/MediaPlayer.h"

namespace loopora {

inline constexpr int kMaxPlanRepeats = 10;
// The gap as a share of the sentence's length, in percent; 0 is the fixed two seconds of the
// pause option.
inline constexpr int kPlanGapPercents[] = {0, 50, 100, 150, 200};

struct PlanOptions {
  int repeats = 0;  // plays of each sentence, 1 to 10; 0: for ever
  int gapPercent = 0;
  bool operator==(const PlanOptions&) const = default;
};

// Kept in the sentence options' file as "repeats=N" and "gap=P"; values out of range read as the defaults.
PlanOptions readPlanOptions(const std::filesystem::path& file);
bool writePlanOptions(const std::filesystem::path& file, const PlanOptions& options);

struct PlanProgress {
  size_t sentence = 0;  // from 1
  size_t sentences = 0;
  int repeat = 0;   // the play under way, from 1
  int repeats = 0;  // 0: for ever
  bool operator==(const PlanProgress&) const = default;
};

// "第3/41句，第2/5遍", or "第3/41句，第2遍" for ever.
std::string progressText(const PlanProgress& progress);

class PracticePlan {
 public:
  explicit PracticePlan(PlanOptions options = {}) : options_(options) {}

  const PlanOptions& options() const { return options_; }
  void setOptions(const PlanOptions& options) { options_ = options; }

  // Whether the engine pauses before a repeat, given the pause option, and for how many ticks.
  bool pausesBeforeRepeat(bool pauseOption) const { return pauseOption || options_.gapPercent > 0; }
  int pauseTicks(const PracticeState& state) const;

  // After each tick of the repeat engine: counts the repeats of the sentence that is the region and
  // moves on when they are done. After the last sentence's last repeat the player pauses.
  void tick(PracticeState& state, components::MediaPlayer* player, const std::vector<subtitles::Sentence>& sentences);

  // Where the learner is, while the region is a sentence of an item that has more than one.
  std::optional<PlanProgress> progress() const;

 private:
  void moveOn(PracticeState& state, components::MediaPlayer* player, const std::vector<subtitles::Sentence>& sentences);

  PlanOptions options_;
  float regionStart_ = -1;
  float regionEnd_ = -1;
  int repeat_ = 1;
  bool finished_ = false;
  bool jumpedBack_ = false;
  double lastPosition_ = 0;
  std::optional<size_t> sentence_;
  size_t sentences_ = 0;
};

}  // namespace loopora
