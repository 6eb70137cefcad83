// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/desktop/DesktopMediaControls.h"

#include <QTimer>
#include <QUrl>
#include <cmath>
#include <filesystem>

#include "app/core/media/MediaFormats.h"
#include "app/core/practice/SentenceCommands.h"
#include "app/core/sentences/ItemSentences.h"
#include "app/ui/MainWindow.h"
#include "app/ui/ProgramTitle.h"
#include "platform/forms/ListControls.h"

namespace loopora {
namespace {

namespace ps = components::play_state;
using components::mpris::PlaybackStatus;

constexpr double kMicroseconds = 1e6;

// The media types the desktop entry names: what a file manager may hand over.
std::vector<std::string> supportedMimeTypes() { return {kMediaTypes.begin(), kMediaTypes.end()}; }

components::mpris::Application looporaOnTheBus(MainWindow& main, std::function<void()> raise) {
  components::mpris::Application application;
  application.busName = kMprisName;
  application.identity = kProgramTitle;
  application.desktopEntry = "loopora";
  application.uriSchemes = {"file"};
  application.mimeTypes = supportedMimeTypes();
  application.raise = std::move(raise);
  // The exit asks about the dictation in a dialog: the caller has its answer first.
  application.quit = [&main] { QTimer::singleShot(0, [&main] { main.UEnd(); }); };
  return application;
}

PlaybackStatus statusOf(std::optional<int> state) {
  if (state == ps::kPlaying || state == ps::kTransitioning) return PlaybackStatus::Playing;
  if (state == ps::kPaused) return PlaybackStatus::Paused;
  return PlaybackStatus::Stopped;
}

std::optional<components::mpris::Track> trackOf(components::MediaPlayer& player) {
  const std::filesystem::path file = localFileOf(player.URL());
  if (file.empty()) return std::nullopt;
  components::mpris::Track track;
  track.url = QUrl::fromLocalFile(QString::fromStdString(file.string())).toString(QUrl::FullyEncoded).toStdString();
  track.title = file.filename().string();
  if (const auto length = player.duration(); length && *length > 0)
    track.lengthUs = std::llround(*length * kMicroseconds);
  return track;
}

}  // namespace

components::mpris::PlayerState MainWindowAsMediaPlayer::state() {
  components::mpris::PlayerState state;
  components::MediaPlayer* player = main_.player();
  if (!player) return state;
  state.track = trackOf(*player);
  state.status = state.track ? statusOf(player->playState()) : PlaybackStatus::Stopped;
  state.rate = player->speed();
  state.volume = player->volume() / 100.0;
  state.canPlay = state.canPause = state.canSeek = state.track.has_value();
  state.canGoNext = sentenceAfterCurrent(+1) || playListItem(+1);
  state.canGoPrevious = sentenceAfterCurrent(-1) || playListItem(-1);
  return state;
}

std::int64_t MainWindowAsMediaPlayer::positionUs() {
  components::MediaPlayer* player = main_.player();
  const auto position = player ? player->currentPosition() : std::nullopt;
  return position ? std::llround(*position * kMicroseconds) : 0;
}

bool MainWindowAsMediaPlayer::isPlaying() {
  components::MediaPlayer* player = main_.player();
  return player && statusOf(player->playState()) == PlaybackStatus::Playing;
}

void MainWindowAsMediaPlayer::click(const char* item) { main_.form1().get<forms::MenuItem>(item).click(); }

// The pause command plays a paused or stopped item and pauses a playing one.
void MainWindowAsMediaPlayer::play() {
  if (!isPlaying()) click("mnuPause");
}

void MainWindowAsMediaPlayer::pause() {
  if (isPlaying()) click("mnuPause");
}

void MainWindowAsMediaPlayer::playPause() { click("mnuPause"); }

void MainWindowAsMediaPlayer::stop() { click("mnuStop"); }

std::optional<size_t> MainWindowAsMediaPlayer::sentenceAfterCurrent(int step) {
  const auto& sentences = main_.sentencePractice().sentences().sentences();
  components::MediaPlayer* player = main_.player();
  const auto position = player ? player->currentPosition() : std::nullopt;
  if (sentences.empty() || !position) return std::nullopt;
  const auto current = currentSentence(sentences, main_.form1().practice(), *position);
  // Before the first sentence, the next one is the first.
  const long index = current ? long(*current) + step : (step > 0 ? 0 : -1);
  if (index < 0 || index >= long(sentences.size())) return std::nullopt;
  return size_t(index);
}

std::optional<int> MainWindowAsMediaPlayer::playListItem(int step) {
  const auto& list = main_.form1().get<forms::ComboBox>("Combo1");
  const int index = list.listIndex() + step;
  if (list.listIndex() < 0 || index < 0 || index >= list.listCount()) return std::nullopt;
  return index;
}

void MainWindowAsMediaPlayer::choosePlayListItem(int step) {
  const auto index = playListItem(step);
  if (!index) return;
  auto& list = main_.form1().get<forms::ComboBox>("Combo1");
  list.setListIndex(*index);
  // The play list's own handler loads it, after the save-changes prompt.
  list.onClick.raise();
}

// By sentence while the item has one in that direction; past its first or last, through the play list.
void MainWindowAsMediaPlayer::next() {
  if (sentenceAfterCurrent(+1)) return click("mnuNextSentence");
  choosePlayListItem(+1);
}

void MainWindowAsMediaPlayer::previous() {
  if (sentenceAfterCurrent(-1)) return click("mnuPrevSentence");
  choosePlayListItem(-1);
}

void MainWindowAsMediaPlayer::setPositionUs(std::int64_t position) {
  if (components::MediaPlayer* player = main_.player()) player->setCurrentPosition(position / kMicroseconds);
}

void MainWindowAsMediaPlayer::setVolume(double volume) {
  if (components::MediaPlayer* player = main_.player()) player->setVolume(static_cast<int>(std::lround(volume * 100)));
}

bool MainWindowAsMediaPlayer::openUri(const std::string& uri) { return main_.openMedia(uri); }

DesktopMediaControls::DesktopMediaControls(MainWindow& main, QDBusConnection bus, std::function<void()> raise)
    : main_(main), player_(main), service_(std::move(bus), looporaOnTheBus(main, std::move(raise)), player_) {
  // What the bus is told comes from the window, which changes only while its tick runs: followed
  // every fifth tick (100 ms) and once more as the tick goes to sleep, not by a clock of its own.
  service_.followWhenAsked();
  main_.setAfterTick([this](bool asleep) {
    if (asleep || ++ticks_ % 5 == 0) service_.follow();
  });
}

DesktopMediaControls::~DesktopMediaControls() { main_.setAfterTick({}); }

}  // namespace loopora
