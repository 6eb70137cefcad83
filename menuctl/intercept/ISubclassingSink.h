// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The callback interface of cSubclassingThunk: the owner of a subclassed window implements it to see
// chosen messages before and after the window's own procedure.
#include "platform/user/UserTypes.h"

namespace orvane {

using namespace win;
using user::LONG_PTR;

class ISubclassingSink {
 public:
  virtual ~ISubclassingSink() = default;

  // After the previous procedure; may change the result.
  virtual void After(LRESULT& lReturn, HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) = 0;
  // Before it. Setting bHandled makes lReturn the result and keeps the message from the previous
  // procedure and from After; changed hWnd, uMsg, wParam or lParam are what the previous procedure
  // (and After) receive. bHandled is false and lReturn 0 on entry.
  virtual void Before(bool& bHandled, LRESULT& lReturn, HWND& hWnd, UINT& uMsg, WPARAM& wParam,
                      LPARAM& lParam) = 0;
};

}  // namespace orvane
