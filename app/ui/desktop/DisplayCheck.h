// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Finds out, before Qt is started, which display to use and whether it can be opened: Qt aborts the
// process when its platform cannot connect, and a learner starting Loopora over ssh deserves one
// clear line. X11 is used where an X server answers (XWayland included); a Wayland-only session
// gets Qt's Wayland platform, which Qt would otherwise not try without XDG_SESSION_TYPE=wayland.
#include <optional>
#include <string>

namespace loopora {

struct DisplayEnvironment {
  std::optional<std::string> qtPlatform;      // QT_QPA_PLATFORM
  std::optional<std::string> x11Display;      // DISPLAY
  std::optional<std::string> waylandDisplay;  // WAYLAND_DISPLAY
  std::optional<std::string> runtimeDir;      // XDG_RUNTIME_DIR, where a relative WAYLAND_DISPLAY lies
};

DisplayEnvironment currentDisplayEnvironment();

// What is asked of the machine; each is asked only when the decision needs it.
struct DisplayProbes {
  bool (*canConnectX11)(const std::string& display);
  bool (*canConnectWayland)(const std::string& socketPath);
  bool (*hasQtWaylandPlatform)();
};
DisplayProbes machineDisplayProbes();

struct DisplayChoice {
  std::optional<std::string> problem;   // the line to print; the program stops
  std::optional<std::string> platform;  // the Qt platform to ask for; none: Qt's own choice
};
DisplayChoice chooseDisplay(const DisplayEnvironment& env, const DisplayProbes& probes);

// The Wayland socket WAYLAND_DISPLAY names ("wayland-0" lies in XDG_RUNTIME_DIR; a path is a path).
std::optional<std::string> waylandSocketPath(const DisplayEnvironment& env);

// Tries a real connection to the X server named by `display` (libxcb, loaded at run time).
bool canConnectToX11(const std::string& display);
// Tries a real connection to a Wayland compositor's socket.
bool canConnectToWayland(const std::string& socketPath);

// For main(): chooses for this process, asks Qt for the platform chosen, and prints the problem if
// there is one. False when the program has to stop.
bool prepareDisplay();

}  // namespace loopora
