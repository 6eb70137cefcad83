// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a program asks of a media player: load by URL, position, play/pause/stop, state, length, looping
// and volume. Every call fails quietly (an empty optional or false) while nothing is loaded, and the
// callers simply go on with their next step.
#include <functional>
#include <optional>
#include <string>

namespace components {

// The state values callers test for; a player may report others as well.
namespace play_state {
inline constexpr int kUndefined = 0;
inline constexpr int kStopped = 1;
inline constexpr int kPaused = 2;
inline constexpr int kPlaying = 3;
inline constexpr int kTransitioning = 9;
}  // namespace play_state

// A region the player repeats by itself, exactly at its end and without a gap in the sound.
struct RepeatRegion {
  enum class AtEnd {
    Wrap,  // playback that reaches the end goes on from the start at once
    Hold,  // playback stops at the end; the player goes on reading "playing" there until the next
           // pause, play, stop or seek, and a pause or play goes back to the start
  };
  double start = 0;
  double end = 0;
  AtEnd atEnd = AtEnd::Wrap;
  bool operator==(const RepeatRegion&) const = default;
};

// Why an item could not be played.
enum class PlaybackProblem {
  Missing,        // no file at that path
  Empty,          // a file of no bytes
  Unreadable,     // there, but it could not be opened (permissions, a folder)
  UnknownFormat,  // not media the player knows, or too damaged to tell
  NothingToPlay,  // media without a sound or picture the player can play
  Other,
};

struct PlaybackFailure {
  PlaybackProblem problem = PlaybackProblem::Other;
  std::string detail;  // the player library's own words
  bool operator==(const PlaybackFailure&) const = default;
};

class MediaPlayer {
 public:
  virtual ~MediaPlayer() = default;

  // Loading and playing begin at once, without a play call. "file://" followed by a path opens that file.
  virtual void setURL(const std::string& url) = 0;
  // The text last set; empty when nothing was loaded.
  virtual std::string URL() const = 0;

  // Why the item last set could not be played; nothing while it loads or plays, or when none is set.
  virtual std::optional<PlaybackFailure> failure() { return std::nullopt; }

  // Seconds; empty while nothing is loaded.
  virtual std::optional<double> currentPosition() = 0;
  // Playback goes on from there (a stopped player stays stopped).
  virtual bool setCurrentPosition(double seconds) = 0;

  // Each of these changes playState() before it returns.
  virtual bool play() = 0;
  virtual bool pause() = 0;
  // Keeps the item loaded, at position 0, in state kStopped.
  virtual bool stop() = 0;

  virtual std::optional<int> playState() = 0;
  // Length of the loaded item in seconds.
  virtual std::optional<double> duration() = 0;

  // How many times an item plays before it stops; large counts loop it. A looping item reads its end
  // position, and "playing", for a moment before it starts over, so that a caller polling every
  // 20 ms sees it end; a seek or a new item in that moment wins over the start-over.
  virtual void setPlayCount(int count) = 0;

  // 0 to 100.
  virtual int volume() = 0;
  virtual void setVolume(int volume) = 0;

  // Playback speed, 1 for normal; the pitch stays as recorded. Positions and regions stay in media
  // time. A player that cannot change its speed keeps 1 and answers false.
  virtual bool setSpeed(double speed) { return speed == 1.0; }
  virtual double speed() { return 1.0; }

  // The region to repeat; none: play straight on. A new item clears it. A player that cannot repeat
  // a region keeps these defaults: it never repeats, and its caller's own seeks do the repeating.
  virtual void setRepeatRegion(const std::optional<RepeatRegion>& region) { (void)region; }
  // Whether the player repeats the region last set by itself: a position before the region's end
  // will come back to its start (or stop at its end) without a seek.
  virtual bool repeatsRegion() { return false; }
  // True once for each time, since the last call, that playback has gone back from the region's end
  // to its start (or stopped at its end), as heard.
  virtual bool takeRegionWrap() { return false; }

  // Calls `listener` (on the caller's thread) whenever what the player reports may have changed
  // other than within a call of the caller: the playing library reported something, a held end ran
  // out. A caller that polls the player can stop polling while it is neither playing nor loading,
  // and look again when called. One listener per `owner`, replaced by the next; false from a player
  // that never calls, which must be polled.
  virtual bool listen(const void* owner, std::function<void()> listener) {
    (void)owner;
    (void)listener;
    return false;
  }
  virtual void stopListening(const void* owner) { (void)owner; }
};

}  // namespace components
