// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window's sentence-by-sentence practice: the sentences of the item being played, the
// commands of the repeat menu that use them (previous, next and repeat sentence; set start and set
// end snapped to sentence edges), and the snapping option, kept in a settings file of its own
// beside Settings.set so that Settings.set keeps its lines.
#include <filesystem>
#include <functional>

#include "app/core/practice/PracticeState.h"
#include "app/core/practice/SentenceCommands.h"
#include "app/core/sentences/ItemSentences.h"
#include "platform/forms/MenuItem.h"

namespace loopora {

// The option's line in the file: "snap=1" or "snap=0". Snapping is on unless the file says otherwise.
Snapping readSnapping(const std::filesystem::path& file);
bool writeSnapping(const std::filesystem::path& file, Snapping snapping);

struct SentenceMenu {
  forms::MenuItem& previous;
  forms::MenuItem& next;
  forms::MenuItem& repeat;
  forms::MenuItem& snap;
};

class SentencePractice {
 public:
  using PlayerInUse = std::function<components::MediaPlayer*()>;

  SentencePractice(PracticeState& state, PlayerInUse player, std::filesystem::path settingsFile,
                   pauses::SentenceCache cache = {});

  // Connects the sentence commands and shows the option's check mark.
  void connect(SentenceMenu menu);

  // Set start and set end (F2, F3), snapped when the option is on.
  void setStart();
  void setEnd();
  // Makes sentence `index` the region and plays it from its start.
  void practise(size_t index) { commands().practise(index); }

  // Called on every tick: follows the item being played.
  void tick();

  const ItemSentences& sentences() const { return sentences_; }
  Snapping snapping() const { return snapping_; }

 private:
  SentenceCommands commands() { return SentenceCommands(state_, player_(), sentences_.sentences()); }

  PracticeState& state_;
  PlayerInUse player_;
  std::filesystem::path settingsFile_;
  Snapping snapping_;
  ItemSentences sentences_;
};

}  // namespace loopora
