// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A deterministic media player on a virtual clock: time moves only when the test advances it.
#include <optional>
#include <string>
#include <utility>

#include "platform/components/playback/MediaPlayer.h"

namespace loopora_test {

class FakeMediaPlayer final : public components::MediaPlayer {
 public:
  // Loads an item of `length` seconds, playing from 0.
  void load(double length) {
    setURL("file:///lesson.mp3");
    length_ = length;
  }

  void setURL(const std::string& url) override {
    url_ = url;
    loaded_ = !url.empty();
    position_ = 0;
    state_ = loaded_ ? components::play_state::kPlaying : components::play_state::kUndefined;
  }
  std::string URL() const override { return url_; }
  std::optional<double> currentPosition() override {
    if (!loaded_) return std::nullopt;
    return position_;
  }
  bool setCurrentPosition(double seconds) override {
    if (!loaded_) return false;
    ++seeks;
    position_ = seconds < 0 ? 0 : seconds;
    return true;
  }
  bool play() override {
    if (!loaded_) return false;
    ++plays;
    state_ = components::play_state::kPlaying;
    return true;
  }
  bool pause() override {
    if (!loaded_) return false;
    ++pauses;
    if (state_ != components::play_state::kStopped) state_ = components::play_state::kPaused;
    return true;
  }
  bool stop() override {
    if (!loaded_) return false;
    state_ = components::play_state::kStopped;
    position_ = 0;
    return true;
  }
  std::optional<int> playState() override { return state_; }
  std::optional<double> duration() override {
    if (!loaded_) return std::nullopt;
    return length_;
  }
  void setPlayCount(int count) override { playCount = count; }
  int volume() override { return volume_; }
  void setVolume(int volume) override { volume_ = volume; }

  // The region last handed over; the player repeats it itself only when `repeatsRegions` is set.
  void setRepeatRegion(const std::optional<components::RepeatRegion>& wanted) override { region = wanted; }
  bool repeatsRegion() override { return repeatsRegions && region.has_value(); }
  bool takeRegionWrap() override { return std::exchange(wrapHeard, false); }

  // Moves the virtual clock: a playing item advances and loops at its end.
  void advance(double seconds) {
    if (state_ != components::play_state::kPlaying) return;
    position_ += seconds;
    if (length_ > 0 && position_ >= length_) position_ -= length_;
  }
  // Forces a state, as a player changing items would report it.
  void forceState(int state) { state_ = state; }
  void forceLength(double length) { length_ = length; }
  void forcePosition(double seconds) { position_ = seconds; }

  int plays = 0;
  int pauses = 0;
  int seeks = 0;
  int playCount = 1;
  bool repeatsRegions = false;
  std::optional<components::RepeatRegion> region;
  bool wrapHeard = false;  // reported once by the next takeRegionWrap

 private:
  std::string url_;
  bool loaded_ = false;
  double position_ = 0;
  double length_ = 0;
  int state_ = components::play_state::kUndefined;
  int volume_ = 50;
};

}  // namespace loopora_test
