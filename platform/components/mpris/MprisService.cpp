// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/components/mpris/MprisService.h"

#include <unistd.h>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace components::mpris {
namespace {

// Microseconds in a second, used to turn elapsed seconds into bus positions and to set the
// one-second jump limit.
constexpr std::int64_t kMicroseconds = 1'000'000;
// A position this far from where steady playback would have taken it has jumped (a seek, a repeat
// region starting over, a new item), which the bus is told with Seeked.
constexpr std::int64_t kJumpUs = kMicroseconds;

// A busName of "x" gives "org.mpris.MediaPlayer2.x".
QString busNameOf(const std::string& name) {
  return QStringLiteral("org.mpris.MediaPlayer2.") + QString::fromStdString(name);
}

QDBusMessage errorReply(const QDBusMessage& call, QDBusError::ErrorType type, const QString& text) {
  return call.createErrorReply(type, text);
}

}  // namespace

// The object on the bus. A virtual object answers every call to its path itself, so the two
// interfaces and the properties interface are dispatched here by name.
class MprisService::BusObject : public QDBusVirtualObject {
 public:
  // Keeps a reference to the service, which owns this object through object_.
  explicit BusObject(MprisService& service) : service_(service) {}

  // Returns only the interface elements. An Introspect call that reaches answer() gets the whole
  // document instead.
  QString introspect(const QString&) const override { return introspectionXml(); }

