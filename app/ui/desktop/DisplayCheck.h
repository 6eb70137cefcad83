// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Finds out, before Qt is started, whether a display can be opened: Qt's X11 back end aborts the
// process when it cannot connect, and a learner starting Loopora over ssh deserves one clear line.
#include <optional>
#include <string>

namespace loopora {

struct DisplayEnvironment {
  std::optional<std::string> qtPlatform;      // QT_QPA_PLATFORM
  std::optional<std::string> x11Display;      // DISPLAY
  std::optional<std::string> waylandDisplay;  // WAYLAND_DISPLAY
};

DisplayEnvironment currentDisplayEnvironment();

// Nothing when a display is usable; otherwise the line to print. `canConnectX11` is asked only when
// the X11 back end would be used.
std::optional<std::string> displayProblem(const DisplayEnvironment& env, bool (*canConnectX11)(const std::string&));

// Tries a real connection to the X server named by `display` (libxcb, loaded at run time).
bool canConnectToX11(const std::string& display);

}  // namespace loopora
