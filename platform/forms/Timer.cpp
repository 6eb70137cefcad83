// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/forms/Timer.h"

#include "platform/forms/Form.h"

namespace forms {

Timer::Timer(Form& form, std::string name, std::optional<int> index, Control* container)
    : Control(form, ControlKind::Timer, std::move(name), index, container) {}

// A zero interval stops the timer without disabling it, as an unloaded form does; tick checks all
// three on each call.
bool Timer::running() const { return enabled() && interval_ > 0 && form().loaded(); }

void Timer::tick() {
  if (running()) onTimer.raise();
}

}  // namespace forms
