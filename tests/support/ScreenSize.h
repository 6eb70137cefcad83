// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Gives the screen a size for one test (user::SetScreenSize, the size forms and windows are placed
// by) and puts the previous size back when the object goes.
#include "platform/user/SystemMetrics.h"

namespace test_support {

class ScreenSize {
 public:
  ScreenSize(int width, int height)
      : previousWidth_(user::GetSystemMetrics(user::SM_CXSCREEN)),
        previousHeight_(user::GetSystemMetrics(user::SM_CYSCREEN)) {
    user::SetScreenSize(width, height);
  }
  ~ScreenSize() { user::SetScreenSize(previousWidth_, previousHeight_); }
  ScreenSize(const ScreenSize&) = delete;
  ScreenSize& operator=(const ScreenSize&) = delete;

 private:
  int previousWidth_;
  int previousHeight_;
};

}  // namespace test_support
