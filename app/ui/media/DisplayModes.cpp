// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/media/DisplayModes.h"

#include "platform/forms/MenuItem.h"

#include <optional>
#include <thread>

namespace loopora {
namespace {

using namespace std::chrono_literals;

// A player that is still opening its media reports itself transitioning.
void waitUntilOpened(components::MediaPlayer& player, std::chrono::milliseconds wait) {
  // Polls every 2 ms until the player stops transitioning or the deadline passes; it returns at
  // once when the player is not transitioning.
  const auto deadline = std::chrono::steady_clock::now() + wait;
  while (player.playState() == components::play_state::kTransitioning &&
         std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(2ms);
  }
}

}  // namespace

void carryMedia(components::MediaPlayer& from, components::MediaPlayer& to, std::chrono::milliseconds wait) {
  // An item still opening (a VCD loaded just before the switch) could not be stopped yet and would
  // start playing beside the new player.
  waitUntilOpened(from, wait);
  // The position is read only once `from` has opened; when there is none, `to` plays from its
  // start.
  const std::optional<double> position = from.currentPosition();
  to.setURL(from.URL());
  if (position) {
    waitUntilOpened(to, wait);
    to.setCurrentPosition(*position);
  }
  // `from` is stopped last, after `to` has its media and position.
  from.stop();
}

DisplayModes::DisplayModes(components::MediaPlayer& mp0, SeparateVideoWindow& form3, ModeMenu menu,
                           std::function<void()> layOut)
    : mp0_(mp0), form3_(form3), menu_(menu), layOut_(std::move(layOut)), player_(&mp0) {
  menu_.mnuModeAudio.onClick.connect([this] { mnuModeAudio_Click(); });
  menu_.mnuModeVideo.onClick.connect([this] { mnuModeVideo_Click(); });
  menu_.mnuIndV.onClick.connect([this] { mnuIndV_Click(); });
}

forms::MenuItem& DisplayModes::itemOf(int mode) const {
  switch (mode) {
    case play_mode::kVideo: return menu_.mnuModeVideo;
    case play_mode::kSeparateVideo: return menu_.mnuIndV;
    // Any value other than video or separate video maps to the audio item.
    default: return menu_.mnuModeAudio;
  }
}

void DisplayModes::check(int mode) {
  // Exactly one of the three items ends up checked.
  for (int m : {play_mode::kAudio, play_mode::kVideo, play_mode::kSeparateVideo}) itemOf(m).setChecked(m == mode);
}

void DisplayModes::bindAtStartUp(int mode) {
  if (mode != play_mode::kVideo && mode != play_mode::kSeparateVideo) mode = play_mode::kAudio;
  check(mode);
  playMode_ = mode;
  if (mode == play_mode::kSeparateVideo) {
    // Asking Form3 for its player creates the window when it does not exist.
    player_ = &form3_.player();
    form3_.show();
  } else {
    player_ = &mp0_;
  }
}

void DisplayModes::switchToMainPlayer(int mode) {
  // A checked item means this mode is already current, so nothing is carried or laid out again.
  // Between audio and video, both modes use Mp0, so no media is carried.
  if (itemOf(mode).checked()) return;
  check(mode);
  // Media is carried only when leaving separate video, because only that mode uses another player.
  if (playMode_ == play_mode::kSeparateVideo) carryMedia(form3_.player(), mp0_);
  playMode_ = mode;
  player_ = &mp0_;
  // Form3 is hidden on every switch to a main-player mode.
  form3_.hide();
  if (layOut_) layOut_();
}

void DisplayModes::mnuIndV_Click() {
  // Showing comes before the checked test, so choosing the command again in separate mode still
  // brings the window up.
  form3_.show();
  if (menu_.mnuIndV.checked()) return;
  check(play_mode::kSeparateVideo);
  components::MediaPlayer& mp1 = form3_.player();
  carryMedia(mp0_, mp1);
  player_ = &mp1;
  playMode_ = play_mode::kSeparateVideo;
  if (layOut_) layOut_();
}

void DisplayModes::separateWindowClosing() {
  if (playMode_ != play_mode::kSeparateVideo) return;
  // In separate mode the audio item is not checked, so switchToMainPlayer does not return early
  // and the media is carried to Mp0.
  switchToMainPlayer(play_mode::kAudio);
}

}  // namespace loopora
