// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/regions/SavedRegionCommands.h"

#include "app/core/sentences/ItemSentences.h"
#include "app/ui/ProgramTitle.h"

namespace loopora {

// The window's actions call back into saved_: a jump goes straight to the player in use, while a
// rename or removal goes through afterWindowChange, which refreshes the window.
SavedRegionCommands::SavedRegionCommands(PracticeState& state, PlayerInUse player, components::MessageBox& messages,
                                         regions::RegionStore store)
    : state_(state),
      player_(std::move(player)),
      messages_(messages),
      saved_(std::move(store)),
      window_({[this](size_t index) { saved_.jump(index, state_, player_()); },
               [this](size_t index, const std::string& name) { afterWindowChange(saved_.rename(index, name)); },
               [this](size_t index) { afterWindowChange(saved_.remove(index)); }}) {}

void SavedRegionCommands::connect(SavedRegionMenu menu) {
  menu.add.onClick.connect([this] { addCurrent(); });
  menu.list.onClick.connect([this] { showList(); });
}

// With no player in use, an empty path is followed.
void SavedRegionCommands::follow() {
  const components::MediaPlayer* player = player_();
  saved_.follow(player ? localFileOf(player->URL()) : std::filesystem::path());
}

void SavedRegionCommands::addCurrent() {
  follow();
  // A problem found while following the item is reported before the add's own problem, each in its
  // own message box.
  if (auto problem = saved_.takeProblem()) tell(*problem);
  const RegionChange change = saved_.addCurrent(state_);
  if (!change.problem.empty()) tell(change.problem);
  if (!change.changed) return;
  // Shown without taking the keys from the dictation area, as the sign that the region is kept.
  if (!window_.visible()) window_.show(saved_.media().filename().string(), saved_.list(), WindowFocus::Keep);
  refreshWindow();
  // The last row of the refreshed list is selected.
  window_.selectRow(saved_.list().size() - 1);
}

void SavedRegionCommands::showList() {
  follow();
  if (auto problem = saved_.takeProblem()) tell(*problem);
  // Any problem is told in a message box here, so the window's notice is cleared rather than
  // repeating it.
  window_.setNotice({});
  window_.show(saved_.media().filename().string(), saved_.list(), WindowFocus::Take);
  shownMedia_ = saved_.media();
}

void SavedRegionCommands::tick() {
  follow();
  // The window is refreshed only when the item has changed; both showList and refreshWindow record
  // which item it shows.
  if (window_.visible() && saved_.media() != shownMedia_) refreshWindow();
}

void SavedRegionCommands::refreshWindow() {
  // The old item's notice is cleared only when the item changes. Because takeProblem consumes the
  // problem, a notice shown once stays until the next item or change.
  const bool otherItem = saved_.media() != shownMedia_;
  if (otherItem) window_.setNotice({});
  if (auto problem = saved_.takeProblem()) window_.setNotice(*problem);
  window_.showList(saved_.media().filename().string(), saved_.list());
  shownMedia_ = saved_.media();
}

void SavedRegionCommands::afterWindowChange(const RegionChange& change) {
  // An unchanged list leaves the window alone; otherwise an empty problem hides the notice.
  if (!change.changed) return;
  window_.setNotice(change.problem);
  window_.showList(saved_.media().filename().string(), saved_.list());
}

void SavedRegionCommands::tell(const std::string& text) {
  // One OK button with an exclamation icon, titled with the program's name.
  messages_.show(components::MessageRequest{text, kProgramTitle, components::MessageButtons::Ok,
                                            components::MessageIcon::Exclamation, components::DefaultButton::First});
}

}  // namespace loopora