  // Messages other than method calls are left to the connection by returning false.
  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
    if (message.type() != QDBusMessage::MethodCallMessage) return false;
    QDBusMessage reply = answer(message);
    // A reply is dropped only when the caller asked for none and it is not an error. Errors are
    // always sent.
    if (!message.isReplyRequired() && reply.type() != QDBusMessage::ErrorMessage) return true;
    connection.send(reply);
    return true;
  }

 private:
  // Checks in a fixed order: Properties, then Introspect, then the player, then the root. A call
  // with an empty interface name is tried against each in turn, so a bare "Play" reaches the
  // player and a bare "Raise" reaches the root.
  QDBusMessage answer(const QDBusMessage& call) {
    const QString& interface = call.interface();
    if (interface == kPropertiesInterface) return properties(call);
    if ((interface == kIntrospectableInterface || interface.isEmpty()) && call.member() == QLatin1String("Introspect"))
      return call.createReply(introspectionDocument());
    if (interface == kPlayerInterface || interface.isEmpty()) {
      if (auto reply = playerMethod(call)) return *reply;
    }
    if (interface == kRootInterface || interface.isEmpty()) {
      if (auto reply = rootMethod(call)) return *reply;
    }
    return errorReply(call, QDBusError::UnknownMethod, QStringLiteral("No method %1 here").arg(call.member()));
  }

  // Raise and Quit reply with success even without a callback. The CanRaise and CanQuit properties
  // already report false in that case.
  std::optional<QDBusMessage> rootMethod(const QDBusMessage& call) {
    const Application& application = service_.application_;
    const QString& member = call.member();
    if (member == QLatin1String("Raise")) {
      if (application.raise) application.raise();
      return call.createReply();
    }
    if (member == QLatin1String("Quit")) {
      if (application.quit) application.quit();
      return call.createReply();
    }
    return std::nullopt;
  }

  std::optional<QDBusMessage> playerMethod(const QDBusMessage& call) {
    Player& player = service_.player_;
    const QString& member = call.member();
    const QList<QVariant> args = call.arguments();
    // Runs the player call, then follow(), so changed properties are signalled within the call
    // instead of at the next timer tick, and then replies.
    const auto command = [&](auto run) {
      run();
      service_.follow();
      return call.createReply();
    };
    if (member == QLatin1String("Play")) return command([&] { player.play(); });
    if (member == QLatin1String("Pause")) return command([&] { player.pause(); });
    if (member == QLatin1String("PlayPause")) return command([&] { player.playPause(); });
    if (member == QLatin1String("Stop")) return command([&] { player.stop(); });
    if (member == QLatin1String("Next")) return command([&] { player.next(); });
    if (member == QLatin1String("Previous")) return command([&] { player.previous(); });
    if (member == QLatin1String("Seek")) {
      // The signature is checked before the arguments are read, so args.at(0) exists and is a
      // 64-bit integer.
      if (call.signature() != QLatin1String("x")) return invalidArguments(call);
      return command([&] { service_.seekBy(args.at(0).toLongLong()); });
    }
    if (member == QLatin1String("SetPosition")) {
      if (call.signature() != QLatin1String("ox")) return invalidArguments(call);
      // The id is read here. setPosition drops the call when the id is not the current track's.
      const QString trackId = args.at(0).value<QDBusObjectPath>().path();
      return command([&] { service_.setPosition(trackId, args.at(1).toLongLong()); });
    }
    if (member == QLatin1String("OpenUri")) {
      if (call.signature() != QLatin1String("s")) return invalidArguments(call);
      // A refused URI gets NotSupported, and follow() runs only after the player takes the item.
      if (!player.openUri(args.at(0).toString().toStdString()))
        return errorReply(call, QDBusError::NotSupported, QStringLiteral("This item cannot be opened"));
      service_.follow();
      return call.createReply();
    }
    return std::nullopt;
  }

  QDBusMessage properties(const QDBusMessage& call) {
    const QString& member = call.member();
    const QList<QVariant> args = call.arguments();
    // Get, GetAll and Set must match both the name and the exact signature. A wrong signature
    // falls through to UnknownMethod, not InvalidArgs.
    if (member == QLatin1String("GetAll") && call.signature() == QLatin1String("s")) {
      const auto all = interfaceProperties(args.at(0).toString());
      if (!all) return unknownInterface(call, args.at(0).toString());
      return call.createReply(*all);
    }
    if (member == QLatin1String("Get") && call.signature() == QLatin1String("ss")) {
      const auto all = interfaceProperties(args.at(0).toString());
      if (!all) return unknownInterface(call, args.at(0).toString());
      const auto value = all->constFind(args.at(1).toString());
      if (value == all->cend())
        return errorReply(call, QDBusError::UnknownProperty,
                          QStringLiteral("No property %1").arg(args.at(1).toString()));
      // Wrapped in QDBusVariant so the reply carries a variant, as Get's "v" output declares.
      return call.createReply(QVariant::fromValue(QDBusVariant(value.value())));
    }
    if (member == QLatin1String("Set") && call.signature() == QLatin1String("ssv")) return set(call, args);
    return errorReply(call, QDBusError::UnknownMethod, QStringLiteral("No method %1 here").arg(member));
  }

  QDBusMessage set(const QDBusMessage& call, const QList<QVariant>& args) {
    const QString interface = args.at(0).toString();
    const QString name = args.at(1).toString();
    const auto all = interfaceProperties(interface);
    if (!all) return unknownInterface(call, interface);
    // The checks run in order: unknown interface, then unknown property, then read-only. Setting
    // "Foo" gets UnknownProperty, while setting "Rate" gets PropertyReadOnly.
    if (!all->contains(name))
      return errorReply(call, QDBusError::UnknownProperty, QStringLiteral("No property %1").arg(name));
    if (interface != kPlayerInterface || name != QLatin1String("Volume"))
      return errorReply(call, QDBusError::PropertyReadOnly, QStringLiteral("%1 cannot be set").arg(name));
    bool isNumber = false;
    // Anything that is not a finite number gets InvalidArgs. Valid values are clamped, so 1.5
    // becomes 1 and -0.2 becomes 0.
    const double volume = args.at(2).value<QDBusVariant>().variant().toDouble(&isNumber);
    if (!isNumber || !std::isfinite(volume)) return invalidArguments(call);
    // The interface asks for negative volumes to be taken as 0.
    service_.player_.setVolume(std::clamp(volume, 0.0, 1.0));
    service_.follow();
    return call.createReply();
  }

  // The maps are built afresh for each call, so Get reads current values. The player map includes
  // Position.
  std::optional<QVariantMap> interfaceProperties(const QString& interface) {
    if (interface == kRootInterface) return rootProperties(service_.application_);
    if (interface == kPlayerInterface) return service_.currentPlayerProperties();
    return std::nullopt;
  }

  static QDBusMessage unknownInterface(const QDBusMessage& call, const QString& interface) {
    return errorReply(call, QDBusError::UnknownInterface, QStringLiteral("No interface %1 here").arg(interface));
  }
  static QDBusMessage invalidArguments(const QDBusMessage& call) {
    return errorReply(call, QDBusError::InvalidArgs, QStringLiteral("Wrong arguments for %1").arg(call.member()));
  }

  MprisService& service_;
};

