// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/desktop/DisplayCheck.h"

#include <dlfcn.h>

#include <cstdlib>

namespace loopora {
namespace {

std::optional<std::string> environmentValue(const char* name) {
  const char* value = std::getenv(name);
  if (!value || !*value) return std::nullopt;
  return std::string(value);
}

const char* const kNoDisplay =
    "loopora: cannot open a display; start it from a desktop session, or without one run it under xvfb-run";

}  // namespace

DisplayEnvironment currentDisplayEnvironment() {
  return {environmentValue("QT_QPA_PLATFORM"), environmentValue("DISPLAY"), environmentValue("WAYLAND_DISPLAY")};
}

std::optional<std::string> displayProblem(const DisplayEnvironment& env, bool (*canConnectX11)(const std::string&)) {
  // An explicit non-X11 platform (offscreen, wayland, vnc, ...) is Qt's to check; it fails softly.
  if (env.qtPlatform && env.qtPlatform->rfind("xcb", 0) != 0) return std::nullopt;
  if (!env.x11Display) return std::string(kNoDisplay);
  if (!canConnectX11(*env.x11Display))
    return std::string("loopora: cannot connect to the display \"") + *env.x11Display +
           "\"; start it from a desktop session, or without one run it under xvfb-run";
  return std::nullopt;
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
    void* connection = connect(display.c_str(), nullptr);
    ok = connection && hasError(connection) == 0;
    if (connection) disconnect(connection);
  }
  dlclose(xcb);
  return ok;
}

}  // namespace loopora
