// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/forms/RichTextPlace.h"

#include <QTextEdit>

namespace loopora {

// Reparents the box's own editor into the place and returns that very widget.
QWidget* RichTextPlace::createView(QWidget* place) {
  box_.setParentWidget(place);
  return box_.widget();
}

}  // namespace loopora
