// SPDX-License-Identifier: GPL-3.0-or-later
// The menu loop's states: which bar item is selected, which popup levels are open and which item
// each shows selected, and the messages that tell the owner about every change.
#include "platform/user/internal/MenuTracker.h"

#include "platform/user/Menu.h"
#include "platform/user/MenuTracking.h"
#include "platform/user/Message.h"
#include "platform/user/Painting.h"
#include "platform/user/SystemMetrics.h"
#include "platform/user/Window.h"
#include "platform/user/WindowPos.h"
#include "platform/user/internal/MenuData.h"
#include "platform/user/internal/MenuLayout.h"
#include "platform/user/internal/MenuPaint.h"
#include "platform/user/internal/PopupMenu.h"

#include <algorithm>

namespace user::internal {
namespace {

// Holds the state of one menu loop and the operations that change it: the selected bar index, a
// stack of levels that each pair an open menu with its popup window, the chosen command and the
// done flag. enter makes the tracker reachable through a function-local static pointer, and leave
// restores the pointer that was there before. selectBarItem and selectItem first close the levels
// below the change, then move MF_HILITE and send WM_MENUSELECT. openPopup creates, places and
// shows a window and pushes its level; closeFrom pops levels, destroys their windows and reports
// each one. leave closes everything, sends the exit messages and posts WM_COMMAND for a chosen
// command.
MenuTracker*& activeTracker() {
  static MenuTracker* tracker = nullptr;
  return tracker;
}

// leave sends this as the high word of WM_MENUSELECT, with low word 0 and lParam 0, to tell the
// owner the menu has closed.
constexpr WORD kMenuSelectClosed = 0xFFFF;

// With true, r is relative to the window's outer rectangle, as bar layout rectangles are. With
// false it is relative to the client area, as popup item rectangles are.
RECT toScreen(HWND hwnd, RECT r, bool windowCoordinates) {
  RECT window{};
  POINT origin{0, 0};
  if (windowCoordinates) {
    GetWindowRect(hwnd, &window);
    origin = POINT{window.left, window.top};
  } else {
    ClientToScreen(hwnd, &origin);
  }
  return RECT{r.left + origin.x, r.top + origin.y, r.right + origin.x, r.bottom + origin.y};
}

}  // namespace

MenuTracker::MenuTracker(HWND owner, HMENU bar, UINT popupFlags) : owner_(owner), bar_(bar), flags_(popupFlags) {}

MenuTracker* MenuTracker::active() { return activeTracker(); }

void MenuTracker::enter() {
  previous_ = activeTracker();
  activeTracker() = this;
  // wParam is TRUE for a context loop (no bar) and FALSE for a bar loop.
  SendMessage(owner_, WM_ENTERMENULOOP, bar_ ? FALSE : TRUE, 0);
}

std::optional<UINT> MenuTracker::leave() {
  // closeFrom(0) sets the bar item's look back to hot; the next lines return it to normal.
  closeFrom(0);
  if (barIndex_ >= 0) setItemHilite(bar_, barIndex_, false);
  barIndex_ = -1;
  if (bar_) setBarItemLook(owner_, -1, BarItemLook::Normal);
  if (!(flags_ & TPM_NONOTIFY)) SendMessage(owner_, WM_MENUSELECT, MAKELONG(0, kMenuSelectClosed), 0);
  SendMessage(owner_, WM_EXITMENULOOP, bar_ ? FALSE : TRUE, 0);
  activeTracker() = previous_;
  // The command is posted, not sent, so the owner handles it after the loop and its popups are
  // gone. With TPM_RETURNCMD the caller gets the id from the return value instead.
  if (command_ && !(flags_ & TPM_RETURNCMD)) PostMessage(owner_, WM_COMMAND, MAKELONG(WORD(*command_), 0), 0);
  return command_;
}

void MenuTracker::sendMenuSelect(HMENU menu, int index, Source source) {
  if (flags_ & TPM_NONOTIFY) return;
  const MenuData* data = findMenu(menu);
  // Unknown menus and out-of-range indices send nothing; this covers closeCascade passing
  // barIndex_ -1 or a popup with no selection.
  if (!data || index < 0 || std::size_t(index) >= data->items.size()) return;
  const MenuItem& item = data->items[std::size_t(index)];
  // Only the bitmap, owner-drawn and separator type bits and the checked, grayed and disabled
  // state bits are passed on; MF_HILITE is always added.
  UINT flags = (item.type & (MF_BITMAP | MF_OWNERDRAW | MF_SEPARATOR)) | (item.state & (MF_CHECKED | MF_GRAYED | MF_DISABLED));
  flags |= MF_HILITE;
  if (item.subMenu) flags |= MF_POPUP;
  if (source == Source::Mouse) flags |= MF_MOUSESELECT;
  // Items that open a submenu are named by position, others by command.
  const WORD low = item.subMenu ? WORD(index) : WORD(item.id);
  SendMessage(owner_, WM_MENUSELECT, MAKELONG(low, WORD(flags)), LPARAM(menu));
}

void MenuTracker::selectBarItem(int index, bool open, Source source) {
  // Invalid indices, including -1, are ignored, so callers may pass barIndex_ before anything is
  // selected.
  if (!bar_ || index < 0 || index >= itemCount(bar_)) return;
  const bool changes = index != barIndex_;
  // When the item is unchanged, the call goes on only to open or close its popup; if the popup is
  // already in the wanted state, nothing happens.
  if (!changes && open == !levels_.empty()) return;
  closeFrom(0);
  if (changes) {
    if (barIndex_ >= 0) setItemHilite(bar_, barIndex_, false);
    barIndex_ = index;
    setItemHilite(bar_, index, true);
    setBarItemLook(owner_, index, BarItemLook::Hot);
    sendMenuSelect(bar_, index, source);
  }
  const HMENU sub = subMenuAt(bar_, index);
  // Disabled bar items are highlighted but never drop down.
  if (!open || !sub || !isEnabled(bar_, index)) return;
  setBarItemLook(owner_, index, BarItemLook::Pressed);
  const BarLayout layout = layoutMenuBar(owner_);
  if (std::size_t(index) >= layout.items.size()) return;
  // A popup opened by keyboard shows its first selectable item selected; one opened by mouse shows
  // none.
  openPopup(sub, index, toScreen(owner_, layout.items[std::size_t(index)], true), true, source == Source::Keyboard);
}

void MenuTracker::openContextMenu(HMENU menu, POINT at) {
  if (!(flags_ & TPM_NONOTIFY)) SendMessage(owner_, WM_INITMENU, WPARAM(menu), 0);
  openPopup(menu, 0, RECT{at.x, at.y, at.x, at.y}, false, false);
  // If no popup could be opened (a bad menu, a missing owner or a failed window), the loop ends at
  // once.
  if (levels_.empty()) done_ = true;
}

void MenuTracker::openPopup(HMENU menu, int itemIndex, const RECT& anchor, bool fromBar, bool selectFirst) {
  if (!(flags_ & TPM_NONOTIFY)) SendMessage(owner_, WM_INITMENUPOPUP, WPARAM(menu), MAKELONG(WORD(itemIndex), 0));
  // The owner runs code while handling WM_INITMENUPOPUP, so the menu and the owner are checked
  // again afterwards.
  if (!IsMenu(menu) || !IsWindow(owner_)) return;
  // Created out of the way and moved into place afterwards, so that whoever watches the popup's
  // WM_WINDOWPOSCHANGING sees the move and may adjust it.
  const HWND window = createPopupMenuWindow(menu, owner_, POINT{0, 0});
  if (!window) return;
  const LRESULT packed = SendMessage(window, MN_SIZEWINDOW, MNSW_SIZE | MNSW_RETURNSIZE, 0);
  const SIZE size{LOWORD(ULONG_PTR(packed)), HIWORD(ULONG_PTR(packed))};
  POINT at;
  // A context loop's first popup is placed at the point; a bar popup drops below its item; any
  // deeper popup cascades beside its parent.
  if (levels_.empty() && !fromBar) {
    at = placeContext(POINT{anchor.left, anchor.top}, size);
  } else if (fromBar) {
    at = placeDropDown(anchor, size);
  } else {
    RECT parent{};
    GetWindowRect(levels_.back().window, &parent);
    at = placeCascade(anchor, parent, size);
  }
  // The popup is topmost but not activated, so the owner keeps the focus while the menu shows.
  SetWindowPos(window, HWND_TOPMOST, at.x, at.y, size.cx, size.cy, SWP_NOACTIVATE | SWP_NOOWNERZORDER);
  // The level is pushed before moveVertically below, because that acts on the innermost level.
  levels_.push_back(Level{menu, window});
  ShowWindow(window, SW_SHOWNOACTIVATE);
  UpdateWindow(window);
  if (selectFirst) moveVertically(+1);
}

void MenuTracker::openSelectedSubmenu(bool selectFirst) {
  if (levels_.empty()) return;
  const std::size_t level = levels_.size() - 1;
  // This is a copy, because openPopup pushes onto levels_ and may reallocate it.
  const Level current = levels_[level];
  const int index = selectedPopupItem(current.window);
  const HMENU sub = subMenuAt(current.menu, index);
  if (!sub || !isEnabled(current.menu, index)) return;
  RECT item{};
  if (!popupItemRect(current.window, index, &item)) return;
  openPopup(sub, index, toScreen(current.window, item, false), false, selectFirst);
}

void MenuTracker::closeFrom(std::size_t level) {
  while (levels_.size() > level) {
    // The level is copied because pop_back destroys the element.
    const Level closing = levels_.back();
    levels_.pop_back();
    ShowWindow(closing.window, SW_HIDE);
    DestroyWindow(closing.window);
    if (!(flags_ & TPM_NONOTIFY)) SendMessage(owner_, WM_UNINITMENUPOPUP, WPARAM(closing.menu), 0);
  }
  // Only a full close drops the bar item from pressed to hot; closing deeper levels still leaves a
  // popup under it.
  if (level == 0 && bar_ && barIndex_ >= 0) setBarItemLook(owner_, barIndex_, BarItemLook::Hot);
}

void MenuTracker::closeCascade() {
  if (levels_.empty()) return;
  closeFrom(levels_.size() - 1);
  // The owner hears of the selection it is back on: the parent popup's item, or the bar item.
  if (levels_.empty()) sendMenuSelect(bar_, barIndex_, Source::Keyboard);
  else sendMenuSelect(levels_.back().menu, selectedPopupItem(levels_.back().window), Source::Keyboard);
}

void MenuTracker::selectItem(std::size_t level, int index, Source source) {
  if (level >= levels_.size()) return;
  const Level target = levels_[level];
  // Reselecting the selected item does nothing and leaves the deeper levels open, which keeps a
  // submenu open while the mouse moves over its parent item.
  if (selectedPopupItem(target.window) == index) return;
  // Deeper cascades hang from the old selection, so they close before it changes.
  closeFrom(level + 1);
  setItemHilite(target.menu, selectedPopupItem(target.window), false);
  selectPopupItem(target.window, index);
  setItemHilite(target.menu, index, true);
  sendMenuSelect(target.menu, index, source);
}

void MenuTracker::choose(std::size_t level, int index, Source source) {
  if (level >= levels_.size() || !isSelectable(levels_[level].menu, index)) return;
  const HMENU menu = levels_[level].menu;
  selectItem(level, index, source);
  if (subMenuAt(menu, index)) {
    // A submenu item opens its submenu only from the innermost level and never ends the loop.
    if (levels_.size() == level + 1) openSelectedSubmenu(source == Source::Keyboard);
    return;
  }
  // Disabled items are selected but never chosen.
  if (!isEnabled(menu, index)) return;
  command_ = GetMenuItemID(menu, index);
  done_ = true;
}

void MenuTracker::chooseBarItem(int index, Source source) {
  if (subMenuAt(bar_, index)) {
    selectBarItem(index, true, source);
  } else if (isEnabled(bar_, index)) {
    selectBarItem(index, false, source);
    command_ = GetMenuItemID(bar_, index);
    done_ = true;
  }
}

// Up and down in the innermost popup, skipping separators and wrapping at the ends.
void MenuTracker::moveVertically(int step) {
  if (levels_.empty()) return;
  const std::size_t level = levels_.size() - 1;
  const HMENU menu = levels_[level].menu;
  const int count = itemCount(menu);
  if (count <= 0) return;
  int index = selectedPopupItem(levels_[level].window);
  // With nothing selected, the search starts just outside the ends, so the first step lands on
  // item 0 going down or on the last item going up.
  if (index < 0) index = step > 0 ? -1 : count;
  // At most count steps are taken, so a menu of only separators selects nothing. Example: count 4,
  // index 3, step +1 tries item 0, then item 1 if item 0 is a separator.
  for (int n = 0; n < count; ++n) {
    index = ((index + step) % count + count) % count;
    if (isSelectable(menu, index)) {
      selectItem(level, index, Source::Keyboard);
      return;
    }
  }
}

POINT MenuTracker::placeDropDown(const RECT& anchor, SIZE size) const {
  const int screenW = GetSystemMetrics(SM_CXSCREEN), screenH = GetSystemMetrics(SM_CYSCREEN);
  POINT at{anchor.left, anchor.bottom};
  // No room below the item: the menu opens upwards, ending at the item's top.
  if (at.y + size.cy > screenH) at.y = anchor.top - size.cy >= 0 ? anchor.top - size.cy : screenH - size.cy;
  if (at.x + size.cx > screenW) at.x = screenW - size.cx;
  // The clamp keeps the top-left corner on screen even for a menu larger than the screen.
  return POINT{std::max<LONG>(at.x, 0), std::max<LONG>(at.y, 0)};
}

POINT MenuTracker::placeCascade(const RECT& anchor, const RECT& parent, SIZE size) const {
  const int screenW = GetSystemMetrics(SM_CXSCREEN), screenH = GetSystemMetrics(SM_CYSCREEN);
  const int overlap = GetSystemMetrics(SM_CXDLGFRAME);
  // The submenu starts one dialog-frame width inside its parent's right edge and one frame height
  // above the opening item's top.
  POINT at{parent.right - overlap, anchor.top - GetSystemMetrics(SM_CYDLGFRAME)};
  // No room on the right: the submenu opens on the left of its parent.
  if (at.x + size.cx > screenW) at.x = parent.left - size.cx + overlap;
  if (at.y + size.cy > screenH) at.y = screenH - size.cy;
  return POINT{std::max<LONG>(at.x, 0), std::max<LONG>(at.y, 0)};
}

POINT MenuTracker::placeContext(POINT at, SIZE size) const {
  const int screenW = GetSystemMetrics(SM_CXSCREEN), screenH = GetSystemMetrics(SM_CYSCREEN);
  // The alignment flags make (x, y) the menu's right edge or centre and its bottom or middle;
  // without them it is the top-left corner.
  if (flags_ & TPM_RIGHTALIGN) at.x -= size.cx;
  else if (flags_ & TPM_CENTERALIGN) at.x -= size.cx / 2;
  if (flags_ & TPM_BOTTOMALIGN) at.y -= size.cy;
  else if (flags_ & TPM_VCENTERALIGN) at.y -= size.cy / 2;
  // At the screen's edges the menu flips to the other side of the point, or is pushed inside.
  if (at.x + size.cx > screenW) at.x = at.x - size.cx >= 0 ? at.x - size.cx : screenW - size.cx;
  // Example with screen height 768 and menu height 200: y 700 overflows, 700 - 200 = 500 fits, so
  // the menu opens above the point.
  if (at.y + size.cy > screenH) at.y = at.y - size.cy >= 0 ? at.y - size.cy : screenH - size.cy;
  return POINT{std::max<LONG>(at.x, 0), std::max<LONG>(at.y, 0)};
}

HWND MenuTracker::popupWindowFor(HMENU menu) const {
  for (const Level& l : levels_) {
    if (l.menu == menu) return l.window;
  }
  return 0;
}

std::vector<HWND> MenuTracker::popupWindows() const {
  std::vector<HWND> windows;
  for (const Level& l : levels_) windows.push_back(l.window);
  return windows;
}

void setItemHilite(HMENU menu, int index, bool on) {
  MenuData* data = findMenu(menu);
  if (!data || index < 0 || std::size_t(index) >= data->items.size()) return;
  UINT& state = data->items[std::size_t(index)].state;
  state = on ? state | MF_HILITE : state & ~MF_HILITE;
}

// Disabled items count as selectable, so the mouse and keyboard can highlight them even though
// choose refuses them.
bool isSelectable(HMENU menu, int index) {
  const MenuData* data = findMenu(menu);
  return data && index >= 0 && std::size_t(index) < data->items.size() &&
         !(data->items[std::size_t(index)].type & MF_SEPARATOR);
}

bool isEnabled(HMENU menu, int index) {
  const MenuData* data = findMenu(menu);
  // isSelectable is checked first, so data is dereferenced only for a known menu and a valid
  // index.
  return isSelectable(menu, index) && !(data->items[std::size_t(index)].state & (MF_GRAYED | MF_DISABLED));
}

// A negative index gives 0, so callers can pass -1 (no selection).
HMENU subMenuAt(HMENU menu, int index) { return index < 0 ? 0 : GetSubMenu(menu, index); }

// A negative (failed) count is treated as an empty menu.
int itemCount(HMENU menu) { return std::max(GetMenuItemCount(menu), 0); }

}  // namespace user::internal
