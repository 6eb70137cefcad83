// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the window manager asks of a display back end: to mirror top-level windows (created, shown,
// moved, restacked, destroyed), to put fresh pixels of a window's backing surface on a screen, and to
// supply the clock and the waiting of the message loop. Every operation has a do-nothing default, so
// the headless case needs no driver at all: windows then live in memory only.
#include "platform/user/UserTypes.h"

#include <optional>

namespace user {

class DisplayDriver {
 public:
  virtual ~DisplayDriver() = default;

  virtual void windowCreated(HWND) {}
  virtual void windowDestroyed(HWND) {}
  virtual void windowShown(HWND, bool /*visible*/) {}
  // The window's rectangle on the screen, after it moved or changed size.
  virtual void windowMoved(HWND, const RECT& /*screenRect*/) {}
  virtual void windowRestacked(HWND) {}
  // Pixels of a top-level window's backing surface changed (window coordinates).
  virtual void surfaceChanged(HWND /*topLevel*/, const RECT& /*area*/) {}
  // Work for the message loop came from outside it: a message posted, a timer set, a window in need
  // of painting. A back end that runs the loop on an event loop of its own should run it soon.
  virtual void messagesWaiting() {}

  // Milliseconds of a monotonic clock.
  virtual DWORD tickCount();
  // Blocks until input or a posted message may have arrived, or the timeout (milliseconds) passed.
  // Answers false when it cannot wait for anything: without a timeout that means nothing will ever
  // come, and the message loop gives up instead of hanging.
  virtual bool waitForEvents(std::optional<DWORD> timeoutMs);
};

// The driver in use (a do-nothing one until a back end installs its own). The driver is not owned;
// pass null to go back to the default.
void SetDisplayDriver(DisplayDriver* driver);
DisplayDriver& displayDriver();

}  // namespace user
