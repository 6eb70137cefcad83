// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/display/user/qt/MenuAccessibility.h"

#include "platform/display/user/qt/QtMenuBarHost.h"
#include "platform/display/user/qt/QtUserWindow.h"
#include "platform/user/Menu.h"
#include "platform/user/MenuTracking.h"
#include "platform/user/Message.h"
#include "platform/user/Window.h"
#include "platform/user/WindowClass.h"

#include <QAccessibleWidget>
#include <QPointer>
#include <QWidget>

#include <array>
#include <cstring>
#include <vector>

namespace user::qt {
namespace {

using namespace win;

// Caps both the number of open popup windows read at once and the depth of the submenu search.
constexpr int kMaxOpenPopups = 16;

struct ItemFacts {
  QString text;
  UINT type = 0;
  UINT state = 0;
  HMENU subMenu = 0;
};

// Reads one item with three queries. The first fails, giving nullopt, when the menu or position
// cannot be read. The second fills a buffer of cch + 1 bytes, leaving room for the terminator. The
// third reads type, state and submenu.
std::optional<ItemFacts> itemFacts(HMENU menu, int position) {
  MENUITEMINFOA info;
  info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_SUBMENU | MIIM_STRING;
  if (!GetMenuItemInfoA(menu, UINT(position), TRUE, &info)) return std::nullopt;
  // Owner-drawn items keep their text too: whoever draws an item, the learner hears its caption.
  std::vector<char> text(info.cch + 1, '\0');
  info.fMask = MIIM_STRING;
  info.dwTypeData = text.data();
  info.cch = UINT(text.size());
  GetMenuItemInfoA(menu, UINT(position), TRUE, &info);
  ItemFacts facts;
  // The caption bytes are decoded as UTF-8.
  facts.text = QString::fromUtf8(text.data());
  MENUITEMINFOA rest;
  rest.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_SUBMENU;
  GetMenuItemInfoA(menu, UINT(position), TRUE, &rest);
  facts.type = rest.fType;
  facts.state = rest.fState;
  facts.subMenu = rest.hSubMenu;
  return facts;
}

// Returns the first item with MF_HILITE, or -1 when none is highlighted or the menu has no items.
// A GetMenuState result of UINT(-1) means failure and is skipped.
int selectedItem(HMENU menu) {
  const int count = GetMenuItemCount(menu);
  for (int i = 0; i < count; ++i) {
    const UINT state = GetMenuState(menu, UINT(i), MF_BYPOSITION);
    if (state != UINT(-1) && (state & MF_HILITE)) return i;
  }
  return -1;
}

std::vector<HWND> openPopups() {
  std::array<HWND, kMaxOpenPopups> windows{};
  const int count = GetOpenPopupMenus(windows.data(), int(windows.size()));
  // The reported count is clamped to 0..16: a negative count gives an empty list, and more than 16
  // windows are cut to the first 16.
  return std::vector<HWND>(windows.begin(), windows.begin() + std::max(0, std::min(count, kMaxOpenPopups)));
}

// Asks the popup window for its menu with MN_GETHMENU.
HMENU menuOfPopup(HWND popup) { return HMENU(SendMessage(popup, MN_GETHMENU, 0, 0)); }

// The name of the item whose submenu `menu` is, searched from `root` down.
QString nameOfItemOpening(HMENU root, HMENU menu, int depth = 0) {
  // The depth limit ends the search even if submenus lead back into each other. The search is
  // depth-first and the first match wins.
  if (!root || depth > kMaxOpenPopups) return {};
  const int count = GetMenuItemCount(root);
  for (int i = 0; i < count; ++i) {
    const HMENU sub = GetSubMenu(root, i);
    if (!sub) continue;
    if (sub == menu) {
      const auto facts = itemFacts(root, i);
      return facts ? splitMenuItemText(facts->text).name : QString();
    }
    const QString inner = nameOfItemOpening(sub, menu, depth + 1);
    if (!inner.isEmpty()) return inner;
  }
  return {};
}

class AccessibleMenu;

// One item of a menu bar or popup menu, alive for as long as its menu shows the same items.
class AccessibleMenuItem : public QAccessibleInterface {
 public:
  // Holds a menu and position rather than a copy of the item, so every query reads the item again
  // and follows changes to its text or state.
  AccessibleMenuItem(QWidget* menuWidget, HMENU menu, int position, HWND owner)
      : widget_(menuWidget), menu_(menu), position_(position), owner_(owner) {}

