// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/components/shell/Shell.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QString>
#include <QUrl>

namespace components {
namespace {

bool isWebAddress(const QUrl& url) { return url.scheme() == "http" || url.scheme() == "https"; }

// "C:/x" or "name:with-colon" read as a scheme by QUrl; only a leading "/" makes a path certain.
bool looksLikeAddress(const QString& text) { return text.contains("://"); }

}  // namespace

std::string shellAddress(const std::string& target) {
  if (target.empty()) return {};
  const QString text = QString::fromStdString(target);
  if (looksLikeAddress(text)) {
    const QUrl url(text, QUrl::StrictMode);
    return url.isValid() && isWebAddress(url) ? url.toString(QUrl::FullyEncoded).toStdString() : std::string();
  }
  // Full encoding percent-encodes characters such as spaces, so open can parse the address again
  // in strict mode.
  return QUrl::fromLocalFile(QFileInfo(text).absoluteFilePath()).toString(QUrl::FullyEncoded).toStdString();
}

// An empty address returns false without reaching the desktop; otherwise the result is whatever
// openUrl reports.
bool DesktopShell::open(const std::string& target) {
  const std::string address = shellAddress(target);
  if (address.empty()) return false;
  return QDesktopServices::openUrl(QUrl(QString::fromStdString(address), QUrl::StrictMode));
}

}  // namespace components
