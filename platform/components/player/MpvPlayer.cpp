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

// A seek that mpv has not confirmed within this time is taken as done, so a lost confirmation can
// never freeze the reported position.
constexpr auto kSeekConfirmationLimit = 300ms;

void setOption(mpv_handle* mpv, const char* name, const char* value) {
  if (int err = mpv_set_option_string(mpv, name, value); err < 0)
    std::fprintf(stderr, "%s: mpv option %s=%s refused: %s\n", program_invocation_short_name, name, value, mpv_error_string(err));
}

}  // namespace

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
  // when moved back: looping is ours (ItemEndLoop).
  setOption(mpv_, "keep-open", "yes");
  setOption(mpv_, "keep-open-pause", "no");
  setOption(mpv_, "loop-file", "no");
  setOption(mpv_, "idle", "yes");
  setOption(mpv_, "hr-seek", "yes");  // the repeat region needs exact positions
  setOption(mpv_, "audio-display", "no");
  setOption(mpv_, "input-default-bindings", "no");
  setOption(mpv_, "volume", "50");
  if (int err = mpv_initialize(mpv_); err < 0) {
    std::fprintf(stderr, "%s: the media player could not start: %s\n", program_invocation_short_name, mpv_error_string(err));
    mpv_destroy(mpv_);
    mpv_ = nullptr;
    return;
  }
  mpv_set_wakeup_callback(
      mpv_,
      [](void* self) {
        auto* player = static_cast<MpvPlayer*>(self);
        QMetaObject::invokeMethod(&player->wakeContext_, [player] { player->catchUp(); }, Qt::QueuedConnection);
      },
      this);
  mpv_request_log_messages(mpv_, "error");
  // Wakes the player when an item reaches its end, so the hold begins even while nobody calls.
  mpv_observe_property(mpv_, 0, "eof-reached", MPV_FORMAT_FLAG);
}

MpvPlayer::~MpvPlayer() {
  if (!mpv_) return;
  mpv_set_wakeup_callback(mpv_, nullptr, nullptr);
  mpv_terminate_destroy(mpv_);
}

void MpvPlayer::catchUp() {
  drainEvents();
  followItemEnd();
}

void MpvPlayer::drainEvents() {
  if (!mpv_) return;
  for (;;) {
    const mpv_event* event = mpv_wait_event(mpv_, 0);
    if (event->event_id == MPV_EVENT_NONE) return;
    handleEvent(*event);
  }
}