MprisService::MprisService(QDBusConnection connection, Application application, Player& player)
    : connection_(std::move(connection)),
      application_(std::move(application)),
      player_(player),
      object_(std::make_unique<BusObject>(*this)) {
  if (!connection_.isConnected()) {
    problem_ = QStringLiteral("no session bus");
    return;
  }
  // Each failed step sets problem_ and returns, leaving busName_ empty and the timer never
  // started. The object is registered before any name is claimed.
  if (!connection_.registerVirtualObject(kObjectPath, object_.get())) {
    problem_ = QStringLiteral("the object path is taken");
    return;
  }
  const QString preferred = busNameOf(application_.busName);
  // Tries the plain name first, then one with ".instance" and the process id, so a second running
  // copy still gets a name. A pid of 4242 adds ".instance4242".
  for (const QString& name : {preferred, preferred + QStringLiteral(".instance") + QString::number(::getpid())}) {
    if (connection_.registerService(name)) {
      busName_ = name;
      break;
    }
  }
  // Without a name, the object registered above is removed again.
  if (busName_.isEmpty()) {
    connection_.unregisterObject(kObjectPath);
    problem_ = QStringLiteral("the bus gave no name");
    return;
  }
  // The baseline for follow(): told_ is what the bus is taken to know, and the position and time
  // start jump detection.
  told_ = currentPlayerProperties();
  lastPositionUs_ = player_.positionUs();
  lastSeen_ = std::chrono::steady_clock::now();
  timer_.setInterval(kFollowInterval);
  // Polls on a timer, since the player gives no notice of its own changes.
  timer_.callOnTimeout([this] { follow(); });
  timer_.start();
}

MprisService::~MprisService() {
  // The timer stops first so follow() cannot run during teardown. Unregistration happens only if
  // construction got a name.
  timer_.stop();
  if (!registered()) return;
  connection_.unregisterObject(kObjectPath);
  connection_.unregisterService(busName_);
}

QString MprisService::trackIdFor(const std::optional<Track>& track) {
  if (!track) return kNoTrack;
  // A new id for each item loaded, so that a stale SetPosition for the one before is told apart.
  if (!trackOfId_ || trackOfId_->url != track->url) {
    // A new number is taken only when the URL differs from the last track seen. A title change
    // alone keeps the id.
    ++trackNumber_;
    // Dots in busName become slashes, so "a.b" with number 3 gives "/org/a/b/track/3".
    trackId_ = QStringLiteral("/org/%1/track/%2")
                   .arg(QString::fromStdString(application_.busName).replace(QLatin1Char('.'), QLatin1Char('/')))
                   .arg(trackNumber_);
  }
  trackOfId_ = track;
  return trackId_;
}

QVariantMap MprisService::currentPlayerProperties() {
  const PlayerState state = player_.state();
  QVariantMap properties = playerProperties(state, trackIdFor(state.track));
  // Position is added here and not in playerProperties, for Get and GetAll.
  properties.insert(QStringLiteral("Position"), qlonglong(player_.positionUs()));
  return properties;
}

