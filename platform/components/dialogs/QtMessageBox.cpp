// SPDX-License-Identifier: GPL-3.0-or-later
#include <QMessageBox>

#include "platform/components/dialogs/QtDialogs.h"

namespace components {
namespace {

// Maps the program's icon kinds onto Qt's. Exclamation becomes Qt's Warning, and None, or any
// value outside the enum, falls through to NoIcon.
QMessageBox::Icon qIcon(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::Information: return QMessageBox::Information;
    case MessageIcon::Question: return QMessageBox::Question;
    case MessageIcon::Exclamation: return QMessageBox::Warning;
    case MessageIcon::Critical: return QMessageBox::Critical;
    case MessageIcon::None: break;
  }
  return QMessageBox::NoIcon;
}

// Gives the buttons in the order they are added to the box. That order matters, because show()
// picks the default button by its index in this list. A value outside the enum gets a single Ok,
// so the list is never empty.
std::vector<QMessageBox::StandardButton> qButtons(MessageButtons buttons) {
  switch (buttons) {
    case MessageButtons::Ok: return {QMessageBox::Ok};
    case MessageButtons::YesNo: return {QMessageBox::Yes, QMessageBox::No};
    case MessageButtons::YesNoCancel: return {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel};
  }
  return {QMessageBox::Ok};
}

MessageResult resultOf(int button, MessageButtons buttons) {
  switch (button) {
    case QMessageBox::Ok: return MessageResult::Ok;
    case QMessageBox::Yes: return MessageResult::Yes;
    case QMessageBox::No: return MessageResult::No;
    case QMessageBox::Cancel: return MessageResult::Cancel;
    // Any other code that exec() returns, such as one for a box closed without an escape button,
    // is answered as closedAnswer gives for these buttons.
    default: return closedAnswer(buttons);
  }
}

}  // namespace

MessageResult QtMessageBox::show(const MessageRequest& request) {
  QMessageBox box(qIcon(request.icon), QString::fromStdString(request.title), QString::fromStdString(request.text),
                  QMessageBox::NoButton, parent_);
  const auto buttons = qButtons(request.buttons);
  for (const auto button : buttons) box.addButton(button);
  // Clamps the requested default into the list. With YesNo (two buttons), a defaultButton of 5
  // gives min(5, 1) = 1, so No is the default. The subtraction cannot wrap, because qButtons never
  // returns an empty list.
  const size_t defaultIndex = std::min(static_cast<size_t>(request.defaultButton), buttons.size() - 1);
  box.setDefaultButton(buttons[defaultIndex]);
  // Closing the box (Escape, the title bar) answers as the platform's box does.
  const auto closed = closedAnswer(request.buttons);
  // At most one of these three matches. Escape then presses that button, and exec() returns its
  // code, which resultOf maps back to the same closed answer.
  if (closed == MessageResult::Cancel) box.setEscapeButton(QMessageBox::Cancel);
  if (closed == MessageResult::No) box.setEscapeButton(QMessageBox::No);
  if (closed == MessageResult::Ok) box.setEscapeButton(QMessageBox::Ok);
  return resultOf(box.exec(), request.buttons);
}

}  // namespace components
