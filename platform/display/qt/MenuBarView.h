#pragma once
// Where a form's menu tree is shown. The Qt back end mirrors the tree into a QMenuBar behind this
// interface, so a display driver that shows the platform's own menu bar can take its place.
namespace forms {
class Control;
class Form;
}  // namespace forms

namespace forms::qt {

class MenuBarView {
 public:
  virtual ~MenuBarView() = default;
  // The tree changed shape (items added or removed): show it anew.
  virtual void rebuild(Form& form) = 0;
  // One item's caption, shortcut, check mark, enabled or visible state changed.
  virtual void itemChanged(Control& item) = 0;
};

}  // namespace forms::qt