void MprisService::follow() {
  if (!registered()) return;
  QVariantMap now = currentPlayerProperties();
  const std::int64_t position = now.take(QStringLiteral("Position")).toLongLong();
  // Position leaves both maps before the diff, so its constant movement never triggers
  // PropertiesChanged.
  told_.remove(QStringLiteral("Position"));
  const auto seen = std::chrono::steady_clock::now();
  const double elapsedSeconds = std::chrono::duration<double>(seen - lastSeen_).count();
  // Expected position is the last position plus elapsed time times rate. From 10 000 000 µs, 0.5 s
  // later at rate 1, it is 10 500 000. A reading of 12 000 000 is 1 500 000 off, more than
  // kJumpUs, so it jumped.
  const auto expected = lastPositionUs_ + std::llround(elapsedSeconds * lastRate_ * kMicroseconds);
  const bool jumped = std::llabs(position - expected) > kJumpUs;
  const bool playing = now.value(QStringLiteral("PlaybackStatus")) == QLatin1String("Playing");
  // The rate stored is for the next interval, and it is 0 unless playing. While paused, any move
  // of more than a second counts as a jump.
  lastRate_ = playing ? now.value(QStringLiteral("Rate")).toDouble() : 0.0;
  lastPositionUs_ = position;
  lastSeen_ = seen;

  const QVariantMap changed = changedProperties(told_, now);
  told_ = now;
  // PropertiesChanged is sent before Seeked when both are due.
  if (!changed.isEmpty()) sendPropertiesChanged(changed);
  if (jumped) sendSeeked(position);
}

void MprisService::seekBy(std::int64_t offsetUs) {
  const PlayerState state = player_.state();
  // Seeks without a seekable track are ignored, and still answered with success by the caller.
  if (!state.canSeek || !state.track) return;
  std::int64_t target = player_.positionUs() + offsetUs;
  // A position of 3 s with an offset of -5 s goes to 0.
  if (target < 0) target = 0;
  // Past the end the interface asks for the next item, as if Next had been called.
  if (state.track->lengthUs && target > *state.track->lengthUs) {
    // Past the end of a track with a known length, nothing is seeked. Next runs only when allowed.
    if (state.canGoNext) player_.next();
    return;
  }
  player_.setPositionUs(target);
  // Reports the position the player now gives, which may differ from the target.
  sendSeeked(player_.positionUs());
}

void MprisService::setPosition(const QString& trackId, std::int64_t positionUs) {
  const PlayerState state = player_.state();
  // A call for another item than the one loaded is stale and ignored, as are places outside it.
  if (!state.canSeek || !state.track || trackId != trackIdFor(state.track) || positionUs < 0) return;
  // A known length bounds the position. The id test above compares against trackIdFor, which may
  // mint a new id if the URL changed since the last follow().
  if (state.track->lengthUs && positionUs > *state.track->lengthUs) return;
  player_.setPositionUs(positionUs);
  sendSeeked(player_.positionUs());
}

void MprisService::sendSeeked(std::int64_t positionUs) {
  // Resetting the baseline keeps the next follow() from sending a second Seeked for the same jump.
  lastPositionUs_ = positionUs;
  lastSeen_ = std::chrono::steady_clock::now();
  QDBusMessage signal = QDBusMessage::createSignal(kObjectPath, kPlayerInterface, QStringLiteral("Seeked"));
  signal << qlonglong(positionUs);
  connection_.send(signal);
}

void MprisService::sendPropertiesChanged(const QVariantMap& changed) {
  QDBusMessage signal =
      QDBusMessage::createSignal(kObjectPath, kPropertiesInterface, QStringLiteral("PropertiesChanged"));
  // Changes are always reported under the player interface, with an empty invalidated list. Root
  // properties are never signalled.
  signal << kPlayerInterface << changed << QStringList();
  connection_.send(signal);
}

}  // namespace components::mpris
