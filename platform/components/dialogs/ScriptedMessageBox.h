// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A message box for tests: answers from a script, in order, and records every request. A request
// with no answer left is answered as if the box had been closed (Cancel, or the last button).
#include <deque>
#include <vector>

#include "platform/components/dialogs/MessageBox.h"

namespace components {

class ScriptedMessageBox : public MessageBox {
 public:
  void answer(MessageResult result) { answers_.push_back(result); }
  MessageResult show(const MessageRequest& request) override;

  const std::vector<MessageRequest>& requests() const { return requests_; }
  size_t answersLeft() const { return answers_.size(); }

 private:
  std::deque<MessageResult> answers_;
  std::vector<MessageRequest> requests_;
};

}  // namespace components
