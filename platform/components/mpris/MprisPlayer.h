// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a program shows and offers to the desktop's media controls: its state as values, and the
// commands the desktop may send. The service on the bus (MprisService) turns these into the
// MediaPlayer2 interfaces; it knows nothing of the program behind them.
#include <cstdint>
#include <optional>
#include <string>

namespace components::mpris {

enum class PlaybackStatus { Playing, Paused, Stopped };

// The item loaded. Lengths and positions are in microseconds, as the bus carries them.
struct Track {
  std::string url;
  std::string title;
  std::optional<std::int64_t> lengthUs;
  bool operator==(const Track&) const = default;
};

struct PlayerState {
  PlaybackStatus status = PlaybackStatus::Stopped;
  std::optional<Track> track;
  double rate = 1.0;
  // 0 to 1.
  double volume = 1.0;
  bool canGoNext = false;
  bool canGoPrevious = false;
  bool canPlay = false;
  bool canPause = false;
  bool canSeek = false;
  bool operator==(const PlayerState&) const = default;
};

class Player {
 public:
  virtual ~Player() = default;

  virtual PlayerState state() = 0;
  virtual std::int64_t positionUs() = 0;

  virtual void play() = 0;
  virtual void pause() = 0;
  virtual void playPause() = 0;
  virtual void stop() = 0;
  virtual void next() = 0;
  virtual void previous() = 0;
  // Within the track: the service has already checked 0 <= position <= length.
  virtual void setPositionUs(std::int64_t position) = 0;
  virtual void setVolume(double volume) = 0;
  // Opens an item given as a URI; false when the program does not take it.
  virtual bool openUri(const std::string& uri) = 0;
};

}  // namespace components::mpris
