#include "app/ui/forms/RichTextPlace.h"

#include <QTextEdit>

namespace loopora {

QWidget* RichTextPlace::createView(QWidget* place) {
  box_.setParentWidget(place);
  return box_.widget();
}

}  // namespace loopora
