// SPDX-License-Identifier: GPL-3.0-or-later
#include "AttachFixture.h"

#include "platform/user/Version.h"

#include <algorithm>

namespace velomenu_test {

// Static window procedures get no this pointer, so they reach the running fixture through this; it
// is null outside a test, and then hostProc only forwards to the default procedure.
AttachTest* AttachTest::current = nullptr;

namespace {
constexpr const char* kHostClass = "VelomenuAttachHost";
constexpr const char* kMdiClientClass = "MDIClient";
}  // namespace

// current is set before any window exists, so messages sent while a window is being created are
// already logged.
void AttachTest::SetUp() {
  VelomenuTest::SetUp();
  user::ResetReportedVersion();
  current = this;
  user::WNDCLASSEXA wc;
  wc.lpfnWndProc = &hostProc;
  wc.lpszClassName = kHostClass;
  wc.hbrBackground = HBRUSH(gdi::COLOR_WINDOW + 1);
  // Registering once per run is enough; a repeat registration of the same class is simply refused.
  user::RegisterClassEx(&wc);  // once per run; later calls find it registered
  user::WNDCLASSEXA client;
  client.lpfnWndProc = &user::DefWindowProc;
  client.lpszClassName = kMdiClientClass;
  user::RegisterClassEx(&client);  // the platform's own class, when it has one, serves as well
}

// Windows go in reverse order of creation, so children go before their parents. IsWindow skips any
// that went with a parent. The queue is then drained, without dispatching, so no message left over
// reaches the next test.
void AttachTest::TearDown() {
  for (auto it = windows_.rbegin(); it != windows_.rend(); ++it)
    if (user::IsWindow(*it)) user::DestroyWindow(*it);
  user::MSG m;
  while (user::PeekMessage(&m, 0, 0, 0, user::PM_REMOVE)) {
  }
  current = nullptr;
  user::ResetReportedVersion();
  VelomenuTest::TearDown();
}

// A menu passed as the hMenu argument of a top-level window becomes its bar; every window is
// recorded for TearDown.
HWND AttachTest::hostWindow(HMENU bar, RECT bounds) {
  const HWND hwnd =
      user::CreateWindowEx(0, kHostClass, "Host", user::WS_OVERLAPPEDWINDOW | user::WS_VISIBLE, bounds.left, bounds.top,
                           bounds.right - bounds.left, bounds.bottom - bounds.top, 0, bar, 0, nullptr);
  windows_.push_back(hwnd);
  return hwnd;
}

HWND AttachTest::childWindow(HWND parent, DWORD exStyle) {
  const HWND hwnd = user::CreateWindowEx(exStyle, kHostClass, "Child", user::WS_CHILD | user::WS_VISIBLE, 0, 0, 200,
                                         150, parent, 0, 0, nullptr);
  windows_.push_back(hwnd);
  return hwnd;
}

HWND AttachTest::mdiClient(HWND frame) {
  const HWND hwnd = user::CreateWindowEx(0, kMdiClientClass, "", user::WS_CHILD | user::WS_VISIBLE, 0, 0, 300, 200,
                                         frame, 0, 0, nullptr);
  // Whatever the class does itself, this client names the test's window as its active child.
  user::SetWindowLongPtr(hwnd, user::GWLP_WNDPROC, LONG_PTR(&mdiClientProc));
  windows_.push_back(hwnd);
  return hwnd;
}

// EXPECT rather than ASSERT, so the control is returned even when Init fails and the test can go
// on.
std::shared_ptr<Velomenu> AttachTest::attached(HWND hwnd) {
  auto control = initialized();
  EXPECT_EQ(control->Init(hwnd), kOk);
  return control;
}

// find keeps this const and adds no entry; a window that got nothing gives an empty list.
std::vector<UINT> AttachTest::received(HWND hwnd) const {
  auto it = log_.find(hwnd);
  return it == log_.end() ? std::vector<UINT>{} : it->second;
}

std::size_t AttachTest::receivedCount(HWND hwnd, UINT message) const {
  const std::vector<UINT> all = received(hwnd);
  return std::size_t(std::count(all.begin(), all.end(), message));
}

LRESULT AttachTest::hostProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (current) {
    current->log_[hwnd].push_back(msg);
    // wParam of WM_INITMENUPOPUP carries the popup menu; the hook runs before the default
    // procedure sees the message.
    if (msg == user::WM_INITMENUPOPUP && current->onInitMenuPopup) current->onInitMenuPopup(HMENU(wParam));
  }
  return user::DefWindowProc(hwnd, msg, wParam, lParam);
}

LRESULT AttachTest::mdiClientProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // activeChild is returned as the window handle; with no current fixture the answer is 0.
  if (msg == user::WM_MDIGETACTIVE) return current ? LRESULT(current->activeChild) : 0;
  return user::DefWindowProc(hwnd, msg, wParam, lParam);
}

}  // namespace velomenu_test
