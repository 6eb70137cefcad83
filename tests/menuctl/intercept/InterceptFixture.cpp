// SPDX-License-Identifier: GPL-3.0-or-later
#include "InterceptFixture.h"

#include "menuctl/intercept/DesignEnvironment.h"

#include "platform/user/Modules.h"
#include "platform/user/WindowClass.h"

#include <cstdio>

namespace orvane::testing {
namespace {

// Run mode answered by the fake EbMode export; it starts in, and returns to, run mode.
int g_mode = kEbModeRun;
int ebMode() { return g_mode; }

// Only messages from WM_USER on are logged and answered wParam + 1000, so wParam 5 gives 1005; the
// rest go to the default procedure.
LRESULT loggedProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg >= user::WM_USER) {
    theLog().push_back("proc " + describe(msg) + " " + std::to_string(wParam));
    return LRESULT(wParam + 1000);
  }
  return user::DefWindowProc(hwnd, msg, wParam, lParam);
}

}  // namespace

// One log for the whole process; each fixture's SetUp clears it.
Log& theLog() {
  static Log log;
  return log;
}

std::string describe(UINT msg) {
  // Messages from WM_USER to WM_USER + 99 become U plus the offset, so WM_USER + 3 is "U3"; the
  // rest print in hex, such as "0x82".
  if (msg >= user::WM_USER && msg < user::WM_USER + 100) return "U" + std::to_string(msg - user::WM_USER);
  char text[16];
  std::snprintf(text, sizeof text, "0x%X", msg);
  return text;
}

HWND createLoggedWindow() {
  // The class is registered once, on the first call, by a static initialised from a lambda.
  static const bool registered = [] {
    user::WNDCLASSEX wc;
    wc.lpfnWndProc = &loggedProc;
    wc.lpszClassName = "Logged";
    return user::RegisterClassEx(&wc) != 0;
  }();
  (void)registered;
  return user::CreateWindowEx(0, "Logged", "", user::WS_POPUP, 0, 0, 50, 50, 0, 0, 0, nullptr);
}

void RecordingSink::After(LRESULT& lReturn, HWND, UINT uMsg, WPARAM wParam, LPARAM) {
  // Skipped messages also skip the +1, so their result reaches the caller unchanged.
  if (uMsg < user::WM_USER && !logSystemMessages) return;
  theLog().push_back("after " + describe(uMsg) + " " + std::to_string(wParam) + " -> " + std::to_string(lReturn));
  lReturn += 1;
}

void RecordingSink::Before(bool& bHandled, LRESULT& lReturn, HWND&, UINT& uMsg, WPARAM& wParam, LPARAM&) {
  if (uMsg >= user::WM_USER || logSystemMessages) {
    theLog().push_back("before " + describe(uMsg) + " " + std::to_string(wParam));
  }
  // onBefore runs for every message Before gets, before the wParam change and the handled answer.
  if (onBefore) onBefore(uMsg);
  if (uMsg == changeMsg) wParam = changedWParam;
  if (uMsg == handleMsg) {
    bHandled = true;
    lReturn = handledResult;
  }
}

FakeDesignEnvironment::FakeDesignEnvironment(int mode) {
  g_mode = mode;
  // Registers the module named by the second entry of kDesignEnvironmentModules with an EbMode
  // export answering g_mode.
  const HMODULE module = user::RegisterModule(kDesignEnvironmentModules[1]);
  user::RegisterExport(module, "EbMode", user::AsFarProc(&ebMode));
}

FakeDesignEnvironment::~FakeDesignEnvironment() {
  user::UnregisterModule(user::GetModuleHandle(kDesignEnvironmentModules[1]));
  // Unregisters the module and puts back run mode so later tests run unpaused.
  g_mode = kEbModeRun;
}

// Changes the mode answered by a registration that already exists.
void FakeDesignEnvironment::setMode(int mode) { g_mode = mode; }

}  // namespace orvane::testing
