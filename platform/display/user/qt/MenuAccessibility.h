// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Menus for assistive technology: the stand-in's menu bars (shown by QtMenuBarHost) and popup menus
// (windows of the class "#32768") as Qt accessible objects, whoever draws them: a menu bar with menu
// items, popup menus with menu items and separators; names without the access-key "&", shortcuts
// as accelerators; checked, disabled and focused states. Keyboard navigation moves the accessible
// focus with the menu's selection.
#include "platform/user/WindowTypes.h"

#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace user::qt {

// An item's text as the learner hears it: "&Open\tCtrl+O" has the name "Open" and the shortcut
// "Ctrl+O"; "&&" stands for a plain "&".
struct MenuItemText {
  QString name;
  QString shortcut;
};
MenuItemText splitMenuItemText(const QString& text);

// Makes Qt ask us for the accessible objects of menu bars and popup menus. Once per process; later
// calls do nothing.
void installMenuAccessibility();

// The item that has the keyboard's attention in the menu loop: the selected item of the innermost
// popup menu that has one, else the selected item of the bar.
struct MenuFocus {
  win::HMENU menu = 0;
  int position = -1;
  friend bool operator==(const MenuFocus&, const MenuFocus&) = default;
};
std::optional<MenuFocus> currentMenuFocus();

// Tells assistive technology when a popup menu opens or closes and when the menu selection moves.
// The windows driver calls it for every menu window it shows, hides or repaints.
class MenuFocusReporter {
 public:
  // `widgetFor` finds the Qt widget that shows a stand-in window (or its menu bar).
  explicit MenuFocusReporter(std::function<QWidget*(win::HWND)> widgetFor);
  void popupShown(win::HWND popup, bool visible);
  void menuWindowChanged();

 private:
  std::function<QWidget*(win::HWND)> widgetFor_;
  std::optional<MenuFocus> reported_;
};

bool isPopupMenuWindow(win::HWND hwnd);

}  // namespace user::qt