  // The QPointer becomes null once the widget is destroyed, so an item whose widget, menu or
  // position is gone reports itself invalid.
  bool isValid() const override { return widget_ && IsMenu(menu_) && position_ < GetMenuItemCount(menu_); }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return widget_ ? widget_->window()->windowHandle() : nullptr; }
  QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation) const override {
    return {};
  }
  QAccessibleInterface* focusChild() const override { return nullptr; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  // The parent is the accessible interface Qt holds for the bar or popup widget.
  QAccessibleInterface* parent() const override {
    return widget_ ? QAccessible::queryAccessibleInterface(widget_.data()) : nullptr;
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }

  // Separators have no text. For "&Save\tCtrl+S", the Name is "Save" and the Accelerator is
  // "Ctrl+S".
  QString text(QAccessible::Text t) const override {
    const auto facts = itemFacts(menu_, position_);
    if (!facts || (facts->type & MFT_SEPARATOR)) return {};
    const MenuItemText text = splitMenuItemText(facts->text);
    if (t == QAccessible::Name) return text.name;
    if (t == QAccessible::Accelerator) return text.shortcut;
    return {};
  }
  void setText(QAccessible::Text, const QString&) override {}

  QRect rect() const override {
    RECT r{};
    // Bar items are placed through owner_; popup items pass 0. An empty rectangle means the item's
    // place could not be found.
    if (!GetMenuItemRect(owner_, menu_, UINT(position_), &r)) return {};
    return QRect(r.left, r.top, r.width(), r.height());
  }

  QAccessible::Role role() const override {
    const auto facts = itemFacts(menu_, position_);
    return facts && (facts->type & MFT_SEPARATOR) ? QAccessible::Separator : QAccessible::MenuItem;
  }

  // An item that cannot be read is marked invalid, and a separator keeps the default state. An
  // item counts as checkable when it is checked or a radio item. Selection and hot tracking both
  // come from MFS_HILITE, while focus comes from the menu loop's current focus.
  QAccessible::State state() const override {
    QAccessible::State s;
    const auto facts = itemFacts(menu_, position_);
    if (!facts) {
      s.invalid = true;
      return s;
    }
    if (facts->type & MFT_SEPARATOR) return s;
    s.disabled = (facts->state & MFS_GRAYED) != 0;
    s.checkable = (facts->state & MFS_CHECKED) || (facts->type & MFT_RADIOCHECK);
    s.checked = (facts->state & MFS_CHECKED) != 0;
    s.hasPopup = facts->subMenu != 0;
    s.focusable = true;
    s.selectable = true;
    s.selected = s.hotTracked = (facts->state & MFS_HILITE) != 0;
    s.focused = currentMenuFocus() == MenuFocus{menu_, position_};
    return s;
  }

  HMENU menu() const { return menu_; }
  int position() const { return position_; }

 private:
  QPointer<QWidget> widget_;
  HMENU menu_;
  int position_;
  HWND owner_;  // for placing bar items; 0 for popup items
};

// A menu bar (the widget that shows a window's bar) or a popup menu window. Its items are made when
// first asked for and thrown away when the menu's items change.
class AccessibleMenu : public QAccessibleWidget {
 public:
  enum class Kind { Bar, Popup };

  AccessibleMenu(QWidget* widget, Kind kind)
      : QAccessibleWidget(widget, kind == Kind::Bar ? QAccessible::MenuBar : QAccessible::PopupMenu), kind_(kind) {}
  // Unregisters every item interface this menu created.
  ~AccessibleMenu() override { forgetItems(); }

  // A negative item count, or no menu at all, counts as zero children.
  int childCount() const override {
    const HMENU m = menu();
    return m ? std::max(0, GetMenuItemCount(m)) : 0;
  }

