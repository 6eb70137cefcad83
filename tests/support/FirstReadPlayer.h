// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A media player that passes every call on to another, remembers the first position read since
// `newTick` (within a repeat-engine tick, the position the engine compared with the region) and
// counts the position changes asked for. Shared by the real-player tests and the engine's
// benchmarks.
#include "platform/components/playback/MediaPlayer.h"

#include <optional>
#include <string>

namespace test_support {

class FirstReadPlayer final : public components::MediaPlayer {
 public:
  explicit FirstReadPlayer(components::MediaPlayer& inner) : inner_(inner) {}
  void newTick() { firstRead_.reset(); }
  std::optional<double> firstRead() const { return firstRead_; }

  void setURL(const std::string& url) override { inner_.setURL(url); }
  std::string URL() const override { return inner_.URL(); }
  std::optional<double> currentPosition() override {
    auto position = inner_.currentPosition();
    if (!firstRead_) firstRead_ = position;
    return position;
  }
  bool setCurrentPosition(double seconds) override {
    ++seeks;
    return inner_.setCurrentPosition(seconds);
  }
  bool play() override { return inner_.play(); }
  bool pause() override { return inner_.pause(); }
  bool stop() override { return inner_.stop(); }
  std::optional<int> playState() override { return inner_.playState(); }
  std::optional<double> duration() override { return inner_.duration(); }
  void setPlayCount(int count) override { inner_.setPlayCount(count); }
  int volume() override { return inner_.volume(); }
  void setVolume(int volume) override { inner_.setVolume(volume); }
  void setRepeatRegion(const std::optional<components::RepeatRegion>& region) override {
    inner_.setRepeatRegion(region);
  }
  bool repeatsRegion() override { return inner_.repeatsRegion(); }
  bool takeRegionWrap() override { return inner_.takeRegionWrap(); }

  int seeks = 0;  // position changes asked for

 private:
  components::MediaPlayer& inner_;
  std::optional<double> firstRead_;
};

}  // namespace test_support
