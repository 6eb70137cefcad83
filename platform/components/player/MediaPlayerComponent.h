// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The media player as a stock component of a form: it lives in a media player place (Mp0, Mp1) and
// owns its player for as long as the place has it; the Qt back end asks it for a view, an embedded
// player with its picture and control bar.
#include <QPointer>
#include <memory>

#include "platform/components/player/MpvPlayer.h"
#include "platform/components/player/PlayerWidget.h"
#include "platform/display/forms/qt/QtEmbeddable.h"
#include "platform/forms/ComponentHost.h"

namespace components {

class MediaPlayerComponent final : public forms::HostedComponent, public forms::qt::QtEmbeddable {
 public:
  explicit MediaPlayerComponent(MediaOutput output);
  // The view (and its render context) goes before the player.
  ~MediaPlayerComponent() override;

  MpvPlayer& player() { return *player_; }

  // mpv draws into one render context at a time, so a new view replaces the old one.
  QWidget* createView(QWidget* place) override;
  // The window closes and its media with it.
  void hostUnloading(forms::ComponentHost& host) override;

 private:
  MediaOutput output_;
  std::unique_ptr<MpvPlayer> player_;
  QPointer<PlayerWidget> view_;
};

// The player of a media player place, attaching a new one (with `output`) when the place has none.
MpvPlayer& playerOf(forms::MediaPlayerHost& place, MediaOutput output);

}  // namespace components
