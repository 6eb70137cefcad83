// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Shared pieces of the interception tests: a window whose own procedure writes to a log, a sink that
// writes what it sees to the same log and can be told to answer or change messages, and a fake
// design environment whose run mode a test sets.
#include "menuctl/intercept/ISubclassingSink.h"

#include "platform/user/Message.h"
#include "platform/user/Window.h"

#include <functional>
#include <string>
#include <vector>

namespace orvane::testing {

using Log = std::vector<std::string>;
Log& theLog();
std::string describe(UINT msg);

// A window of the class "Logged" (popup, hidden) whose procedure logs "proc <msg> <wParam>" for
// messages from WM_USER on and answers wParam + 1000.
HWND createLoggedWindow();

class RecordingSink : public ISubclassingSink {
 public:
  void After(LRESULT& lReturn, HWND, UINT uMsg, WPARAM wParam, LPARAM) override;
  void Before(bool& bHandled, LRESULT& lReturn, HWND&, UINT& uMsg, WPARAM& wParam, LPARAM&) override;

  UINT handleMsg = 0;        // answered by Before with handledResult
  LRESULT handledResult = 1;
  UINT changeMsg = 0;        // its wParam becomes changedWParam
  WPARAM changedWParam = 0;
  std::function<void(UINT)> onBefore;  // runs inside Before
  bool logSystemMessages = false;
};

// Registers the design environment's module with a run-mode query answering `mode`; gone with the
// object.
class FakeDesignEnvironment {
 public:
  explicit FakeDesignEnvironment(int mode);
  ~FakeDesignEnvironment();
  static void setMode(int mode);
};

}  // namespace orvane::testing
