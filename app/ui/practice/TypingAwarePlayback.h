// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Playback that minds the learner's typing, as one part of the main window: the typing pause, the
// pause key that can continue a little earlier, and the settings dialog that sets both, with the
// options kept in the app's own option file.
#include <filesystem>
#include <functional>
#include <optional>

#include "app/core/practice/PracticeState.h"
#include "app/core/practice/TypingOptions.h"
#include "app/core/practice/TypingPause.h"
#include "platform/components/playback/MediaPlayer.h"
#include "platform/forms/MenuItem.h"

namespace components {
class QtRichTextBox;
}

namespace loopora {

class TypingAwarePlayback {
 public:
  using Clock = TypingPause::Clock;
  using PlayerInUse = std::function<components::MediaPlayer*()>;
  // Shows the options to the learner; the options chosen, or nothing when cancelled.
  using AskOptions = std::function<std::optional<TypingOptions>(const TypingOptions&)>;

  TypingAwarePlayback(PracticeState& state, PlayerInUse player, std::filesystem::path optionFile, AskOptions ask);
  TypingAwarePlayback(const TypingAwarePlayback&) = delete;
  TypingAwarePlayback& operator=(const TypingAwarePlayback&) = delete;

  // The settings command, and the dictation area whose changes by the learner count as typing.
  // `afterEdit`, when given, hears each such change too.
  void connect(forms::MenuItem& settingsItem, components::QtRichTextBox& dictation,
               std::function<void()> afterEdit = {});

  // The pause key (F4).
  void pauseOrContinue();
  void textEdited(Clock::time_point now);
  // After every tick of the repeat engine.
  void tick(Clock::time_point now);
  // Asks for the options; kept only when the learner confirms them.
  void editOptions();

  const TypingOptions& options() const { return options_; }
  bool holdingForTyping() const { return pause_.holding(); }

 private:
  PracticeState& state_;
  PlayerInUse player_;
  std::filesystem::path optionFile_;
  AskOptions ask_;
  TypingOptions options_;
  TypingPause pause_{options_};
};

}  // namespace loopora
