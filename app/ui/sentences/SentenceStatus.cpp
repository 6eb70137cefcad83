// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/sentences/SentenceStatus.h"

#include <algorithm>
#include <cmath>

#include "app/ui/forms/Form1.h"
#include "platform/forms/Controls.h"

namespace loopora {

// For example, progress 0.456 gives floor(45.6) = 45, shown as "45%". A value above 1 shows 100%.
std::optional<std::string> sentenceStatusText(SentenceSource source, double progress,
                                              const std::optional<PlanProgress>& plan) {
  if (source == SentenceSource::Finding) {
    const int percent = std::clamp(int(std::floor(progress * 100)), 0, 100);
    return "正在查找句子… " + std::to_string(percent) + "%";
  }
  // A running search outranks the plan's progress. The plan shows only when the source is not
  // Finding.
  if (plan) return progressText(*plan);
  return std::nullopt;
}

void SentenceStatus::follow(const ItemSentences& sentences, const PracticePlan& plan, bool itemUnplayable) {
  // Counts consecutive ticks spent finding; any other source resets the count to 0.
  findingTicks_ = sentences.source() == SentenceSource::Finding ? findingTicks_ + 1 : 0;
  // At 50 ticks the search is still hidden; it shows from tick 51.
  const bool searchShown = findingTicks_ > kFindingShownAfterTicks;
  const SentenceSource source =
      sentences.source() == SentenceSource::Finding && !searchShown ? SentenceSource::None : sentences.source();
  auto text = itemUnplayable ? std::nullopt : sentenceStatusText(source, sentences.progress(), plan.progress());
  // Unchanged text skips all label work.
  if (text == shown_) return;
  auto& strip = form1_.get<forms::Label>("lblSentence");
  // Relayout is needed only when the strip appears or goes, not when its caption changes.
  const bool visibilityChanges = text.has_value() != shown_.has_value();
  if (text) strip.setCaption(*text);
  strip.setVisible(text.has_value());
  shown_ = std::move(text);
  if (visibilityChanges && relayout_) relayout_();
}

}  // namespace loopora
