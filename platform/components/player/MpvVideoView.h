// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Shows the video of an MpvPlayer inside a widget, through mpv's software renderer: frames are drawn
// into an image of the widget's size and painted, which works on every Qt platform.
#include <mpv/render.h>

#include <QImage>
#include <QWidget>

namespace components {

class MpvPlayer;

class MpvVideoView final : public QWidget {
 public:
  // Without a usable player, or with a player whose output is null, the view stays black.
  MpvVideoView(MpvPlayer& player, bool render, QWidget* parent = nullptr);
  // Must run before the player is destroyed: mpv requires its render context to go first.
  ~MpvVideoView() override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void onRenderUpdate();

  mpv_render_context* context_ = nullptr;
  QImage frame_;
};

}  // namespace components
