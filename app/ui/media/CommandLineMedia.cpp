// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/media/CommandLineMedia.h"

#include <QRegularExpression>
#include <QUrl>
#include <filesystem>
#include <system_error>

namespace loopora {

std::string mediaPathOf(const std::string& argument) {
  if (argument.empty()) return {};
  const QString text = QString::fromStdString(argument);
  // A scheme is a letter followed by letters, digits, '+', '.' or '-', then a colon.
  static const QRegularExpression uriScheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:"));
  // An existing file whose name merely looks like a scheme, such as "a:b.wav", is taken as a path.
  if (uriScheme.match(text).hasMatch() && !std::filesystem::exists(argument)) {
    QUrl url(text);
    // toLocalFile takes "file:///a%20b.wav" to "/a b.wav"; other hosts and schemes give nothing usable.
    if (!url.isLocalFile() || (!url.host().isEmpty() && url.host() != QLatin1String("localhost"))) return {};
    url.setHost(QString());
    const QString path = url.toLocalFile();
    return path.isEmpty() ? std::string() : path.toStdString();
  }
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(argument, error);
  // When the absolute path cannot be formed, the argument is returned as given. Otherwise it is
  // normalized: "./a/../b.wav" run from /home gives "/home/b.wav".
  return error ? argument : absolute.lexically_normal().string();
}

LaunchArguments parseLaunchArguments(const std::vector<std::string>& arguments) {
  LaunchArguments launch;
  bool options = true;
  for (const std::string& argument : arguments) {
    // After "--", every argument is a file, even one like "-x".
    if (options && argument == "--") {
      options = false;
    } else if (options && argument == "--new-window") {
      launch.newWindow = true;
    } else if (options && argument.size() > 1 && argument[0] == '-') {
      if (launch.problem.empty()) launch.problem = "unknown option " + argument;
    } else if (launch.media.empty()) {
      launch.media = argument;
    }
  }
  return launch;
}

}  // namespace loopora
