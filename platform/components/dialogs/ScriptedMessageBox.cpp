// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/components/dialogs/ScriptedMessageBox.h"

namespace components {

MessageResult ScriptedMessageBox::show(const MessageRequest& request) {
  requests_.push_back(request);
  // The request is recorded before the check, so requests() also lists calls that found no answer
  // left.
  if (answers_.empty()) return closedAnswer(request.buttons);
  const auto result = answers_.front();
  answers_.pop_front();
  return result;
}

}  // namespace components
