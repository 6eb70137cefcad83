// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/sentences/SentencePractice.h"

#include "app/core/settings/OptionFile.h"

namespace loopora {

// Only the exact value "0" turns snapping off; any other value read gives Snapping::On.
Snapping readSnapping(const std::filesystem::path& file) {
  return readOption(file, "snap") == "0" ? Snapping::Off : Snapping::On;
}

// Returns whatever writeOption reports; the menu handler in connect() ignores it.
bool writeSnapping(const std::filesystem::path& file, Snapping snapping) {
  return writeOption(file, "snap", snapping == Snapping::On ? "1" : "0");
}

// snapping_ is read from settingsFile_ after that member has been moved in. This works only
// because settingsFile_ is declared before snapping_ in the class.
SentencePractice::SentencePractice(PracticeState& state, PlayerInUse player, std::filesystem::path settingsFile,
                                   pauses::SentenceCache cache)
    : state_(state),
      player_(std::move(player)),
      settingsFile_(std::move(settingsFile)),
      snapping_(readSnapping(settingsFile_)),
      sentences_(std::move(cache)) {}

void SentencePractice::connect(SentenceMenu menu) {
  // Each click builds a fresh SentenceCommands through commands(), so it acts on the player in use
  // and the sentences known at the moment of the click.
  menu.previous.onClick.connect([this] { commands().previousSentence(); });
  menu.next.onClick.connect([this] { commands().nextSentence(); });
  menu.repeat.onClick.connect([this] { commands().repeatSentence(); });
  menu.snap.setChecked(snapping_ == Snapping::On);
  // menu.snap is a reference member, so snap binds to the MenuItem itself. The lambda outlives the
  // SentenceMenu copy and stays valid as long as that item lives.
  menu.snap.onClick.connect([this, &snap = menu.snap] {
    // The check mark is set from the new value, then the value is saved.
    snapping_ = snapping_ == Snapping::On ? Snapping::Off : Snapping::On;
    snap.setChecked(snapping_ == Snapping::On);
    // A folder that cannot be written loses the option at exit, nothing more.
    writeSnapping(settingsFile_, snapping_);
  });
}

// The current option is passed on each call, so toggling takes effect at the next F2 or F3 without
// reconnecting.
void SentencePractice::setStart() { commands().setStart(snapping_); }
void SentencePractice::setEnd() { commands().setEnd(snapping_); }

void SentencePractice::tick() {
  const components::MediaPlayer* player = player_();
  // With no player in use, an empty path is followed.
  sentences_.follow(player ? localFileOf(player->URL()) : std::filesystem::path());
}

}  // namespace loopora
