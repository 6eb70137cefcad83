// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/components/mpris/MprisProperties.h"

#include <QDBusObjectPath>
#include <QStringList>

namespace components::mpris {
namespace {

QStringList toStringList(const std::vector<std::string>& texts) {
  QStringList list;
  for (const std::string& text : texts) list << QString::fromStdString(text);
  return list;
}

}  // namespace

// Stopped, and any value outside the enum, give "Stopped".
QString playbackStatusName(PlaybackStatus status) {
  switch (status) {
    case PlaybackStatus::Playing:
      return QStringLiteral("Playing");
    case PlaybackStatus::Paused:
      return QStringLiteral("Paused");
    case PlaybackStatus::Stopped:
      break;
  }
  return QStringLiteral("Stopped");
}

// CanQuit and CanRaise are true only when the matching callback is set. HasTrackList is always
// false, since no track list interface is offered.
QVariantMap rootProperties(const Application& application) {
  return {
      {QStringLiteral("CanQuit"), static_cast<bool>(application.quit)},
      {QStringLiteral("CanRaise"), static_cast<bool>(application.raise)},
      {QStringLiteral("HasTrackList"), false},
      {QStringLiteral("Identity"), QString::fromStdString(application.identity)},
      {QStringLiteral("DesktopEntry"), QString::fromStdString(application.desktopEntry)},
      {QStringLiteral("SupportedUriSchemes"), toStringList(application.uriSchemes)},
      {QStringLiteral("SupportedMimeTypes"), toStringList(application.mimeTypes)},
  };
}

QVariantMap metadataOf(const std::optional<Track>& track, const QString& trackId) {
  // The trackid goes out as an object path, not a string, because the interface types it "o".
  // Without a track, the map holds only this entry, with whatever id the caller passes.
  QVariantMap metadata{{QStringLiteral("mpris:trackid"), QVariant::fromValue(QDBusObjectPath(trackId))}};
  if (!track) return metadata;
  metadata.insert(QStringLiteral("xesam:title"), QString::fromStdString(track->title));
  metadata.insert(QStringLiteral("xesam:url"), QString::fromStdString(track->url));
  // Sent as qlonglong so the bus carries a 64-bit signed value. An unknown length is left out
  // rather than sent as 0.
  if (track->lengthUs) metadata.insert(QStringLiteral("mpris:length"), qlonglong(*track->lengthUs));
  return metadata;
}

// The minimum and maximum rate widen around the current rate, so the rate always lies between
// them. A rate of 0.5 gives 0.5 to 1, and a rate of 2 gives 1 to 2. CanControl is always true.
QVariantMap playerProperties(const PlayerState& state, const QString& trackId) {
  return {
      {QStringLiteral("PlaybackStatus"), playbackStatusName(state.status)},
      {QStringLiteral("Rate"), state.rate},
      {QStringLiteral("MinimumRate"), state.rate < 1.0 ? state.rate : 1.0},
      {QStringLiteral("MaximumRate"), state.rate > 1.0 ? state.rate : 1.0},
      {QStringLiteral("Metadata"), metadataOf(state.track, trackId)},
      {QStringLiteral("Volume"), state.volume},
      {QStringLiteral("CanGoNext"), state.canGoNext},
      {QStringLiteral("CanGoPrevious"), state.canGoPrevious},
      {QStringLiteral("CanPlay"), state.canPlay},
      {QStringLiteral("CanPause"), state.canPause},
      {QStringLiteral("CanSeek"), state.canSeek},
      {QStringLiteral("CanControl"), true},
  };
}

// Keys only in `before` are not reported, so a property that disappears produces no entry. For
// example, before {Rate: 1, Volume: 1} and now {Rate: 1, Volume: 0.5} give {Volume: 0.5}.
QVariantMap changedProperties(const QVariantMap& before, const QVariantMap& now) {
  QVariantMap changed;
  for (auto it = now.cbegin(); it != now.cend(); ++it) {
    const auto old = before.constFind(it.key());
    if (old == before.cend() || old.value() != it.value()) changed.insert(it.key(), it.value());
  }
  return changed;
}

// Declares each property the two map builders produce, plus Position. Volume is the only readwrite
// one, matching the single property that BusObject::set accepts.
QString introspectionXml() {
  return QStringLiteral(R"(<interface name="org.mpris.MediaPlayer2">
  <method name="Raise"/>
  <method name="Quit"/>
  <property name="CanQuit" type="b" access="read"/>
  <property name="CanRaise" type="b" access="read"/>
  <property name="HasTrackList" type="b" access="read"/>
  <property name="Identity" type="s" access="read"/>
  <property name="DesktopEntry" type="s" access="read"/>
  <property name="SupportedUriSchemes" type="as" access="read"/>
  <property name="SupportedMimeTypes" type="as" access="read"/>
</interface>
<interface name="org.mpris.MediaPlayer2.Player">
  <method name="Next"/>
  <method name="Previous"/>
  <method name="Pause"/>
  <method name="PlayPause"/>
  <method name="Stop"/>
  <method name="Play"/>
  <method name="Seek"><arg direction="in" name="Offset" type="x"/></method>
  <method name="SetPosition">
    <arg direction="in" name="TrackId" type="o"/>
    <arg direction="in" name="Position" type="x"/>
  </method>
  <method name="OpenUri"><arg direction="in" name="Uri" type="s"/></method>
  <signal name="Seeked"><arg name="Position" type="x"/></signal>
  <property name="PlaybackStatus" type="s" access="read"/>
  <property name="Rate" type="d" access="read"/>
  <property name="MinimumRate" type="d" access="read"/>
  <property name="MaximumRate" type="d" access="read"/>
  <property name="Metadata" type="a{sv}" access="read"/>
  <property name="Volume" type="d" access="readwrite"/>
  <property name="Position" type="x" access="read"/>
  <property name="CanGoNext" type="b" access="read"/>
  <property name="CanGoPrevious" type="b" access="read"/>
  <property name="CanPlay" type="b" access="read"/>
  <property name="CanPause" type="b" access="read"/>
  <property name="CanSeek" type="b" access="read"/>
  <property name="CanControl" type="b" access="read"/>
</interface>
)");
}

// Wraps the interfaces in the DTD header and node element. It also adds the Properties and
// Introspectable interfaces, which BusObject answers itself.
QString introspectionDocument() {
  return QStringLiteral(
             "<!DOCTYPE node PUBLIC \"-//freedesktop//DTD D-BUS Object Introspection 1.0//EN\"\n"
             " \"http://www.freedesktop.org/standards/dbus/1.0/introspect.dtd\">\n<node>\n") +
         introspectionXml() + QStringLiteral(R"(<interface name="org.freedesktop.DBus.Properties">
  <method name="Get">
    <arg direction="in" name="interface_name" type="s"/>
    <arg direction="in" name="property_name" type="s"/>
    <arg direction="out" name="value" type="v"/>
  </method>
  <method name="GetAll">
    <arg direction="in" name="interface_name" type="s"/>
    <arg direction="out" name="properties" type="a{sv}"/>
  </method>
  <method name="Set">
    <arg direction="in" name="interface_name" type="s"/>
    <arg direction="in" name="property_name" type="s"/>
    <arg direction="in" name="value" type="v"/>
  </method>
  <signal name="PropertiesChanged">
    <arg name="interface_name" type="s"/>
    <arg name="changed_properties" type="a{sv}"/>
    <arg name="invalidated_properties" type="as"/>
  </signal>
</interface>
<interface name="org.freedesktop.DBus.Introspectable">
  <method name="Introspect"><arg direction="out" name="xml_data" type="s"/></method>
</interface>
</node>
)");
}

}  // namespace components::mpris
