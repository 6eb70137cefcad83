// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The forms back end without a screen: forms live in memory, time moves when a test says so, and a
// modal form is driven by a function the test gives. The screen forms are placed on is USER's (set
// it with user::SetScreenSize or a windows back end).
#include "platform/forms/Display.h"

#include <functional>
#include <map>
#include <vector>

namespace forms::headless {

class HeadlessDisplay : public Display {
 public:
  HeadlessDisplay() = default;
  ~HeadlessDisplay() override;

  void formLoaded(Form& form) override;
  void formUnloaded(Form& form) override;
  // Runs the modal driver (if any) with the form; returns when it does.
  void runModal(Form& form) override;
  void setModalDriver(std::function<void(Form&)> driver) { modalDriver_ = std::move(driver); }

  // Moves the clock on by `ms`, raising every due Timer of the loaded forms in time order.
  void advance(long long ms);
  long long now() const { return now_; }
  const std::vector<Form*>& loadedForms() const { return loaded_; }

  void controlChanged(Control& control, Property what) override;
  void controlRemoved(Control& control) override;

 private:
  Timer* nextDueTimer(long long until, long long& due);

  std::function<void(Form&)> modalDriver_;
  std::vector<Form*> loaded_;
  std::map<const Timer*, long long> due_;
  long long now_ = 0;
};

}  // namespace forms::headless
