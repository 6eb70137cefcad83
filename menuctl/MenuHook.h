// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The thread's popup-menu hook and the library's per-thread values. One user-interface thread has one
// of each; nothing here is locked.
#include "menuctl/intercept/IHookingSink.h"
#include "menuctl/intercept/cHookingThunk.h"

#include <memory>

namespace orvane {

class Velomenu;
class cMenuHook;

// The control that last converted a menu; not owning (it is the form's). The popup hook calls it.
extern thread_local std::weak_ptr<Velomenu> g_oActiveControl;
// The thread's hook object, made by the first control's Initialize and kept for the thread's life.
extern thread_local std::shared_ptr<cMenuHook> g_oMenuHook;
// The hooking object through which g_oMenuHook sees the hook's calls.
extern thread_local std::shared_ptr<cHookingThunk> g_oHookThunk;

// Watches every message sent to a window procedure of the thread (WH_CALLWNDPROC), so that
// popup-menu windows can be handed to the active control as they are created or sized.
class cMenuHook : public IHookingSink, public std::enable_shared_from_this<cMenuHook> {
 public:
  // Makes the hook object, creates g_oHookThunk and installs the hook with the object as its sink.
  static std::shared_ptr<cMenuHook> Create();
  // Makes g_oMenuHook unless the thread has one.
  static void EnsureForThread();

  void Before(bool& bHandled, LRESULT& lReturn, int& nCode, WPARAM& wParam, LPARAM& lParam) override;
  void After(LRESULT& lReturn, int nCode, WPARAM wParam, LPARAM lParam) override;

 private:
  cMenuHook() = default;
};

}  // namespace orvane
