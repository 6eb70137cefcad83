// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The properties of the two MediaPlayer2 interfaces as the bus carries them, made from the
// program's values; and which of them differ between two states, for PropertiesChanged.
#include <QString>
#include <QVariantMap>
#include <functional>
#include <string>
#include <vector>

#include "platform/components/mpris/MprisPlayer.h"

namespace components::mpris {

inline const QString kObjectPath = QStringLiteral("/org/mpris/MediaPlayer2");
inline const QString kRootInterface = QStringLiteral("org.mpris.MediaPlayer2");
inline const QString kPlayerInterface = QStringLiteral("org.mpris.MediaPlayer2.Player");
inline const QString kPropertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");
inline const QString kIntrospectableInterface = QStringLiteral("org.freedesktop.DBus.Introspectable");
// The track id of "no track", which the interface reserves for that.
inline const QString kNoTrack = QStringLiteral("/org/mpris/MediaPlayer2/TrackList/NoTrack");

// Who the program is: its bus name is org.mpris.MediaPlayer2.<busName>.
struct Application {
  std::string busName;
  std::string identity;
  // The desktop entry's file name without ".desktop".
  std::string desktopEntry;
  std::vector<std::string> uriSchemes;
  std::vector<std::string> mimeTypes;
  // Empty when the program cannot do it (CanRaise, CanQuit are then false).
  std::function<void()> raise;
  std::function<void()> quit;
};

QVariantMap rootProperties(const Application& application);
// Position is left out: it changes all the time and is read when asked for.
QVariantMap playerProperties(const PlayerState& state, const QString& trackId);
// The metadata map of the track (trackid, length, title, url); only the trackid without a track.
QVariantMap metadataOf(const std::optional<Track>& track, const QString& trackId);
QString playbackStatusName(PlaybackStatus status);

// The entries of `now` whose values differ from those in `before`.
QVariantMap changedProperties(const QVariantMap& before, const QVariantMap& now);

// The interfaces' description, without the standard ones; and the whole answer to Introspect.
QString introspectionXml();
QString introspectionDocument();

}  // namespace components::mpris
