// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The media player on libmpv. Every mpv call of the program goes through this class.
//
// Reads cost nothing: the player observes the properties it needs and answers from the values mpv
// last reported, read on the thread that owns the player whenever mpv's wake-up says that reports are
// waiting (through the Qt event loop; without one, at each call). The exception is what the player
// itself has just set: a read right after a seek or a pause answers what was set.
//
// A repeat region is mpv's own A-B loop, which clips the sound at the region's end and goes on from
// its start without emptying the audio output; with the region's end held, mpv's end option stops
// the sound there. Positions are those heard (HeardPosition).
//
// mpv never loops a whole item by itself: it would wrap from the end straight to 0 on its own thread,
// and a caller polling the position would almost never see the end. The player holds an ended item
// at its end for a moment instead and then starts it over (ItemEndLoop).
#include <mpv/client.h>

#include <QObject>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/components/playback/HeardPosition.h"
#include "platform/components/playback/ItemEndLoop.h"
#include "platform/components/playback/MediaPlayer.h"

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
  std::optional<PlaybackFailure> failure() override;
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
  bool setSpeed(double speed) override;
  double speed() override { return speed_; }
  void setRepeatRegion(const std::optional<RepeatRegion>& region) override;
  bool repeatsRegion() override { return region_.has_value(); }
  bool takeRegionWrap() override;
  bool listen(const void* owner, std::function<void()> listener) override;
  void stopListening(const void* owner) override;

  // For the video view, which attaches a render context to this handle. Never null.
  mpv_handle* handle() const { return mpv_; }
  // True once the player could be created; a player that could not be created fails every call.
  bool usable() const { return mpv_ != nullptr; }

 private:
  using Clock = std::chrono::steady_clock;
  enum class Load { None, Loading, Loaded, Failed };

  // What mpv last reported of the properties the player observes.
  struct Reported {
    std::optional<double> duration;
    bool paused = false;
    bool endReached = false;  // eof-reached
    double volume = 50;
  };

  void queueDrain();
  void drainEvents();
  // Without an event loop nothing else reads mpv's reports: every call does.
  void drainWithoutEventLoop();
  void handleEvent(const mpv_event& event);
  void failed(int mpvError);
  void handlePropertyChange(std::uint64_t id, const mpv_event_property& property);
  void followItemEnd();
  void followRegionEnd();
  void scheduleHoldChecks();
  // Tells the listeners; again once a move away from the end could have been given up on, in case
  // mpv says nothing by then.
  void tellListeners();
  void lookAgainAfterLeaving();
  bool loaded();
  bool paused() const;
  bool running() const;
  void updateRunning();
  bool setPaused(bool paused);
  bool seekTo(double seconds);
  void applyRegion();
  void leaveRegionHold(bool playOn);
  void leftTheEnd();

  mpv_handle* mpv_ = nullptr;
  QObject wakeContext_;  // queued event reading and hold checks die with the player
  std::atomic<bool> drainQueued_{false};
  std::string url_;
  Load load_ = Load::None;
  std::optional<PlaybackFailure> failure_;  // why load_ is Failed
  // Every load request starts exactly one item in mpv; events belong to the latest request only
  // when both counts agree.
  long loadsIssued_ = 0;
  long loadsStarted_ = 0;
  bool stopped_ = false;
  Reported reported_;
  // The pause state set last, until mpv reports it: a read right after the set sees the value set.
  std::optional<bool> pauseSet_;
  ItemEndLoop loop_;
  HeardPosition heard_;
  std::optional<RepeatRegion> region_;
  double speed_ = 1.0;  // kept across items, as mpv keeps it
  // The sound has stopped at the end of a held region (RepeatRegion::AtEnd::Hold).
  bool holdingRegionEnd_ = false;
  std::vector<std::pair<const void*, std::function<void()>>> listeners_;
  bool regionEndUnreported_ = false;
};

// What an mpv error code of a failed load means for the file at `path` (empty: not a local file).
PlaybackFailure playbackFailureOf(int mpvError, const std::string& path);

// The local path named by a "file://" URL made by joining "file://" and a path. The rest of the text
// is the path itself, taken literally (no percent decoding): callers build the URL by concatenation.
std::optional<std::string> localPathOfFileUrl(const std::string& url);

}  // namespace components
