// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a stock component (media player, rich text box) offers the Qt back end so its view can sit
// in its place on a form. The view is created as a child of `place` and belongs to the form's
// window, which deletes it when the form unloads: a component that keeps the pointer should hold
// it in a QPointer.
class QWidget;

namespace forms::qt {

class QtEmbeddable {
 public:
  virtual ~QtEmbeddable() = default;
  virtual QWidget* createView(QWidget* place) = 0;
};

}  // namespace forms::qt
