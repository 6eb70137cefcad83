// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The saved regions in the main window: the two commands of the repeat menu (keep the current
// region; show the list) and the list's window, which follows the item being played. What the
// learner must know about the item's file (a damaged list, a list that could not be written) is
// said once: in a message box after a menu command, or in the list's window while it is open.
#include <filesystem>
#include <functional>

#include "app/core/practice/PracticeState.h"
#include "app/core/regions/SavedRegions.h"
#include "app/ui/regions/RegionListWindow.h"
#include "platform/components/dialogs/MessageBox.h"
#include "platform/components/playback/MediaPlayer.h"
#include "platform/forms/MenuItem.h"

namespace loopora {

struct SavedRegionMenu {
  forms::MenuItem& add;
  forms::MenuItem& list;
};

class SavedRegionCommands {
 public:
  using PlayerInUse = std::function<components::MediaPlayer*()>;

  SavedRegionCommands(PracticeState& state, PlayerInUse player, components::MessageBox& messages,
                      regions::RegionStore store);

  void connect(SavedRegionMenu menu);

  // Keeps the repeat region in the item's list, named by its times, and shows it in the list.
  void addCurrent();
  // Shows the list's window for the item being played.
  void showList();
  // Called on every tick: follows the item being played; the open window shows its list.
  void tick();

  SavedRegions& saved() { return saved_; }
  RegionListWindow& window() { return window_; }

 private:
  void follow();
  void refreshWindow();
  void tell(const std::string& text);
  void afterWindowChange(const RegionChange& change);

  PracticeState& state_;
  PlayerInUse player_;
  components::MessageBox& messages_;
  SavedRegions saved_;
  RegionListWindow window_;
  std::filesystem::path shownMedia_;  // the item whose list the window shows
};

}  // namespace loopora
