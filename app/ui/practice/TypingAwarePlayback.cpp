// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/practice/TypingAwarePlayback.h"

#include "app/core/practice/PlayerReads.h"
#include "app/core/practice/RegionCommands.h"
#include "app/core/practice/Rewind.h"
#include "platform/components/richtext/QtRichTextBox.h"

namespace loopora {

// options_ is declared before pause_, so it is read from the file before pause_ is built from it.
TypingAwarePlayback::TypingAwarePlayback(PracticeState& state, PlayerInUse player, std::filesystem::path optionFile,
                                         AskOptions ask)
    : state_(state),
      player_(std::move(player)),
      optionFile_(std::move(optionFile)),
      ask_(std::move(ask)),
      options_(readTypingOptions(optionFile_)) {}

void TypingAwarePlayback::connect(forms::MenuItem& settingsItem, components::QtRichTextBox& dictation,
                                  std::function<void()> afterEdit) {
  settingsItem.onClick.connect([this] { editOptions(); });
  dictation.setLearnerEditHandler([this, afterEdit = std::move(afterEdit)] {
    textEdited(Clock::now());
    if (afterEdit) afterEdit();
  });
}

void TypingAwarePlayback::pauseOrContinue() {
  components::MediaPlayer* player = player_();
  // When the typing pause is holding, the key only hands control back to the learner, with no
  // rewind or toggle.
  if (pause_.takeOverByLearner(player)) return;
  // The rewind applies only when resuming from a pause, and only if the learner turned it on.
  if (options_.rewindOnResume && stateOf(player) == components::play_state::kPaused) {
    if (auto position = positionOf(player))
      player->setCurrentPosition(rewound(*position, options_.resumeRewind, state_));
  }
  RegionCommands(state_, player).pauseOrContinue();
}

void TypingAwarePlayback::textEdited(Clock::time_point now) { pause_.textEdited(now, player_(), state_); }

void TypingAwarePlayback::tick(Clock::time_point now) { pause_.tick(now, player_(), state_); }

void TypingAwarePlayback::editOptions() {
  // Without a way to ask, the settings command does nothing.
  if (!ask_) return;
  const auto chosen = ask_(options_);
  if (!chosen) return;
  // The chosen options are brought within their bounds before they are used or written.
  options_ = clamped(*chosen);
  // A folder that cannot be written keeps the options for this run only.
  writeTypingOptions(optionFile_, options_);
}

}  // namespace loopora