  // Item interfaces are created and registered on first request and cached by index. refreshItems
  // runs first so that a stale cached id is never returned.
  QAccessibleInterface* child(int index) const override {
    if (index < 0 || index >= childCount()) return nullptr;
    refreshItems();
    QAccessible::Id& id = items_[std::size_t(index)];
    if (!id) id = QAccessible::registerAccessibleInterface(new AccessibleMenuItem(widget(), menu(), index, itemOwner()));
    return QAccessible::accessibleInterface(id);
  }

  // Only items of this same menu whose position is still in range have an index here.
  int indexOfChild(const QAccessibleInterface* child) const override {
    const auto* item = dynamic_cast<const AccessibleMenuItem*>(child);
    return item && item->menu() == menu() && item->position() < childCount() ? item->position() : -1;
  }

  // Answers only when the loop's focused item lies in this menu, not in a submenu or the bar.
  QAccessibleInterface* focusChild() const override {
    const auto focus = currentMenuFocus();
    return focus && focus->menu == menu() ? child(focus->position) : nullptr;
  }

  QAccessibleInterface* childAt(int x, int y) const override {
    const HMENU m = menu();
    // MenuItemFromPoint receives the bar's window for a bar and 0 for a popup. A result below zero
    // means no item is at that point.
    const int index = m ? MenuItemFromPoint(itemOwner(), m, POINT{x, y}) : -1;
    return index >= 0 ? child(index) : nullptr;
  }

  QString text(QAccessible::Text t) const override {
    // Texts other than the name come from QAccessibleWidget, and a bar has no name of its own.
    if (t != QAccessible::Name) return QAccessibleWidget::text(t);
    // A popup is named after the item that opened it, as the learner chose it.
    if (kind_ == Kind::Popup) return nameOfItemOpening(GetMenu(GetWindow(hwnd(), GW_OWNER)), menu());
    return {};
  }

 private:
  HWND hwnd() const {
    if (auto* host = dynamic_cast<QtMenuBarHost*>(widget())) return host->handle();
    if (auto* window = dynamic_cast<QtUserWindow*>(widget())) return window->handle();
    return 0;
  }
  HMENU menu() const {
    const HWND h = hwnd();
    if (!IsWindow(h)) return 0;
    // A bar reads its window's menu and a popup asks its window. Both give 0 once the window is
    // destroyed.
    return kind_ == Kind::Bar ? GetMenu(h) : menuOfPopup(h);
  }
  HWND itemOwner() const { return kind_ == Kind::Bar ? hwnd() : 0; }

  void refreshItems() const {
    const HMENU m = menu();
    const unsigned revision = m ? MenuRevision(m) : 0;
    // The cache stays while the menu, its MenuRevision value and its item count all match. Any
    // difference deletes every item interface and starts again with ids of 0.
    if (m == itemsMenu_ && revision == itemsRevision_ && items_.size() == std::size_t(childCount())) return;
    forgetItems();
    itemsMenu_ = m;
    itemsRevision_ = revision;
    items_.assign(std::size_t(childCount()), 0);
  }
  void forgetItems() const {
    for (QAccessible::Id id : items_)
      if (id) QAccessible::deleteAccessibleInterface(id);
    items_.clear();
  }

  Kind kind_;
  // Mutable because Qt's child and indexOfChild are const but fill this cache.
  mutable std::vector<QAccessible::Id> items_;
  mutable HMENU itemsMenu_ = 0;
  mutable unsigned itemsRevision_ = 0;
};

// Returns nullptr for every other object, so Qt chooses their interfaces without this factory.
QAccessibleInterface* menuInterfaceFactory(const QString&, QObject* object) {
  if (auto* host = dynamic_cast<QtMenuBarHost*>(object)) return new AccessibleMenu(host, AccessibleMenu::Kind::Bar);
  if (auto* window = dynamic_cast<QtUserWindow*>(object); window && isPopupMenuWindow(window->handle()))
    return new AccessibleMenu(window, AccessibleMenu::Kind::Popup);
  return nullptr;
}

}  // namespace

