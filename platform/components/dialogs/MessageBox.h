// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The message box: a text, a title, a set of buttons, an icon and a default button; the answer is
// the button pressed. The real one is a Qt message box; tests script the answers.
#include <string>

namespace components {

enum class MessageButtons { Ok, YesNo, YesNoCancel };
enum class MessageIcon { None, Information, Question, Exclamation, Critical };
// Which of the buttons (in the order of MessageButtons) Enter presses.
enum class DefaultButton { First, Second, Third };
enum class MessageResult { Ok, Yes, No, Cancel };

struct MessageRequest {
  std::string text;
  std::string title;  // the program passes its own
  MessageButtons buttons = MessageButtons::Ok;
  MessageIcon icon = MessageIcon::None;
  DefaultButton defaultButton = DefaultButton::First;
  friend bool operator==(const MessageRequest&, const MessageRequest&) = default;
};

class MessageBox {
 public:
  virtual ~MessageBox() = default;
  // Modal. Closing the box without a button counts as Cancel where there is one, else as the
  // last button (No, or Ok).
  virtual MessageResult show(const MessageRequest& request) = 0;
};

// The answer a box gives when closed without pressing a button.
inline MessageResult closedAnswer(MessageButtons buttons) {
  switch (buttons) {
    case MessageButtons::Ok: return MessageResult::Ok;
    case MessageButtons::YesNo: return MessageResult::No;
    case MessageButtons::YesNoCancel: return MessageResult::Cancel;
  }
  return MessageResult::Cancel;
}

}  // namespace components
