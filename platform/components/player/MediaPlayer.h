#pragma once
// What Loopora asks of a media player: load by URL, position, play/pause/stop, state, length, looping
// and volume. Every call fails quietly (an empty optional or false) while nothing is loaded, and the
// callers simply go on with their next step.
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

class MediaPlayer {
 public:
  virtual ~MediaPlayer() = default;

  // Loading and playing begin at once, without a play call. "file://" followed by a path opens that file.
  virtual void setURL(const std::string& url) = 0;
  // The text last set; empty when nothing was loaded.
  virtual std::string URL() const = 0;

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
};

}  // namespace components
