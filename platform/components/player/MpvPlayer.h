#pragma once
// The media player on libmpv. Every mpv call of the program goes through this class. mpv's events
// (file loaded, load failed, seek done, item at its end) are read on the thread that owns the player:
// at each call, and, when a Qt event loop runs, whenever mpv signals that events are waiting.
//
// mpv never loops an item by itself: it would wrap from the end straight to 0 on its own thread,
// and a caller polling the position would almost never see the end. The player holds an ended item
// at its end for a moment instead and then starts it over (ItemEndLoop).
#include <mpv/client.h>

#include <QObject>
#include <chrono>
#include <optional>
#include <string>

#include "platform/components/player/ItemEndLoop.h"
#include "platform/components/player/MediaPlayer.h"

namespace components {

enum class MediaOutput {
  Devices,  // sound to the default audio device; video for a render context (MpvVideoView)
  Null,     // no sound and no picture: tests and benchmarks
  Picture,  // the picture for a render context, no sound: tests of the video view
};

class MpvPlayer final : public MediaPlayer {
 public:
  explicit MpvPlayer(MediaOutput output = MediaOutput::Devices);
  ~MpvPlayer() override;
  MpvPlayer(const MpvPlayer&) = delete;
  MpvPlayer& operator=(const MpvPlayer&) = delete;

  void setURL(const std::string& url) override;
  std::string URL() const override { return url_; }
  std::optional<double> currentPosition() override;
  bool setCurrentPosition(double seconds) override;
  bool play() override;
  bool pause() override;
  bool stop() override;
  std::optional<int> playState() override;
  std::optional<double> duration() override;
  void setPlayCount(int count) override;
  int volume() override;
  void setVolume(int volume) override;

  // For the video view, which attaches a render context to this handle. Never null.
  mpv_handle* handle() const { return mpv_; }
  // True once the player could be created; a player that could not be created fails every call.
  bool usable() const { return mpv_ != nullptr; }

 private:
  enum class Load { None, Loading, Loaded, Failed };

  // Reads mpv's waiting events and follows the item's end: every call looks at the player this way.
  void catchUp();
  void drainEvents();
  void handleEvent(const mpv_event& event);
  void followItemEnd();
  void scheduleHoldChecks();
  bool atEnd();
  std::optional<double> itemLength();
  bool loaded();
  std::optional<bool> flag(const char* name);
  bool setFlag(const char* name, bool value);
  bool seekTo(double seconds);

  mpv_handle* mpv_ = nullptr;
  QObject wakeContext_;  // queued event reading and hold checks die with the player
  std::string url_;
  Load load_ = Load::None;
  // Every load request starts exactly one item in mpv; events belong to the latest request only
  // when both counts agree.
  long loadsIssued_ = 0;
  long loadsStarted_ = 0;
  bool stopped_ = false;
  ItemEndLoop loop_;
  // mpv reports a new position only a moment after a seek; until it has, the position asked for is
  // the answer, so a read right after a set sees the value set.
  std::optional<double> seekTarget_;
  std::chrono::steady_clock::time_point seekIssued_;
};

// The local path named by a "file://" URL made by joining "file://" and a path. The rest of the text
// is the path itself, taken literally (no percent decoding): callers build the URL by concatenation.
std::optional<std::string> localPathOfFileUrl(const std::string& url);

}  // namespace components
