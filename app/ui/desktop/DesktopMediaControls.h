// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Loopora under the desktop's media controls (media keys, players' applets): the main window as an
// MPRIS player. Play, pause and stop are the program's own pause (F4) and stop commands; next and
// previous go by sentence within an item that has sentences, and through the play list past its
// first or last sentence (or when it has none).
#include <QDBusConnection>
#include <functional>
#include <optional>

#include "platform/components/mpris/MprisPlayer.h"
#include "platform/components/mpris/MprisService.h"

namespace loopora {

class MainWindow;

// The bus name's last part: org.mpris.MediaPlayer2.loopora.
inline constexpr const char* kMprisName = "loopora";

class MainWindowAsMediaPlayer : public components::mpris::Player {
 public:
  explicit MainWindowAsMediaPlayer(MainWindow& main) : main_(main) {}

  components::mpris::PlayerState state() override;
  std::int64_t positionUs() override;
  void play() override;
  void pause() override;
  void playPause() override;
  void stop() override;
  void next() override;
  void previous() override;
  void setPositionUs(std::int64_t position) override;
  void setVolume(double volume) override;
  bool openUri(const std::string& uri) override;

 private:
  // The sentence `step` away from the one the learner is on, when the item has one there.
  std::optional<size_t> sentenceAfterCurrent(int step);
  bool isPlaying();
  // The play list item `step` away from the one chosen, when there is one.
  std::optional<int> playListItem(int step);
  void choosePlayListItem(int step);
  void click(const char* item);

  MainWindow& main_;
};

class DesktopMediaControls {
 public:
  // `raise` brings the main window to the front.
  DesktopMediaControls(MainWindow& main, QDBusConnection bus, std::function<void()> raise);

  bool active() const { return service_.registered(); }
  // Why the controls are not there; empty when they are.
  std::string problem() const { return service_.problem().toStdString(); }
  const components::mpris::MprisService& service() const { return service_; }

  ~DesktopMediaControls();
  DesktopMediaControls(const DesktopMediaControls&) = delete;
  DesktopMediaControls& operator=(const DesktopMediaControls&) = delete;

 private:
  MainWindow& main_;
  MainWindowAsMediaPlayer player_;
  components::mpris::MprisService service_;
  int ticks_ = 0;
};

}  // namespace loopora
