// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The strip lblSentence below the dictation area: where the learner is in the practice plan
// ("第3/41句，第2/5遍") while the region is a sentence, and how far the search for sentences in the
// item's pauses has come while it runs, once it has run for a second: a short item's search would
// only make the dictation area jump. Hidden when there is neither.
#include <functional>
#include <optional>
#include <string>

#include "app/core/practice/PracticePlan.h"
#include "app/core/sentences/ItemSentences.h"

namespace loopora {

class Form1;

// Ticks of searching before its progress is shown: one second.
inline constexpr int kFindingShownAfterTicks = 50;

// The strip's text; nothing when it is hidden. `progress` is the fraction of the search done.
std::optional<std::string> sentenceStatusText(SentenceSource source, double progress,
                                              const std::optional<PlanProgress>& plan);

class SentenceStatus {
 public:
  // `relayout` lays out the main window again once the strip has appeared or gone.
  SentenceStatus(Form1& form1, std::function<void()> relayout) : form1_(form1), relayout_(std::move(relayout)) {}

  // At each tick, after the plan has followed it. An item that cannot be played has no sentences to
  // speak of: its notice says what there is to say.
  void follow(const ItemSentences& sentences, const PracticePlan& plan, bool itemUnplayable);

 private:
  Form1& form1_;
  std::function<void()> relayout_;
  std::optional<std::string> shown_;
  int findingTicks_ = 0;
};

}  // namespace loopora
