// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An event of a form or control: one handler, as the form's code is the one listener of its
// controls. The back end and tests raise it; the form's code connects the handler.
#include <functional>
#include <utility>

namespace forms {

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  void connect(Handler handler) { handler_ = std::move(handler); }
  void disconnect() { handler_ = nullptr; }
  bool connected() const { return static_cast<bool>(handler_); }

  // Runs the handler, if any, on a copy so a handler may replace itself safely.
  void raise(Args... args) const {
    if (!handler_) return;
    Handler handler = handler_;
    handler(std::forward<Args>(args)...);
  }

 private:
  Handler handler_;
};

}  // namespace forms
