#pragma once
// A form's menu tree mirrored into a QMenuBar: one QMenu per item with children, one QAction per
// command. Choosing an action raises the item's Click; shortcuts are shown in the item text but
// taken by the display's key filter, so they work whether or not a menu is open.
#include "platform/display/qt/MenuBarView.h"

#include <QAction>
#include <QMenuBar>
#include <QPointer>

#include <map>

namespace forms {
class MenuItem;
}

namespace forms::qt {

class QtMenuBar : public MenuBarView {
 public:
  explicit QtMenuBar(QMenuBar* bar) : bar_(bar) {}

  void rebuild(Form& form) override;
  void itemChanged(Control& item) override;

  // The action that shows an item (its menu's action for an item with children).
  QAction* actionFor(const MenuItem& item) const;

 private:
  void addItem(MenuItem& item, QWidget* parentMenu);
  void apply(MenuItem& item, QAction* action);

  QPointer<QMenuBar> bar_;
  std::map<const MenuItem*, QPointer<QAction>> actions_;
};

}  // namespace forms::qt
