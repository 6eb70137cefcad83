// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/desktop/DisplayCheck.h"

#include <dlfcn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDir>
#include <QLibraryInfo>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace loopora {
namespace {

// An unset variable and an empty one are both absent, so DISPLAY= counts as no X display.
std::optional<std::string> environmentValue(const char* name) {
  const char* value = std::getenv(name);
  if (!value || !*value) return std::nullopt;
  return std::string(value);
}

const char* const kNoDisplay =
    "loopora: cannot open a display; start it from a desktop session, or without one run it under xvfb-run";

std::string cannotConnect(const std::string& kind, const std::string& name) {
  return "loopora: cannot connect to the " + kind + " \"" + name +
         "\"; start it from a desktop session, or without one run it under xvfb-run";
}

// rfind from position 0 only tests the start, so "xcb" and "xcb:..." both match.
bool startsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// Only checks that a Wayland platform plugin file is present in Qt's platforms folder; it is not
// loaded.
bool hasQtWaylandPlugin() {
  const QDir platforms(QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms"));
  return !platforms.entryList({QStringLiteral("libqwayland*")}, QDir::Files).isEmpty();
}

}  // namespace

DisplayEnvironment currentDisplayEnvironment() {
  return {environmentValue("QT_QPA_PLATFORM"), environmentValue("DISPLAY"), environmentValue("WAYLAND_DISPLAY"),
          environmentValue("XDG_RUNTIME_DIR")};
}

DisplayProbes machineDisplayProbes() { return {&canConnectToX11, &canConnectToWayland, &hasQtWaylandPlugin}; }

// WAYLAND_DISPLAY "wayland-0" with XDG_RUNTIME_DIR "/run/user/1000" gives
// "/run/user/1000/wayland-0". A relative name without a runtime dir gives nothing.
std::optional<std::string> waylandSocketPath(const DisplayEnvironment& env) {
  if (!env.waylandDisplay) return std::nullopt;
  if (startsWith(*env.waylandDisplay, "/")) return env.waylandDisplay;
  if (!env.runtimeDir) return std::nullopt;
  return *env.runtimeDir + "/" + *env.waylandDisplay;
}

// Returning {} leaves the choice to Qt. If QT_QPA_PLATFORM starts with xcb, Wayland is never tried
// and only an answering X server passes. Otherwise X11 is preferred, and Wayland is used only when
// DISPLAY fails or is unset. With DISPLAY unset and a live wayland-0 socket plus the plugin, the
// result is platform "wayland".
DisplayChoice chooseDisplay(const DisplayEnvironment& env, const DisplayProbes& probes) {
  // An explicit platform other than X11 (offscreen, wayland, vnc, ...) is Qt's to check.
  if (env.qtPlatform && !startsWith(*env.qtPlatform, "xcb")) return {};
  const bool x11Asked = env.qtPlatform.has_value();
  if (env.x11Display && probes.canConnectX11(*env.x11Display)) return {};
  if (!x11Asked) {
    if (const auto socket = waylandSocketPath(env); socket && probes.canConnectWayland(*socket)) {
      if (!probes.hasQtWaylandPlatform())
        return {"loopora: this Wayland session has no X server, and Qt's Wayland support is not installed "
                "(Debian: qt6-wayland); install it, or run Loopora under xvfb-run",
                std::nullopt};
      return {std::nullopt, std::string("wayland")};
    }
    // With DISPLAY set but not answering, this is skipped, and the X11 message below is printed
    // instead.
    if (!env.x11Display && env.waylandDisplay) return {cannotConnect("Wayland display", *env.waylandDisplay), std::nullopt};
  }
  if (env.x11Display) return {cannotConnect("display", *env.x11Display), std::nullopt};
  return {std::string(kNoDisplay), std::nullopt};
}

bool canConnectToX11(const std::string& display) {
  // Loaded at run time so the program needs no X11 development headers; Qt's X11 back end brings the
  // library with it.
  void* xcb = dlopen("libxcb.so.1", RTLD_NOW | RTLD_LOCAL);
  if (!xcb) return false;
  using Connect = void* (*)(const char*, int*);
  using HasError = int (*)(void*);
  using Disconnect = void (*)(void*);
  auto connect = reinterpret_cast<Connect>(dlsym(xcb, "xcb_connect"));
  auto hasError = reinterpret_cast<HasError>(dlsym(xcb, "xcb_connection_has_error"));
  auto disconnect = reinterpret_cast<Disconnect>(dlsym(xcb, "xcb_disconnect"));
  bool ok = false;
  if (connect && hasError && disconnect) {
    // libxcb hands back a connection object even when connecting fails, so the error flag decides.
    // The object is freed either way.
    void* connection = connect(display.c_str(), nullptr);
    ok = connection && hasError(connection) == 0;
    if (connection) disconnect(connection);
  }
  // The library is unloaded after the probe, whether or not the symbols were found.
  dlclose(xcb);
  return ok;
}

bool canConnectToWayland(const std::string& socketPath) {
  sockaddr_un address{};
  // The check keeps room for the terminating NUL, which memcpy copies along with the path.
  if (socketPath.size() >= sizeof(address.sun_path)) return false;
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, socketPath.c_str(), socketPath.size() + 1);
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  // A successful connect only shows that something listens on the socket. The descriptor is closed
  // at once.
  const bool ok = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
  ::close(fd);
  return ok;
}

bool prepareDisplay() {
  const DisplayChoice choice = chooseDisplay(currentDisplayEnvironment(), machineDisplayProbes());
  if (choice.problem) {
    std::fprintf(stderr, "%s\n", choice.problem->c_str());
    return false;
  }
  // Overwrites any existing value, and must run before the Qt application reads QT_QPA_PLATFORM.
  if (choice.platform) ::setenv("QT_QPA_PLATFORM", choice.platform->c_str(), 1);
  return true;
}

}  // namespace loopora
