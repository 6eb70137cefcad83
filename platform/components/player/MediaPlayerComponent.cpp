// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/components/player/MediaPlayerComponent.h"

namespace components {

MediaPlayerComponent::MediaPlayerComponent(MediaOutput output)
    : output_(output), player_(std::make_unique<MpvPlayer>(output)) {
  player_->setVolume(50);
}

// view_ is a QPointer, so a view already destroyed elsewhere reads null and the delete does
// nothing; the view goes before player_.
MediaPlayerComponent::~MediaPlayerComponent() { delete view_.data(); }

QWidget* MediaPlayerComponent::createView(QWidget* place) {
  // The old view goes first, so only one view draws from the player at a time.
  delete view_.data();
  view_ = new PlayerWidget(*player_, output_ != MediaOutput::Null, place);
  return view_.data();
}

void MediaPlayerComponent::hostUnloading(forms::ComponentHost&) { player_->setURL(""); }

MpvPlayer& playerOf(forms::MediaPlayerHost& place, MediaOutput output) {
  // An existing component is reused, and `output` is then ignored.
  if (auto* component = place.componentAs<MediaPlayerComponent>()) return component->player();
  auto component = std::make_unique<MediaPlayerComponent>(output);
  // Taken before the move, since `component` is empty afterwards and the place owns it.
  MpvPlayer& player = component->player();
  place.attach(std::move(component));
  return player;
}

}  // namespace components
