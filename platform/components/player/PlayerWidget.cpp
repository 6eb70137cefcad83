// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/components/player/PlayerWidget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

#include "platform/components/player/MpvVideoView.h"

namespace components {
namespace {

// The position slider works in milliseconds.
constexpr int kSliderUnitsPerSecond = 1000;
// Below this height the player is only its control bar (an audio strip); the picture needs room.
constexpr int kMinimumVideoHeight = 80;

// Minutes and seconds, each padded to two digits. A negative position shows as 0, and minutes
// never wrap into hours: 3725.9 seconds gives 62:05.
QString clockText(double seconds) {
  const int whole = seconds > 0 ? static_cast<int>(seconds) : 0;
  return QString("%1:%2").arg(whole / 60, 2, 10, QChar('0')).arg(whole % 60, 2, 10, QChar('0'));
}

}  // namespace

// The video view takes the stretch above the bar. The final refresh makes the icon, slider and
// clock match the player before any timer tick or player report.
PlayerWidget::PlayerWidget(MpvPlayer& player, bool showVideo, QWidget* parent) : QWidget(parent), player_(player) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  video_ = new MpvVideoView(player_, showVideo, this);
  layout->addWidget(video_, 1);
  auto* bar = new QWidget(this);
  buildControlBar(bar);
  layout->addWidget(bar);
  connect(&refreshTimer_, &QTimer::timeout, this, [this] { refresh(); });
  // While the item moves, the clock is read four times a second.
  refreshTimer_.setInterval(250);
  // The clock moves only while the item plays; otherwise the player's own reports say when to look.
  player_.listen(this, [this] { refresh(); });
  refresh();
}

// The picture's render context goes with the widget, before the player it renders.
PlayerWidget::~PlayerWidget() { player_.stopListening(this); }

void PlayerWidget::buildControlBar(QWidget* bar) {
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(4, 2, 4, 2);
  playIcon_ = style()->standardIcon(QStyle::SP_MediaPlay);
  pauseIcon_ = style()->standardIcon(QStyle::SP_MediaPause);
  playButton_ = new QToolButton(bar);
  playButton_->setAutoRaise(true);
  stopButton_ = new QToolButton(bar);
  stopButton_->setAutoRaise(true);
  stopButton_->setIcon(style()->standardIcon(QStyle::SP_MediaStop));
  stopButton_->setToolTip("停止");
  position_ = new QSlider(Qt::Horizontal, bar);
  time_ = new QLabel(bar);
  volume_ = new QSlider(Qt::Horizontal, bar);
  volume_->setRange(0, 100);
  // Set before the valueChanged connection, so this start value is not sent back to the player.
  volume_->setValue(player_.volume());
  volume_->setFixedWidth(70);
  volume_->setToolTip("音量");
  row->addWidget(playButton_);
  row->addWidget(stopButton_);
  row->addWidget(position_, 1);
  row->addWidget(time_);
  row->addWidget(volume_);
  connect(playButton_, &QToolButton::clicked, this, [this] { togglePlay(); });
  connect(stopButton_, &QToolButton::clicked, this, [this] {
    player_.stop();
    refresh();
  });
  connect(position_, &QSlider::sliderReleased, this, [this] { seekToSlider(); });
  // actionTriggered fires before the new value is set, so the seek waits one event-loop pass to
  // read it.
  connect(position_, &QSlider::actionTriggered, this, [this](int action) {
    // Clicks on the groove move at once; a drag moves when released.
    if (action != QAbstractSlider::SliderMove) QTimer::singleShot(0, this, [this] { seekToSlider(); });
  });
  connect(volume_, &QSlider::valueChanged, this, [this](int value) { player_.setVolume(value); });
}

void PlayerWidget::togglePlay() {
  // Any state but playing, including transitioning or unknown, counts as stopped, so a click
  // plays.
  if (player_.playState() == play_state::kPlaying)
    player_.pause();
  else
    player_.play();
  refresh();
}

void PlayerWidget::seekToSlider() {
  // Slider milliseconds back to seconds: a value of 83500 seeks to 83.5.
  player_.setCurrentPosition(double(position_->value()) / kSliderUnitsPerSecond);
  refresh();
}

void PlayerWidget::refresh() {
  const auto state = player_.playState();
  const bool playing = state == play_state::kPlaying;
  const bool moves = playing || state == play_state::kTransitioning;
  // Started only when idle, because start() on a running timer restarts its interval.
  if (moves && !refreshTimer_.isActive()) refreshTimer_.start();
  if (!moves) refreshTimer_.stop();
  // showsPlaying_ starts empty, so the first refresh always sets the icon and tooltip. Later
  // refreshes touch them only on a change.
  if (showsPlaying_ != playing) {
    playButton_->setIcon(playing ? pauseIcon_ : playIcon_);
    playButton_->setToolTip(playing ? "暂停" : "播放");
    showsPlaying_ = playing;
  }
  const double length = player_.duration().value_or(0);
  const double position = player_.currentPosition().value_or(0);
  // An unknown or zero duration disables seeking.
  position_->setEnabled(length > 0);
  // During a drag the range and value stay put, so the handle does not jump back to the playing
  // position.
  if (!position_->isSliderDown()) {
    // A length of 125.4 seconds gives the range 0 to 125400.
    position_->setRange(0, static_cast<int>(std::lround(length * kSliderUnitsPerSecond)));
    position_->setValue(static_cast<int>(std::lround(position * kSliderUnitsPerSecond)));
  }
  time_->setText(clockText(position) + " / " + clockText(length));
}

void PlayerWidget::resizeEvent(QResizeEvent* event) {
  // Below 80 pixels the picture hides and the layout gives its room up, leaving the bar.
  video_->setVisible(height() >= kMinimumVideoHeight);
  QWidget::resizeEvent(event);
}

}  // namespace components