// Traced on "&&Save &As\tCtrl+S": the label is "&&Save &As". The first "&" skips to the second,
// which is kept; "&A" keeps "A". That gives the name "&Save As" and the shortcut "Ctrl+S". A lone
// "&" at the end is dropped.
MenuItemText splitMenuItemText(const QString& text) {
  MenuItemText result;
  const qsizetype tab = text.indexOf(QLatin1Char('\t'));
  const QString label = tab < 0 ? text : text.left(tab);
  if (tab >= 0) result.shortcut = text.mid(tab + 1);
  for (qsizetype i = 0; i < label.size(); ++i) {
    if (label[i] == QLatin1Char('&') && i + 1 < label.size()) ++i;  // "&x" is x, "&&" is "&"
    else if (label[i] == QLatin1Char('&')) continue;
    result.name += label[i];
  }
  return result;
}

void installMenuAccessibility() {
  // The initializer of a function-local static runs once, even when called from several threads,
  // so the factory is installed a single time.
  static const bool installed = [] {
    QAccessible::installFactory(&menuInterfaceFactory);
    return true;
  }();
  (void)installed;
}

bool isPopupMenuWindow(HWND hwnd) {
  std::array<char, 16> name{};
  // False when the class name cannot be read. The buffer holds at most 15 characters before the
  // terminator.
  return GetClassName(hwnd, name.data(), int(name.size())) > 0 && std::strcmp(name.data(), kPopupMenuClass) == 0;
}

std::optional<MenuFocus> currentMenuFocus() {
  HMENU bar = 0;
  // No menu loop means no focus. The loop also supplies its bar menu, which may be 0.
  if (!GetMenuLoopOwner(&bar)) return std::nullopt;
  const std::vector<HWND> popups = openPopups();
  // Reads the open popups from the end, the innermost first. A popup with nothing highlighted
  // passes the turn to the one before it, and the bar comes last.
  for (auto it = popups.rbegin(); it != popups.rend(); ++it) {
    const HMENU menu = menuOfPopup(*it);
    if (const int selected = menu ? selectedItem(menu) : -1; selected >= 0) return MenuFocus{menu, selected};
  }
  if (const int selected = bar ? selectedItem(bar) : -1; selected >= 0) return MenuFocus{bar, selected};
  return std::nullopt;
}

MenuFocusReporter::MenuFocusReporter(std::function<QWidget*(HWND)> widgetFor) : widgetFor_(std::move(widgetFor)) {}

void MenuFocusReporter::popupShown(HWND popup, bool visible) {
  QWidget* widget = widgetFor_(popup);
  if (!widget) return;
  // The open or close event is sent only when the window has a widget and Qt gives it an
  // interface. The focus check below runs in every case.
  if (QAccessibleInterface* menu = QAccessible::queryAccessibleInterface(widget)) {
    QAccessibleEvent event(menu, visible ? QAccessible::PopupMenuStart : QAccessible::PopupMenuEnd);
    QAccessible::updateAccessibility(&event);
  }
  menuWindowChanged();
}

void MenuFocusReporter::menuWindowChanged() {
  const auto focus = currentMenuFocus();
  // Reports only changes. Losing the focus is recorded too, so selecting the same item again later
  // is reported anew.
  if (focus == reported_) return;
  reported_ = focus;
  if (!focus) return;
  // The widget that shows the focused item's menu: its popup window, or the bar of the loop's window.
  QWidget* widget = nullptr;
  // When several popups show the same menu, the last one found is used.
  for (HWND popup : openPopups())
    if (menuOfPopup(popup) == focus->menu) widget = widgetFor_(popup);
  // When no popup shows the focused menu, the focus lies on the bar, which the loop's owner window
  // shows.
  if (!widget) widget = widgetFor_(GetMenuLoopOwner());
  QAccessibleInterface* menu = widget ? QAccessible::queryAccessibleInterface(widget) : nullptr;
  QAccessibleInterface* item = menu ? menu->child(focus->position) : nullptr;
  if (!item) return;
  QAccessibleEvent event(item, QAccessible::Focus);
  QAccessible::updateAccessibility(&event);
}

}  // namespace user::qt
