// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The three display modes: audio (a player strip under the dictation area), video (the embedded
// player beside it) and separate video (the picture in Form3, floating above other windows). The
// mode decides which player is in use; switching to or from separate video carries the media and
// its position from one player to the other.
#include <chrono>
#include <functional>

#include "platform/components/playback/MediaPlayer.h"

namespace forms {
class MenuItem;
}

namespace loopora {

namespace play_mode {
inline constexpr int kAudio = 0;
inline constexpr int kVideo = 1;
inline constexpr int kSeparateVideo = 2;
}  // namespace play_mode

// The play count both players are given when made: the item starts over at its end, so the repeat
// engine, not the player, decides when playback stops.
inline constexpr int kPlayCountLoop = 9999;

// Form3 as the modes need it. Asking for its player or showing it creates the window when it does
// not exist (which runs its Load).
class SeparateVideoWindow {
 public:
  virtual ~SeparateVideoWindow() = default;
  virtual components::MediaPlayer& player() = 0;
  virtual void show() = 0;
  virtual void hide() = 0;
};

// The check-marked items of the menu "模式(&M)".
struct ModeMenu {
  forms::MenuItem& mnuModeAudio;
  forms::MenuItem& mnuModeVideo;
  forms::MenuItem& mnuIndV;
};

// How long a switch waits for the new player to open the media before it sets the carried
// position: a local file opens in tens of milliseconds.
inline constexpr std::chrono::milliseconds kOpenWait{2000};

class DisplayModes {
 public:
  // Connects the Click events of the three menu items. `layOut` arranges the main window for the
  // current mode (Resiz).
  DisplayModes(components::MediaPlayer& mp0, SeparateVideoWindow& form3, ModeMenu menu, std::function<void()> layOut);

  int playMode() const { return playMode_; }
  // The player in use: Mp0 in audio and video mode, Form3's Mp1 in separate-video mode.
  components::MediaPlayer* player() const { return player_; }

  // Applies the mode read at start-up. A value the program never writes (other than 0, 1, 2) is
  // taken as audio mode, so the player is always bound and an opened file always plays.
  void bindAtStartUp(int mode);

  void mnuModeAudio_Click() { switchToMainPlayer(play_mode::kAudio); }
  void mnuModeVideo_Click() { switchToMainPlayer(play_mode::kVideo); }
  void mnuIndV_Click();

  // The learner closed Form3. In separate-video mode its player goes with it, so playback falls back
  // to the embedded player in audio mode, carrying the media and position as the audio command
  // does; in the other modes nothing changes. Call before the window's player is destroyed.
  void separateWindowClosing();

 private:
  forms::MenuItem& itemOf(int mode) const;
  void check(int mode);
  void switchToMainPlayer(int mode);

  components::MediaPlayer& mp0_;
  SeparateVideoWindow& form3_;
  ModeMenu menu_;
  std::function<void()> layOut_;
  int playMode_ = play_mode::kAudio;
  components::MediaPlayer* player_ = nullptr;
};

// Loads `from`'s media into `to` (which starts it), then, once `to` has opened it, moves `to` to
// `from`'s position, and stops `from`. Each player still opening its media is waited for, at most
// `wait`.
void carryMedia(components::MediaPlayer& from, components::MediaPlayer& to,
                std::chrono::milliseconds wait = kOpenWait);

}  // namespace loopora
