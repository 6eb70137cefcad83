// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The splash window: centred on the screen, it closes itself at the fourth tick of its 500 ms timer
// (after two seconds) or at any mouse press, and then shows the main window.
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/forms/Form.h"

namespace loopora {

inline constexpr std::uint16_t kSplashTicks = 4;

class frmShow : public forms::Form {
 public:
  frmShow(std::shared_ptr<const forms::FormDesign> design, std::function<void()> showMainWindow);

  std::uint16_t ticks() const { return ticks_; }

 private:
  void Form_Load();
  void Timer1_Timer();
  void finish();

  std::function<void()> showMainWindow_;
  std::uint16_t ticks_ = 0;
  bool finished_ = false;
};

}  // namespace loopora
