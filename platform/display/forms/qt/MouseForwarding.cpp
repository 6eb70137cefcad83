// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/display/forms/qt/MouseForwarding.h"

namespace forms::qt {
namespace {

MouseButton toButton(Qt::MouseButtons buttons) {
  if (buttons & Qt::LeftButton) return MouseButton::Left;
  if (buttons & Qt::RightButton) return MouseButton::Right;
  if (buttons & Qt::MiddleButton) return MouseButton::Middle;
  return MouseButton::None;
}

}  // namespace

MouseEvent toMouseEvent(const QMouseEvent& event) {
  MouseEvent e;
  // Press and release name the button that changed; a move names the buttons held.
  e.button = toButton(event.button() != Qt::NoButton ? Qt::MouseButtons(event.button()) : event.buttons());
  Qt::KeyboardModifiers mods = event.modifiers();
  e.shift = (mods & Qt::ShiftModifier ? kShiftKey : 0) | (mods & Qt::ControlModifier ? kCtrlKey : 0) |
            (mods & Qt::AltModifier ? kAltKey : 0);
  e.x = event.position().x() * kTwipsPerPixel;
  e.y = event.position().y() * kTwipsPerPixel;
  return e;
}

}  // namespace forms::qt
