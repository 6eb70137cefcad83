#include "platform/components/dialogs/ScriptedMessageBox.h"

namespace components {

MessageResult closedAnswer(MessageButtons buttons) {
  switch (buttons) {
    case MessageButtons::Ok: return MessageResult::Ok;
    case MessageButtons::YesNo: return MessageResult::No;
    case MessageButtons::YesNoCancel: return MessageResult::Cancel;
  }
  return MessageResult::Cancel;
}

MessageResult ScriptedMessageBox::show(const MessageRequest& request) {
  requests_.push_back(request);
  if (answers_.empty()) return closedAnswer(request.buttons);
  const auto result = answers_.front();
  answers_.pop_front();
  return result;
}

}  // namespace components
