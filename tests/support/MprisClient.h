// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A desktop's media controls in a test: a connection of its own to a (private) session bus that
// calls a player's MPRIS methods, reads its properties and records the signals it sends.
// Calls wait with the event loop running, so a player served by the same thread answers them.
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QVariantMap>
#include <functional>
#include <string>
#include <vector>

namespace test_support {

class MprisClient : public QObject {
  Q_OBJECT

 public:
  MprisClient(const std::string& address, QString service);
  ~MprisClient() override;

  bool connected() const { return connection_.isConnected(); }
  // A method of org.mpris.MediaPlayer2.Player (or of `interface`); the reply, or the error.
  QDBusMessage call(const QString& method, const QList<QVariant>& arguments = {},
                    const QString& interface = QStringLiteral("org.mpris.MediaPlayer2.Player"));
  QVariant property(const QString& name, const QString& interface = QStringLiteral("org.mpris.MediaPlayer2.Player"));
  QVariantMap allProperties(const QString& interface = QStringLiteral("org.mpris.MediaPlayer2.Player"));
  QStringList namesOnBus();

  // Runs the event loop until `done` or `limitMs`; whether `done` came true.
  static bool waitFor(const std::function<bool()>& done, int limitMs = 3000);

  // The changed properties of each PropertiesChanged of the Player interface, in order.
  std::vector<QVariantMap> propertiesChanged;
  std::vector<qlonglong> seeked;

 private slots:
  void onPropertiesChanged(const QString& interface, const QVariantMap& changed, const QStringList& invalidated);
  void onSeeked(qlonglong position);

 private:
  QString name_;
  QDBusConnection connection_;
  QString service_;
};

}  // namespace test_support
