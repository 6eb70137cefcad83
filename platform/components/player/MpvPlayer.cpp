// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/components/player/MpvPlayer.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QTimer>
#include <algorithm>
#include <clocale>
#include <cerrno>  // program_invocation_short_name: messages carry the running program's name
#include <cmath>
#include <cstdio>
#include <filesystem>

namespace components {
namespace {

using namespace std::chrono_literals;

// Regions shorter than this are left to the caller's seeks: mpv needs some sound to loop.
constexpr double kShortestRegion = 0.05;

// Reply ids of the observed properties.
enum Observed : std::uint64_t { kTimePos = 1, kDuration, kPause, kEofReached, kVolume };

void setOption(mpv_handle* mpv, const char* name, const char* value) {
  if (int err = mpv_set_option_string(mpv, name, value); err < 0)
    std::fprintf(stderr, "%s: mpv option %s=%s refused: %s\n", program_invocation_short_name, name, value, mpv_error_string(err));
}

bool setText(mpv_handle* mpv, const char* name, const std::string& value) {
  const int err = mpv_set_property_string(mpv, name, value.c_str());
  if (err < 0) std::fprintf(stderr, "mpv: option %s=%s refused: %s\n", name, value.c_str(), mpv_error_string(err));
  return err >= 0;
}

std::string secondsText(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6f", seconds);
  return text;
}

}  // namespace

PlaybackFailure playbackFailureOf(int mpvError, const std::string& path) {
  PlaybackFailure failure{PlaybackProblem::Other, mpv_error_string(mpvError)};
  // mpv says only that loading failed or that it knows no such format: the file itself tells why.
  std::error_code error;
  const auto status = path.empty() ? std::filesystem::file_status{} : std::filesystem::status(path, error);
  if (!path.empty() && status.type() == std::filesystem::file_type::not_found) {
    failure.problem = PlaybackProblem::Missing;
  } else if (std::filesystem::is_regular_file(status) && std::filesystem::file_size(path, error) == 0 && !error) {
    failure.problem = PlaybackProblem::Empty;
  } else if (mpvError == MPV_ERROR_UNKNOWN_FORMAT) {
    failure.problem = PlaybackProblem::UnknownFormat;
  } else if (mpvError == MPV_ERROR_NOTHING_TO_PLAY) {
    failure.problem = PlaybackProblem::NothingToPlay;
  } else if (mpvError == MPV_ERROR_LOADING_FAILED && !path.empty()) {
    failure.problem = PlaybackProblem::Unreadable;
  }
  return failure;
}

std::optional<std::string> localPathOfFileUrl(const std::string& url) {
  constexpr std::string_view kScheme = "file://";
  if (url.size() <= kScheme.size() || url.compare(0, kScheme.size(), kScheme) != 0) return std::nullopt;
  return url.substr(kScheme.size());
}

MpvPlayer::MpvPlayer(MediaOutput output) {
  // libmpv refuses to start under a locale whose decimal point is not ".".
  std::setlocale(LC_NUMERIC, "C");
  mpv_ = mpv_create();
  if (!mpv_) {
    std::fprintf(stderr, "%s: the media player could not be created\n", program_invocation_short_name);
    return;
  }
  setOption(mpv_, "vo", output == MediaOutput::Null ? "null" : "libmpv");
  if (output != MediaOutput::Devices) setOption(mpv_, "ao", "null");
  // Without a sound device mpv would end every item at once; the learner still gets the picture,
  // the position and the repeat region, and the reason on the terminal.
  setOption(mpv_, "audio-fallback-to-null", "yes");
  // An item that ends stays loaded at its end, like the control it replaces, and goes on playing
  // when moved back: looping a whole item is ours (ItemEndLoop).
  setOption(mpv_, "keep-open", "yes");
  setOption(mpv_, "keep-open-pause", "no");
  setOption(mpv_, "loop-file", "no");
  setOption(mpv_, "idle", "yes");
  setOption(mpv_, "hr-seek", "yes");  // the repeat region needs exact positions
  setOption(mpv_, "audio-display", "no");
  setOption(mpv_, "input-default-bindings", "no");
  setOption(mpv_, "volume", "50");
  // A slower or faster speed keeps the speaker's pitch (mpv's scaletempo filter).
  setOption(mpv_, "audio-pitch-correction", "yes");
  // None of mpv's own scripts has a use here (its keys and on-screen controls are off, and there
  // are no profiles), and each keeps a script interpreter whose garbage grows while playing.
  setOption(mpv_, "load-scripts", "no");
  setOption(mpv_, "load-stats-overlay", "no");
  setOption(mpv_, "load-osd-console", "no");
  setOption(mpv_, "load-auto-profiles", "no");
  setOption(mpv_, "ytdl", "no");
  if (int err = mpv_initialize(mpv_); err < 0) {
    std::fprintf(stderr, "%s: the media player could not start: %s\n", program_invocation_short_name, mpv_error_string(err));
    mpv_destroy(mpv_);
    mpv_ = nullptr;
    return;
  }
  mpv_set_wakeup_callback(
      mpv_, [](void* self) { static_cast<MpvPlayer*>(self)->queueDrain(); }, this);
  mpv_request_log_messages(mpv_, "error");
  mpv_observe_property(mpv_, kTimePos, "time-pos", MPV_FORMAT_DOUBLE);
  mpv_observe_property(mpv_, kDuration, "duration", MPV_FORMAT_DOUBLE);
  mpv_observe_property(mpv_, kPause, "pause", MPV_FORMAT_FLAG);
  mpv_observe_property(mpv_, kEofReached, "eof-reached", MPV_FORMAT_FLAG);
  mpv_observe_property(mpv_, kVolume, "volume", MPV_FORMAT_DOUBLE);
}

MpvPlayer::~MpvPlayer() {
  if (!mpv_) return;
  mpv_set_wakeup_callback(mpv_, nullptr, nullptr);
  mpv_terminate_destroy(mpv_);
}

// Called on one of mpv's threads: only hand the work to the player's thread, once per batch.
void MpvPlayer::queueDrain() {
  if (drainQueued_.exchange(true)) return;
  QMetaObject::invokeMethod(
      &wakeContext_, [this] { drainEvents(); }, Qt::QueuedConnection);
}

void MpvPlayer::drainEvents() {
  drainQueued_ = false;
  if (!mpv_) return;
  bool any = false;
  for (;;) {
    const mpv_event* event = mpv_wait_event(mpv_, 0);
    if (event->event_id == MPV_EVENT_NONE) break;
    handleEvent(*event);
    any = true;
  }
  followItemEnd();
  followRegionEnd();
  if (any) tellListeners();
}

bool MpvPlayer::listen(const void* owner, std::function<void()> listener) {
  stopListening(owner);
  listeners_.emplace_back(owner, std::move(listener));
  return mpv_ != nullptr;
}

void MpvPlayer::stopListening(const void* owner) {
  std::erase_if(listeners_, [owner](const auto& entry) { return entry.first == owner; });
}

void MpvPlayer::tellListeners() {
  // A listener may stop listening, or start, while it is told.
  const auto listeners = listeners_;
  for (const auto& [owner, listener] : listeners) listener();
}

void MpvPlayer::lookAgainAfterLeaving() {
  if (!QCoreApplication::instance()) return;
  QTimer::singleShot(ItemEndLoop::kLeaveLimit + std::chrono::milliseconds(2), Qt::PreciseTimer, &wakeContext_,
                     [this] { tellListeners(); });
}

void MpvPlayer::drainWithoutEventLoop() {
  if (!QCoreApplication::instance() || load_ == Load::Loading) drainEvents();
}

void MpvPlayer::handleEvent(const mpv_event& event) {
  switch (event.event_id) {
    case MPV_EVENT_START_FILE:
      ++loadsStarted_;
      break;
    case MPV_EVENT_FILE_LOADED:
      // Only the item asked for last counts; events of one replaced before it loaded are stale.
      if (loadsStarted_ == loadsIssued_ && load_ == Load::Loading) {
        load_ = Load::Loaded;
        // The length is read now rather than awaited as a change: the same file loaded again has
        // the same length, and mpv reports no change when it never saw the length go away.
        if (double length = 0; mpv_get_property(mpv_, "duration", MPV_FORMAT_DOUBLE, &length) >= 0)
          reported_.duration = length;
        // An item starts at its beginning until mpv reports otherwise.
        if (!heard_.at(Clock::now())) heard_.holdAt(0, Clock::now());
        updateRunning();
      }
      break;
    case MPV_EVENT_END_FILE: {
      const auto* end = static_cast<const mpv_event_end_file*>(event.data);
      if (loadsStarted_ == loadsIssued_ && end->reason == MPV_END_FILE_REASON_ERROR) failed(end->error);
      break;
    }
    case MPV_EVENT_PLAYBACK_RESTART:
      heard_.restarted(Clock::now());
      break;
    case MPV_EVENT_PROPERTY_CHANGE:
      handlePropertyChange(event.reply_userdata, *static_cast<const mpv_event_property*>(event.data));
      break;
    case MPV_EVENT_LOG_MESSAGE: {
      // Errors go to the terminal only: the player never puts up a dialog of its own.
      const auto* message = static_cast<const mpv_event_log_message*>(event.data);
      std::fprintf(stderr, "%s: player: %s", program_invocation_short_name, message->text);
      break;
    }
    default:
      break;
  }
}

void MpvPlayer::failed(int mpvError) {
  load_ = Load::Failed;
  failure_ = playbackFailureOf(mpvError, localPathOfFileUrl(url_).value_or(std::string()));
  updateRunning();
}

void MpvPlayer::handlePropertyChange(std::uint64_t id, const mpv_event_property& property) {
  // MPV_FORMAT_NONE: the property is unavailable now (nothing loaded).
  const bool known = property.format != MPV_FORMAT_NONE;
  const double number = known && property.format == MPV_FORMAT_DOUBLE ? *static_cast<const double*>(property.data) : 0;
  const bool flag = known && property.format == MPV_FORMAT_FLAG && *static_cast<const int*>(property.data) != 0;
  switch (id) {
    case kTimePos:
      // A held end stands where it is held.
      if (known && !holdingRegionEnd_ && !loop_.holding()) heard_.reported(number, Clock::now());
      break;
    case kDuration:
      // A length reported before the item asked for last has started is the replaced item's.
      if (loadsStarted_ == loadsIssued_) reported_.duration = known ? std::optional<double>(number) : std::nullopt;
      break;
    case kPause:
      reported_.paused = flag;
      if (pauseSet_ == flag) pauseSet_.reset();
      updateRunning();
      break;
    case kEofReached:
      reported_.endReached = flag;
      updateRunning();
      break;
    case kVolume:
      if (known) reported_.volume = number;
      break;
    default:
      break;
  }
}

bool MpvPlayer::paused() const { return pauseSet_.value_or(reported_.paused); }

// Whether the position moves on by itself.
bool MpvPlayer::running() const {
  // At a held region's end mpv has stopped decoding while the sound before the end still plays.
  const bool endStillToBeHeard = region_ && region_->atEnd == RepeatRegion::AtEnd::Hold;
  return load_ == Load::Loaded && !stopped_ && !paused() && !holdingRegionEnd_ && !loop_.holding() &&
         (loop_.leavingEnd() || !reported_.endReached || endStillToBeHeard);
}

void MpvPlayer::updateRunning() { heard_.setRunning(running(), Clock::now()); }

void MpvPlayer::followItemEnd() {
  if (!mpv_ || load_ != Load::Loaded || (region_ && region_->atEnd == RepeatRegion::AtEnd::Hold)) return;
  const bool end = reported_.endReached;
  const bool playing = end && !stopped_ && !paused();
  switch (loop_.follow(end, playing, Clock::now())) {
    case ItemEndLoop::Step::None:
      break;
    case ItemEndLoop::Step::HoldBegins:
      if (auto length = reported_.duration) heard_.holdAt(*length, Clock::now());
      updateRunning();
      scheduleHoldChecks();
      break;
    case ItemEndLoop::Step::StartOver:
      seekTo(0);  // mpv plays on from there
      break;
  }
}

// A held region's end: mpv has played the sound up to the end option and stopped there.
void MpvPlayer::followRegionEnd() {
  if (!region_ || region_->atEnd != RepeatRegion::AtEnd::Hold || holdingRegionEnd_) return;
  if (load_ != Load::Loaded || stopped_ || paused() || !reported_.endReached || loop_.leavingEnd()) return;
  if (!heard_.reachedEnd(Clock::now())) return;
  holdingRegionEnd_ = true;
  regionEndUnreported_ = true;
  heard_.holdAt(region_->end, Clock::now());
  updateRunning();
}

// The hold also ends when nobody calls: look again when it can be over.
void MpvPlayer::scheduleHoldChecks() {
  if (!QCoreApplication::instance()) return;
  constexpr auto kMargin = 2ms;
  for (auto delay : {ItemEndLoop::kHold + kMargin, ItemEndLoop::kUnreadHoldLimit + kMargin})
    QTimer::singleShot(delay, Qt::PreciseTimer, &wakeContext_, [this] {
      followItemEnd();
      tellListeners();
    });
}

bool MpvPlayer::loaded() {
  drainWithoutEventLoop();
  return mpv_ && load_ == Load::Loaded;
}

bool MpvPlayer::setPaused(bool pause) {
  if (paused() == pause && !pauseSet_) return true;  // already so: no need to wake mpv
  int value = pause ? 1 : 0;
  if (mpv_set_property(mpv_, "pause", MPV_FORMAT_FLAG, &value) < 0) return false;
  pauseSet_ = pause;
  updateRunning();
  return true;
}

bool MpvPlayer::seekTo(double seconds) {
  if (mpv_set_property(mpv_, "time-pos", MPV_FORMAT_DOUBLE, &seconds) < 0) return false;
  heard_.seeked(seconds, Clock::now());
  updateRunning();
  return true;
}

void MpvPlayer::setURL(const std::string& url) {
  if (!mpv_) return;
  drainEvents();
  url_ = url;
  failure_.reset();
  // The next item's length is unknown until mpv reports it; the last one's is not it.
  reported_.duration.reset();
  stopped_ = false;
  loop_.itemStarted();
  heard_.reset();
  holdingRegionEnd_ = false;
  regionEndUnreported_ = false;
  if (region_) {
    region_.reset();
    applyRegion();
  }
  if (url.empty()) {
    const char* stop[] = {"stop", nullptr};
    mpv_command(mpv_, stop);
    load_ = Load::None;
    updateRunning();
    return;
  }
  std::string target = url;
  if (auto path = localPathOfFileUrl(url)) {
    // An absolute path keeps mpv from reading a leading "name:" of a file as a protocol.
    std::error_code ec;
    auto absolute = std::filesystem::absolute(*path, ec);
    target = ec ? *path : absolute.string();
  }
  const char* load[] = {"loadfile", target.c_str(), "replace", nullptr};
  setPaused(false);  // loading starts playback by itself
  if (int err = mpv_command(mpv_, load); err < 0) {
    failed(err);
    return;
  }
  ++loadsIssued_;
  load_ = Load::Loading;
  updateRunning();
}

std::optional<PlaybackFailure> MpvPlayer::failure() {
  drainWithoutEventLoop();
  return failure_;
}

std::optional<double> MpvPlayer::currentPosition() {
  if (!loaded()) return std::nullopt;
  followRegionEnd();
  if (loop_.holding()) loop_.endReported();
  return heard_.at(Clock::now());
}

bool MpvPlayer::setCurrentPosition(double seconds) {
  if (!loaded() || !std::isfinite(seconds)) return false;
  const bool leavingTheEnd = loop_.holding() || reported_.endReached;
  holdingRegionEnd_ = false;
  if (!seekTo(std::max(seconds, 0.0))) return false;
  if (leavingTheEnd) leftTheEnd();
  updateRunning();
  return true;
}

bool MpvPlayer::play() {
  if (!loaded()) return false;
  if (holdingRegionEnd_) {
    leaveRegionHold(true);
  } else if (!loop_.holding() && !loop_.leavingEnd() && reported_.endReached) {
    // An item that has ended for good starts again from its beginning, with all its plays ahead.
    seekTo(0);
    loop_.itemStarted();
    loop_.leaveEnd(Clock::now());
    lookAgainAfterLeaving();
  }
  stopped_ = false;
  const bool done = setPaused(false);
  updateRunning();
  return done;
}

bool MpvPlayer::pause() {
  if (!loaded()) return false;
  if (stopped_) return true;  // pausing a stopped item leaves it stopped
  if (holdingRegionEnd_) leaveRegionHold(false);
  // Paused at a held end, the item waits at its start, as it would had the hold just ended.
  if (loop_.holding()) {
    seekTo(0);
    loop_.startOver(Clock::now());
    lookAgainAfterLeaving();
  }
  return setPaused(true);
}

bool MpvPlayer::stop() {
  if (!loaded()) return false;
  if (!setPaused(true)) return false;
  holdingRegionEnd_ = false;
  seekTo(0);
  stopped_ = true;
  loop_.itemStarted();
  updateRunning();
  return true;
}

std::optional<int> MpvPlayer::playState() {
  drainWithoutEventLoop();
  if (!mpv_) return std::nullopt;
  switch (load_) {
    case Load::None:
    case Load::Failed:
      return play_state::kUndefined;
    case Load::Loading:
      return play_state::kTransitioning;
    case Load::Loaded:
      break;
  }
  followItemEnd();
  followRegionEnd();
  if (stopped_) return play_state::kStopped;
  if (holdingRegionEnd_ || loop_.holding()) return play_state::kPlaying;
  // mpv still shows the end for a moment after a move away from it.
  if (!loop_.leavingEnd() && reported_.endReached) return play_state::kStopped;
  return paused() ? play_state::kPaused : play_state::kPlaying;
}

std::optional<double> MpvPlayer::duration() {
  if (!loaded()) return std::nullopt;
  return reported_.duration;
}

void MpvPlayer::setPlayCount(int count) {
  if (!mpv_) return;
  loop_.setPlayCount(count);
}

int MpvPlayer::volume() {
  if (!mpv_) return 0;
  drainWithoutEventLoop();
  return static_cast<int>(std::lround(reported_.volume));
}

bool MpvPlayer::setSpeed(double speed) {
  if (!mpv_ || !(speed > 0) || !std::isfinite(speed)) return false;
  if (mpv_set_property(mpv_, "speed", MPV_FORMAT_DOUBLE, &speed) < 0) return false;
  heard_.setRate(speed, Clock::now());
  speed_ = speed;
  return true;
}

void MpvPlayer::setVolume(int volume) {
  if (!mpv_) return;
  double value = std::clamp(volume, 0, 100);
  if (mpv_set_property(mpv_, "volume", MPV_FORMAT_DOUBLE, &value) >= 0) reported_.volume = value;
}

void MpvPlayer::setRepeatRegion(const std::optional<RepeatRegion>& region) {
  if (!mpv_) return;
  std::optional<RepeatRegion> wanted = region;
  if (wanted && !(std::isfinite(wanted->start) && std::isfinite(wanted->end) && wanted->start >= 0 &&
                  wanted->end - wanted->start >= kShortestRegion))
    wanted.reset();
  if (wanted == region_) return;
  const std::optional<RepeatRegion> before = region_;
  region_ = wanted;
  applyRegion();
  // A held end belongs to the region held: a new region, or none, plays on from the old start.
  if (holdingRegionEnd_ && (!region_ || region_->atEnd != RepeatRegion::AtEnd::Hold || region_->end != before->end)) {
    region_ = before;
    leaveRegionHold(true);
    region_ = wanted;
  }
}

void MpvPlayer::applyRegion() {
  const bool wraps = region_ && region_->atEnd == RepeatRegion::AtEnd::Wrap;
  const bool holds = region_ && region_->atEnd == RepeatRegion::AtEnd::Hold;
  setText(mpv_, "ab-loop-a", wraps ? secondsText(region_->start) : "no");
  setText(mpv_, "ab-loop-b", wraps ? secondsText(region_->end) : "no");
  setText(mpv_, "end", holds ? secondsText(region_->end) : "none");
  if (!region_) {
    heard_.setRegion(std::nullopt);
    return;
  }
  // An end past the item's is the item's end.
  const double end = std::min(region_->end, reported_.duration.value_or(region_->end));
  heard_.setRegion(HeardPosition::Region{region_->start, end, wraps});
}

void MpvPlayer::leaveRegionHold(bool playOn) {
  holdingRegionEnd_ = false;
  if (!region_) return;
  // mpv stays at its end until moved; from there a seek plays on unless paused.
  if (!playOn) setPaused(true);
  seekTo(region_->start);
  leftTheEnd();
  updateRunning();
}

void MpvPlayer::leftTheEnd() {
  // At a held region's end the item's own end plays no part: mpv reports the end afresh when it
  // gets there again (a seek takes it off the end).
  if (region_ && region_->atEnd == RepeatRegion::AtEnd::Hold) {
    reported_.endReached = false;
  } else {
    loop_.leaveEnd(Clock::now());
    lookAgainAfterLeaving();
  }
}

bool MpvPlayer::takeRegionWrap() {
  if (!region_) return false;
  followRegionEnd();
  if (std::exchange(regionEndUnreported_, false)) return true;
  return heard_.takeWrap(Clock::now());
}

}  // namespace components
