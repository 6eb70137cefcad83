// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A widget that hands its mouse input to a control: press, move and release with the button,
// the shift state and the position in twips, then Click (on release inside) and DblClick.
#include "platform/forms/VisualControl.h"

#include <QMouseEvent>
#include <QWidget>

namespace forms::qt {

MouseEvent toMouseEvent(const QMouseEvent& event);

template <class Base>
class MouseForwarding : public Base {
 public:
  MouseForwarding(VisualControl& control, QWidget* parent) : Base(parent), control_(control) {
    this->setMouseTracking(true);  // MouseMove comes with no button held, too
  }

 protected:
  void mousePressEvent(QMouseEvent* e) override { control_.pressMouse(toMouseEvent(*e)); }
  void mouseMoveEvent(QMouseEvent* e) override { control_.moveMouse(toMouseEvent(*e)); }
  void mouseReleaseEvent(QMouseEvent* e) override {
    control_.releaseMouse(toMouseEvent(*e));
    if (e->button() == Qt::LeftButton && this->rect().contains(e->position().toPoint())) control_.click();
  }
  void mouseDoubleClickEvent(QMouseEvent*) override { control_.doubleClick(); }

 private:
  VisualControl& control_;
};

}  // namespace forms::qt
