// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/MprisClient.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusVariant>
#include <QElapsedTimer>
#include <QThread>

namespace test_support {
namespace {

const QString kPath = QStringLiteral("/org/mpris/MediaPlayer2");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");

// Gives each client its own name (mpris-test-client-1, then -2). connectToBus reuses an existing
// connection of the same name, and the destructor's disconnectFromBus would then close it for
// every client sharing it.
QString uniqueConnectionName() {
  static int count = 0;
  return QStringLiteral("mpris-test-client-%1").arg(++count);
}

}  // namespace

MprisClient::MprisClient(const std::string& address, QString service)
    : name_(uniqueConnectionName()),
      connection_(QDBusConnection::connectToBus(QString::fromStdString(address), name_)),
      service_(std::move(service)) {
  // The slot signatures must match the signals' arguments, or Qt does not make the connection.
  connection_.connect(service_, kPath, kProperties, QStringLiteral("PropertiesChanged"), this,
                      SLOT(onPropertiesChanged(QString, QVariantMap, QStringList)));
  connection_.connect(service_, kPath, QStringLiteral("org.mpris.MediaPlayer2.Player"), QStringLiteral("Seeked"), this,
                      SLOT(onSeeked(qlonglong)));
}

MprisClient::~MprisClient() { QDBusConnection::disconnectFromBus(name_); }

QDBusMessage MprisClient::call(const QString& method, const QList<QVariant>& arguments, const QString& interface) {
  QDBusMessage message = QDBusMessage::createMethodCall(service_, kPath, interface, method);
  message.setArguments(arguments);
  // BlockWithGui runs the event loop while it waits, so a player on this thread can answer. After
  // 5000 ms the returned message is an error.
  return connection_.call(message, QDBus::BlockWithGui, 5000);
}

QVariant MprisClient::property(const QString& name, const QString& interface) {
  const QDBusMessage reply = call(QStringLiteral("Get"), {interface, name}, kProperties);
  // An error reply or an empty reply gives an invalid QVariant.
  if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return {};
  // Get returns the value wrapped in a D-Bus variant, which is unwrapped here.
  return reply.arguments().at(0).value<QDBusVariant>().variant();
}

QVariantMap MprisClient::allProperties(const QString& interface) {
  const QDBusMessage reply = call(QStringLiteral("GetAll"), {interface}, kProperties);
  if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return {};
  // GetAll's dictionary arrives as a QDBusArgument, which qdbus_cast turns into a map.
  return qdbus_cast<QVariantMap>(reply.arguments().at(0));
}

QStringList MprisClient::namesOnBus() { return connection_.interface()->registeredServiceNames().value(); }

// Each round checks done, then processes events for up to 20 ms and sleeps 5 ms. Because done is
// checked before the limit, a limit of 0 still succeeds when done is already true.
bool MprisClient::waitFor(const std::function<bool()>& done, int limitMs) {
  QElapsedTimer timer;
  timer.start();
  while (!done()) {
    if (timer.elapsed() > limitMs) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(5);
  }
  return true;
}

void MprisClient::onPropertiesChanged(const QString& interface, const QVariantMap& changed, const QStringList&) {
  // Changes of other interfaces, such as the root MediaPlayer2 one, are dropped, and invalidated
  // names are ignored.
  if (interface == QLatin1String("org.mpris.MediaPlayer2.Player")) propertiesChanged.push_back(changed);
}

void MprisClient::onSeeked(qlonglong position) { seeked.push_back(position); }

}  // namespace test_support
