// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A form as the settings code sees a window: its place in twips and its state.
#include "app/ui/Lifecycle.h"
#include "platform/forms/Form.h"

namespace loopora {

// Adapts a form to SettingsWindow, passing twips through unchanged and the form's state as an int.
class FormSettingsWindow final : public SettingsWindow {
 public:
  explicit FormSettingsWindow(forms::Form& form) : form_(form) {}
  int width() const override { return form_.width(); }
  int height() const override { return form_.height(); }
  int left() const override { return form_.left(); }
  int top() const override { return form_.top(); }
  int windowState() const override { return static_cast<int>(form_.windowState()); }
  // A negative size is refused here before the form sees it; otherwise the result is the form's
  // own answer. For example, setWidth(-1) returns false and the width stays as it was.
  bool setWidth(int twips) override { return twips >= 0 && form_.setWidth(twips); }
  bool setHeight(int twips) override { return twips >= 0 && form_.setHeight(twips); }
  // There is no range check here; whether a move is taken, for instance on a maximized window, is
  // left to the form.
  bool setLeft(int twips) override { return form_.setLeft(twips); }
  bool setTop(int twips) override { return form_.setTop(twips); }
  // Only 0 to 2 (normal, minimized, maximized) are passed on as forms::WindowState. A 3 returns
  // false and leaves the state untouched.
  bool setWindowState(int state) override {
    if (state < window_state::kNormal || state > window_state::kMaximized) return false;
    form_.setWindowState(static_cast<forms::WindowState>(state));
    return true;
  }

 private:
  forms::Form& form_;
};

}  // namespace loopora
