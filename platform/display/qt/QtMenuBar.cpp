/*
 * Mirrors a form's menu tree into a QMenuBar and keeps actions_ mapping each item to its action.
 * rebuild clears the bar and the map, then adds items recursively in tree order. itemChanged
 * either updates one action in place or falls back to a full rebuild. The map holds QPointers, so
 * an action deleted with its menu reads as null.
 */
#include "platform/display/qt/QtMenuBar.h"

#include "platform/display/qt/QtConvert.h"
#include "platform/forms/Form.h"
#include "platform/forms/MenuItem.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace forms::qt {

void QtMenuBar::rebuild(Form& form) {
  // After the bar is destroyed, rebuilding does nothing.
  if (!bar_) return;
  bar_->clear();
  actions_.clear();
  for (MenuItem* item : form.menuBar()) addItem(*item, bar_);
  // A form with no top-level items hides the bar.
  bar_->setVisible(!form.menuBar().empty());
}

void QtMenuBar::addItem(MenuItem& item, QWidget* parentMenu) {
  QAction* action = nullptr;
  // An item with children becomes a submenu; its own Click is never connected.
  if (!item.children().empty()) {
    auto* menu = new QMenu(parentMenu);
    action = menu->menuAction();
    for (MenuItem* child : item.children()) addItem(*child, menu);
  } else if (item.isSeparator()) {
    action = new QAction(parentMenu);
    action->setSeparator(true);
  } else {
    action = new QAction(parentMenu);
    MenuItem* target = &item;
    // Choosing the action raises Click on the item it was made for.
    QObject::connect(action, &QAction::triggered, action, [target] { target->click(); });
  }
  parentMenu->addAction(action);
  actions_[&item] = action;
  apply(item, action);
}

void QtMenuBar::apply(MenuItem& item, QAction* action) {
  if (!item.isSeparator()) action->setText(toQText(item.menuText()));
  // Only a checked item is checkable, so an unchecked item shows no check box.
  action->setCheckable(item.checked());
  action->setChecked(item.checked());
  action->setEnabled(item.enabled());
  action->setVisible(item.visible());
}

void QtMenuBar::itemChanged(Control& control) {
  auto& item = static_cast<MenuItem&>(control);
  auto it = actions_.find(&item);
  bool separatorChanged = it != actions_.end() && it->second && it->second->isSeparator() != item.isSeparator();
  // An item without an action, with a deleted action, or one that has switched between separator
  // and command rebuilds the whole tree.
  if (it == actions_.end() || !it->second || separatorChanged) {
    rebuild(item.form());
    return;
  }
  apply(item, it->second);
}

QAction* QtMenuBar::actionFor(const MenuItem& item) const {
  auto it = actions_.find(&item);
  // Null when the item is not mapped or its action has been deleted.
  return it == actions_.end() ? nullptr : it->second.data();
}

}  // namespace forms::qt
