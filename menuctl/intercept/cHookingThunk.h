// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Installs one of the platform's hooks for the current thread and hands every event to a sink,
// before and after the rest of the hook chain; and reads the structures that hook events point to.
#include "menuctl/intercept/DesignEnvironment.h"
#include "menuctl/intercept/IHookingSink.h"

#include "platform/user/Hooks.h"

#include <any>
#include <memory>
#include <string>

namespace orvane {

using CallNextHookExFn = LRESULT (*)(HHOOK, int, WPARAM, LPARAM);
using UnhookWindowsHookExFn = BOOL (*)(HHOOK);

class cHookingThunk {
 public:
  cHookingThunk();
  // Runs Unhook.
  ~cHookingThunk();
  cHookingThunk(const cHookingThunk&) = delete;
  cHookingThunk& operator=(const cHookingThunk&) = delete;

  int HookType() const { return hookType_; }
  // The hook procedure that runs this object's events.
  std::uintptr_t ThunkAddress() const;
  const std::any& Tag() const { return tag_; }
  void Tag(std::any vValue) { tag_ = std::move(vValue); }

  // Copies of the platform structure at an address, as hook events hand them over. The address is
  // trusted, except that 0 gives an empty record.
  user::CWPSTRUCT CWPSTRUCT(LPARAM lParam) const;
  user::CWPRETSTRUCT CWPRETSTRUCT(LPARAM lParam) const;
  user::CBT_CREATEWND CBT_CREATEWND(LPARAM lParam) const;
  user::CREATESTRUCT CREATESTRUCT(LPARAM lParam) const;
  user::MSG MSG(LPARAM lParam) const;
  user::EVENTMSG EVENTMSG(LPARAM lParam) const;
  user::KBDLLHOOKSTRUCT KBDLLHOOKSTRUCT(LPARAM lParam) const;
  user::MOUSEHOOKSTRUCT MOUSEHOOKSTRUCT(LPARAM lParam) const;
  user::MSLLHOOKSTRUCT MSLLHOOKSTRUCT(LPARAM lParam) const;
  win::RECT RECT(LPARAM lParam) const;
  // The zero-terminated text at lpsz; empty for 0.
  std::string STR(LPARAM lpsz) const;

  // False, changing nothing, while hooked. Keeps the sink; answers whether the platform installed
  // the hook.
  bool Hook(int HookType, const std::shared_ptr<IHookingSink>& Sink);
  // False while not hooked.
  bool Unhook();

 private:
  struct State;
  std::shared_ptr<State> state_;
  std::any tag_;
  int hookType_ = 0;
};

}  // namespace orvane
