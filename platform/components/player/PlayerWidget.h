// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An embedded media player as users know it: the picture on top and a control bar below it (play or
// pause, stop, position slider, time, volume). It shows a player that lives longer than it.
#include <QIcon>
#include <QTimer>
#include <QWidget>
#include <optional>

#include "platform/components/player/MpvPlayer.h"

class QLabel;
class QSlider;
class QToolButton;

namespace components {

class MpvVideoView;

class PlayerWidget final : public QWidget {
 public:
  // `showVideo`: render the player's picture (needs a player made with MediaOutput::Devices).
  PlayerWidget(MpvPlayer& player, bool showVideo, QWidget* parent = nullptr);
  ~PlayerWidget() override;

  MpvPlayer& player() { return player_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void buildControlBar(QWidget* bar);
  void togglePlay();
  void seekToSlider();
  void refresh();

  MpvPlayer& player_;
  MpvVideoView* video_ = nullptr;
  QToolButton* playButton_ = nullptr;
  QToolButton* stopButton_ = nullptr;
  QSlider* position_ = nullptr;
  QLabel* time_ = nullptr;
  QSlider* volume_ = nullptr;
  QTimer refreshTimer_;
  // Looked up once: a theme lookup on every refresh costs more than the rest of the refresh.
  QIcon playIcon_, pauseIcon_;
  std::optional<bool> showsPlaying_;
};

}  // namespace components
