// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/desktop/ApplicationService.h"

#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QMetaObject>

namespace loopora {
namespace {

// The interface name used both to route calls served here and to address the calls
// handToRunningCopy makes.
const QString kInterface = QStringLiteral("org.freedesktop.Application");
// The other copy answers at once (the opening itself runs later), so a short wait is plenty.
constexpr int kCallTimeoutMs = 10000;

// The XML returned by introspect. Its method names and argument types are the ones answer accepts:
// Activate with a{sv}, and Open with as followed by a{sv}.
const char* const kIntrospection =
    "<interface name=\"org.freedesktop.Application\">"
    "<method name=\"Activate\"><arg type=\"a{sv}\" name=\"platform_data\" direction=\"in\"/></method>"
    "<method name=\"Open\"><arg type=\"as\" name=\"uris\" direction=\"in\"/>"
    "<arg type=\"a{sv}\" name=\"platform_data\" direction=\"in\"/></method>"
    "<method name=\"ActivateAction\"><arg type=\"s\" name=\"action_name\" direction=\"in\"/>"
    "<arg type=\"av\" name=\"parameter\" direction=\"in\"/>"
    "<arg type=\"a{sv}\" name=\"platform_data\" direction=\"in\"/></method>"
    "</interface>";

}  // namespace

class ApplicationService::BusObject : public QDBusVirtualObject {
 public:
  explicit BusObject(ApplicationService& service) : service_(service) {}

  QString introspect(const QString&) const override { return QString::fromLatin1(kIntrospection); }

  // Anything that is not a method call is left for the connection to handle elsewhere. Every
  // method call is taken, and a reply or error is sent only when the caller wants one.
  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
    if (message.type() != QDBusMessage::MethodCallMessage) return false;
    const QDBusMessage reply = answer(message);
    if (message.isReplyRequired()) connection.send(reply);
    return true;
  }

 private:
  QDBusMessage answer(const QDBusMessage& call) {
    // A call with no interface is accepted, since D-Bus lets a caller leave it out.
    if (!call.interface().isEmpty() && call.interface() != kInterface)
      return call.createErrorReply(QDBusError::UnknownInterface, call.interface());
    const QString& member = call.member();
    // A known method with the wrong arguments does not match here and falls through to
    // UnknownMethod at the end.
    if (member == QLatin1String("Activate") && call.signature() == QLatin1String("a{sv}")) {
      service_.request({});
      return call.createReply();
    }
    if (member == QLatin1String("Open") && call.signature() == QLatin1String("asa{sv}")) {
      std::vector<std::string> uris;
      for (const QString& uri : call.arguments().at(0).toStringList()) uris.push_back(uri.toStdString());
      service_.request(std::move(uris));
      return call.createReply();
    }
    if (member == QLatin1String("ActivateAction"))
      return call.createErrorReply(QDBusError::NotSupported, QStringLiteral("Loopora has no actions"));
    return call.createErrorReply(QDBusError::UnknownMethod, member);
  }

  ApplicationService& service_;
};

// If the object cannot be registered, or the name is taken, owns_ stays false and no path stays
// registered. A second copy therefore finds the first copy's object, not a half-set one here.
ApplicationService::ApplicationService(QDBusConnection bus)
    : bus_(std::move(bus)), object_(std::make_unique<BusObject>(*this)) {
  if (!bus_.isConnected()) return;
  // The object first: a second copy may call the moment the name is ours.
  if (!bus_.registerVirtualObject(QString::fromLatin1(kApplicationObjectPath), object_.get())) return;
  owns_ = bus_.registerService(QString::fromLatin1(kApplicationBusName));
  if (!owns_) bus_.unregisterObject(QString::fromLatin1(kApplicationObjectPath));
}

// Only an owner unregisters, so an instance that lost the race leaves the other copy's name alone.
ApplicationService::~ApplicationService() {
  if (!owns_) return;
  bus_.unregisterService(QString::fromLatin1(kApplicationBusName));
  bus_.unregisterObject(QString::fromLatin1(kApplicationObjectPath));
}

// Requests that arrived before the handlers existed are delivered now.
void ApplicationService::setHandlers(Handlers handlers) {
  handlers_ = std::move(handlers);
  deliver();
}

void ApplicationService::request(std::vector<std::string> uris) {
  // Queued to the object's thread, whichever thread the bus delivered the call on.
  QMetaObject::invokeMethod(
      object_.get(),
      [this, uris = std::move(uris)]() mutable {
        waiting_.push_back(std::move(uris));
        deliver();
      },
      Qt::QueuedConnection);
}

void ApplicationService::deliver() {
  if (!handlers_.open || !handlers_.raise) return;
  // Taking the queue before calling out means any request a handler causes lands in the emptied
  // waiting_ and is not lost. The clear makes the moved-from vector empty.
  auto requests = std::move(waiting_);
  waiting_.clear();
  for (const auto& uris : requests) {
    handlers_.raise();
    // One window, one item: of several files the first is opened, as the command line does.
    if (!uris.empty()) handlers_.open(uris.front());
  }
}

bool handToRunningCopy(QDBusConnection bus, const std::string& uri, std::string& problem) {
  const QString name = QString::fromLatin1(kApplicationBusName);
  const QString path = QString::fromLatin1(kApplicationObjectPath);
  // The arguments pushed below match the signatures answer checks: Activate takes one a{sv}, and
  // Open takes as then a{sv}.
  QDBusMessage call = uri.empty() ? QDBusMessage::createMethodCall(name, path, kInterface, QStringLiteral("Activate"))
                                  : QDBusMessage::createMethodCall(name, path, kInterface, QStringLiteral("Open"));
  if (uri.empty()) {
    call << QVariantMap();
  } else {
    call << QStringList{QString::fromStdString(uri)} << QVariantMap();
  }
  // Blocks without running the event loop. An error reply, and a timeout, both end in problem.
  const QDBusMessage reply = bus.call(call, QDBus::Block, kCallTimeoutMs);
  if (reply.type() == QDBusMessage::ReplyMessage) return true;
  problem = reply.errorMessage().toStdString();
  return false;
}

}  // namespace loopora