void MpvPlayer::handleEvent(const mpv_event& event) {
  switch (event.event_id) {
    case MPV_EVENT_START_FILE:
      ++loadsStarted_;
      break;
    case MPV_EVENT_FILE_LOADED:
      // Only the item asked for last counts; events of one replaced before it loaded are stale.
      if (loadsStarted_ == loadsIssued_ && load_ == Load::Loading) load_ = Load::Loaded;
      break;
    case MPV_EVENT_END_FILE: {
      const auto* end = static_cast<const mpv_event_end_file*>(event.data);
      if (loadsStarted_ == loadsIssued_ && end->reason == MPV_END_FILE_REASON_ERROR) load_ = Load::Failed;
      break;
    }
    case MPV_EVENT_PLAYBACK_RESTART:
      seekTarget_.reset();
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

void MpvPlayer::followItemEnd() {
  if (!mpv_ || load_ != Load::Loaded) return;
  // Whether it plays matters only at the end; elsewhere one property read per call is enough.
  const bool end = atEnd();
  const bool playing = end && !stopped_ && !flag("pause").value_or(true);
  switch (loop_.follow(end, playing, std::chrono::steady_clock::now())) {
    case ItemEndLoop::Step::None:
      break;
    case ItemEndLoop::Step::HoldBegins:
      scheduleHoldChecks();
      break;
    case ItemEndLoop::Step::StartOver:
      seekTo(0);  // mpv plays on from there
      break;
  }
}

// The hold also ends when nobody calls: look again when it can be over.
void MpvPlayer::scheduleHoldChecks() {
  if (!QCoreApplication::instance()) return;
  constexpr auto kMargin = 2ms;
  for (auto delay : {ItemEndLoop::kHold + kMargin, ItemEndLoop::kUnreadHoldLimit + kMargin})
    QTimer::singleShot(delay, Qt::PreciseTimer, &wakeContext_, [this] { catchUp(); });
}

bool MpvPlayer::atEnd() { return flag("eof-reached").value_or(false); }

bool MpvPlayer::loaded() {
  catchUp();
  return mpv_ && load_ == Load::Loaded;
}

std::optional<bool> MpvPlayer::flag(const char* name) {
  int value = 0;
  if (mpv_get_property(mpv_, name, MPV_FORMAT_FLAG, &value) < 0) return std::nullopt;
  return value != 0;
}

bool MpvPlayer::setFlag(const char* name, bool value) {
  int v = value ? 1 : 0;
  return mpv_set_property(mpv_, name, MPV_FORMAT_FLAG, &v) >= 0;
}

bool MpvPlayer::seekTo(double seconds) {
  if (mpv_set_property(mpv_, "time-pos", MPV_FORMAT_DOUBLE, &seconds) < 0) return false;
  seekTarget_ = seconds;
  seekIssued_ = std::chrono::steady_clock::now();
  return true;
}

void MpvPlayer::setURL(const std::string& url) {
  if (!mpv_) return;
  drainEvents();
  url_ = url;
  stopped_ = false;
  loop_.itemStarted();
  seekTarget_.reset();
  if (url.empty()) {
    const char* stop[] = {"stop", nullptr};
    mpv_command(mpv_, stop);
    load_ = Load::None;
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
  setFlag("pause", false);  // loading starts playback by itself
  if (mpv_command(mpv_, load) < 0) {
    load_ = Load::Failed;
    return;
  }
  ++loadsIssued_;
  load_ = Load::Loading;
}

std::optional<double> MpvPlayer::currentPosition() {
  if (!loaded()) return std::nullopt;
  if (loop_.holding()) {
    if (auto length = itemLength()) {
      loop_.endReported();
      return length;
    }
  }
  if (seekTarget_) {
    if (std::chrono::steady_clock::now() - seekIssued_ < kSeekConfirmationLimit) return *seekTarget_;
    seekTarget_.reset();
  }
  double seconds = 0;
  if (mpv_get_property(mpv_, "time-pos", MPV_FORMAT_DOUBLE, &seconds) < 0) return std::nullopt;
  // Right after a seek to the start, mpv can read slightly below 0 for a moment.
  return std::max(seconds, 0.0);
}

bool MpvPlayer::setCurrentPosition(double seconds) {
  if (!loaded() || !std::isfinite(seconds)) return false;
  const bool leavingTheEnd = loop_.holding() || atEnd();
  if (!seekTo(std::max(seconds, 0.0))) return false;
  if (leavingTheEnd) loop_.leaveEnd(std::chrono::steady_clock::now());
  return true;
}

bool MpvPlayer::play() {
  if (!loaded()) return false;
  // An item that has ended for good starts again from its beginning, with all its plays ahead.
  if (!loop_.holding() && !loop_.leavingEnd() && atEnd()) {
    seekTo(0);
    loop_.itemStarted();
    loop_.leaveEnd(std::chrono::steady_clock::now());
  }
  stopped_ = false;
  return setFlag("pause", false);
}

bool MpvPlayer::pause() {
  if (!loaded()) return false;
  if (stopped_) return true;  // pausing a stopped item leaves it stopped
  // Paused at a held end, the item waits at its start, as it would had the hold just ended.
  if (loop_.holding()) {
    seekTo(0);
    loop_.startOver(std::chrono::steady_clock::now());
  }
  return setFlag("pause", true);
}

bool MpvPlayer::stop() {
  if (!loaded()) return false;
  if (!setFlag("pause", true)) return false;
  seekTo(0);
  stopped_ = true;
  loop_.itemStarted();
  return true;
}

std::optional<int> MpvPlayer::playState() {
  catchUp();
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
  if (stopped_) return play_state::kStopped;
  if (loop_.holding()) return play_state::kPlaying;
  // mpv still shows the end for a moment after a move away from it.
  if (!loop_.leavingEnd() && atEnd()) return play_state::kStopped;
  auto paused = flag("pause");
  if (!paused) return std::nullopt;
  return *paused ? play_state::kPaused : play_state::kPlaying;
}

std::optional<double> MpvPlayer::duration() {
  if (!loaded()) return std::nullopt;
  return itemLength();
}

std::optional<double> MpvPlayer::itemLength() {
  double seconds = 0;
  if (mpv_get_property(mpv_, "duration", MPV_FORMAT_DOUBLE, &seconds) < 0) return std::nullopt;
  return seconds;
}

void MpvPlayer::setPlayCount(int count) {
  if (!mpv_) return;
  loop_.setPlayCount(count);
}

int MpvPlayer::volume() {
  double value = 0;
  if (!mpv_ || mpv_get_property(mpv_, "volume", MPV_FORMAT_DOUBLE, &value) < 0) return 0;
  return static_cast<int>(std::lround(value));
}

void MpvPlayer::setVolume(int volume) {
  if (!mpv_) return;
  double value = std::clamp(volume, 0, 100);
  mpv_set_property(mpv_, "volume", MPV_FORMAT_DOUBLE, &value);
}

}  // namespace components
