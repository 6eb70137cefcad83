// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The callback interface of cHookingThunk: every event of the hook arrives here before and after the
// rest of the hook chain.
#include "platform/user/UserTypes.h"

namespace orvane {

using namespace win;

class IHookingSink {
 public:
  virtual ~IHookingSink() = default;

  // After the next hook; may change the result.
  virtual void After(LRESULT& lReturn, int nCode, WPARAM wParam, LPARAM lParam) = 0;
  // Before it. Setting bHandled makes lReturn the event's result and keeps the event from the rest of
  // the chain and from After; changed nCode, wParam or lParam are what the rest of the chain
  // receives. bHandled is false and lReturn 0 on entry.
  virtual void Before(bool& bHandled, LRESULT& lReturn, int& nCode, WPARAM& wParam, LPARAM& lParam) = 0;
};

}  // namespace orvane
