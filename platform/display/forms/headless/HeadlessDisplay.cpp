// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/display/forms/headless/HeadlessDisplay.h"

#include "platform/forms/Form.h"
#include "platform/forms/Timer.h"

#include <algorithm>

namespace forms::headless {

HeadlessDisplay::~HeadlessDisplay() {
  // Detaches from every form still loaded, so none goes on calling an observer that no longer
  // exists.
  for (Form* form : loaded_) form->removeObserver(*this);
}

void HeadlessDisplay::formLoaded(Form& form) {
  // A form loaded twice is held once, so its timers are not scanned twice.
  if (std::find(loaded_.begin(), loaded_.end(), &form) != loaded_.end()) return;
  loaded_.push_back(&form);
  form.addObserver(*this);
}

void HeadlessDisplay::formUnloaded(Form& form) {
  std::erase(loaded_, &form);
  form.removeObserver(*this);
  // Forgets the due times of the form's timers, so after a reload they count afresh.
  for (Control* control : form.controls())
    if (control->kind() == ControlKind::Timer) due_.erase(static_cast<const Timer*>(control));
}

void HeadlessDisplay::runModal(Form& form) {
  if (modalDriver_) modalDriver_(form);
}

void HeadlessDisplay::controlChanged(Control& control, Property what) {
  // A timer whose interval or enabled state changes starts counting again from now.
  if (control.kind() == ControlKind::Timer && (what == Property::Interval || what == Property::Enabled))
    due_.erase(static_cast<const Timer*>(&control));
}

void HeadlessDisplay::controlRemoved(Control& control) {
  if (control.kind() == ControlKind::Timer) due_.erase(static_cast<const Timer*>(&control));
}

Timer* HeadlessDisplay::nextDueTimer(long long until, long long& due) {
  Timer* next = nullptr;
  for (Form* form : loaded_) {
    for (Control* control : form->controls()) {
      if (control->kind() != ControlKind::Timer) continue;
      auto* timer = static_cast<Timer*>(control);
      if (!timer->running()) continue;
      // A running timer seen for the first time is due one interval from now; with strict <, the
      // first timer in load and control order wins a tie.
      auto [it, added] = due_.try_emplace(timer, now_ + timer->interval());
      if (it->second <= until && (!next || it->second < due)) {
        next = timer;
        due = it->second;
      }
    }
  }
  return next;
}

void HeadlessDisplay::advance(long long ms) {
  long long until = now_ + ms;
  long long due = 0;
  while (Timer* timer = nextDueTimer(until, due)) {
    // The clock stands at each due time while its timer ticks.
    now_ = due;
    // Set before the tick, so a tick that changes the interval or enabled state has this entry
    // erased and restarts from the new now; interval 100 and advance(250) tick at 100 and 200,
    // ending at 250 with the next due at 300.
    due_[timer] = due + timer->interval();
    timer->tick();
  }
  now_ = until;
}

}  // namespace forms::headless
