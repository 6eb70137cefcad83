// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The timer control: raises Timer every Interval milliseconds while enabled and its form is loaded.
// The display back end keeps the time (a real clock on screen, a test clock headless).
#include "platform/forms/Control.h"

namespace forms {

class Timer : public Control {
 public:
  Timer(Form& form, std::string name, std::optional<int> index = {}, Control* container = nullptr);

  int interval() const { return interval_; }
  void setInterval(int ms) { setAndNotify(interval_, ms < 0 ? 0 : ms, Property::Interval); }
  // Running: enabled, a non-zero interval, and the form loaded.
  bool running() const;
  // The back end's tick: raises Timer when running.
  void tick();

  Event<> onTimer;

 private:
  int interval_ = 0;
};

}  // namespace forms
