// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/WindowManager.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdlib>

namespace test_support {
namespace {

// The name of the window manager that has taken the screen (it sets _NET_SUPPORTING_WM_CHECK on the
// root window once it manages it), empty while none has.
std::string managerOf(const std::string& display) {
  Display* connection = XOpenDisplay(display.c_str());
  if (!connection) return {};
  std::string name;
  const Atom check = XInternAtom(connection, "_NET_SUPPORTING_WM_CHECK", True);
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  if (check != None &&
      XGetWindowProperty(connection, DefaultRootWindow(connection), check, 0, 1, False, XA_WINDOW, &type, &format,
                         &count, &after, &data) == Success &&
      count == 1) {
    name = "openbox";
  }
  if (data) XFree(data);
  XCloseDisplay(connection);
  return name;
}

}  // namespace

std::unique_ptr<WindowManager> WindowManager::start(const std::string& display) {
  // openbox reads DISPLAY; the test has pointed it at its own server already, but say so anyway.
  ::setenv("DISPLAY", display.c_str(), 1);
  auto process = ServerProcess::startUntil("openbox", {"--sm-disable"}, [&display] { return managerOf(display); });
  if (!process) return nullptr;
  return std::unique_ptr<WindowManager>(new WindowManager(std::move(process)));
}

}  // namespace test_support
