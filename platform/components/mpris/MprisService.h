// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A program as a desktop media player on the session bus (MPRIS): the object
// /org/mpris/MediaPlayer2 with the MediaPlayer2 and MediaPlayer2.Player interfaces, under the name
// org.mpris.MediaPlayer2.<name>, or org.mpris.MediaPlayer2.<name>.instance<pid> when another copy
// of the program holds that. Calls from the bus become calls on the Player; a timer follows the
// Player's state and tells the bus what changed (PropertiesChanged, and Seeked when the position
// jumped). Without a bus nothing is registered and the program goes on as before.
#include <QDBusConnection>
#include <QTimer>
#include <chrono>
#include <memory>
#include <string>

#include "platform/components/mpris/MprisPlayer.h"
#include "platform/components/mpris/MprisProperties.h"

namespace components::mpris {

class MprisService {
 public:
  // How often the player's state is compared with what the bus was last told.
  static constexpr std::chrono::milliseconds kFollowInterval{100};

  MprisService(QDBusConnection connection, Application application, Player& player);
  ~MprisService();
  MprisService(const MprisService&) = delete;
  MprisService& operator=(const MprisService&) = delete;

  // Whether the object and a name are on the bus.
  bool registered() const { return !busName_.isEmpty(); }
  const QString& busName() const { return busName_; }
  // Why nothing was registered; empty when registered.
  const QString& problem() const { return problem_; }

  // Compares the player's state with what the bus was last told and sends what changed. The timer
  // calls it; so does every command from the bus, so that a caller sees the change at once.
  void follow();
  // The owner calls follow() from a clock of its own, one that rests while nothing moves; the
  // service's timer stops.
  void followWhenAsked() { timer_.stop(); }

 private:
  class BusObject;
  friend class BusObject;

  QVariantMap currentPlayerProperties();
  QString trackIdFor(const std::optional<Track>& track);
  void seekBy(std::int64_t offsetUs);
  void setPosition(const QString& trackId, std::int64_t positionUs);
  void sendSeeked(std::int64_t positionUs);
  void sendPropertiesChanged(const QVariantMap& changed);

  QDBusConnection connection_;
  Application application_;
  Player& player_;
  std::unique_ptr<BusObject> object_;
  QString busName_;
  QString problem_;
  QTimer timer_;

  // What the bus was last told.
  QVariantMap told_;
  std::optional<Track> trackOfId_;
  unsigned long long trackNumber_ = 0;
  QString trackId_ = kNoTrack;
  // The position last seen, when, and at what rate it was moving then; for telling a jump.
  std::int64_t lastPositionUs_ = 0;
  std::chrono::steady_clock::time_point lastSeen_{};
  double lastRate_ = 0;
};

}  // namespace components::mpris
