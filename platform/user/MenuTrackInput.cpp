// SPDX-License-Identifier: GPL-3.0-or-later
// The menu loop's message loop and what the mouse and the keyboard do while a menu is open.
#include "platform/user/internal/MenuTracker.h"

#include "platform/user/Input.h"
#include "platform/user/Menu.h"
#include "platform/user/MenuTracking.h"
#include "platform/user/Message.h"
#include "platform/user/Window.h"
#include "platform/user/WindowPos.h"
#include "platform/user/internal/MenuData.h"
#include "platform/user/internal/MenuLayout.h"
#include "platform/user/internal/MenuPaint.h"
#include "platform/user/internal/PopupMenu.h"

namespace user::internal {
namespace {

// Runs the message loop of a MenuTracker and turns the mouse and keyboard messages it pulls into
// calls on the tracker's state methods. The loop fetches messages until done_ is set, and sends
// the owner WM_ENTERIDLE whenever the queue is empty. Mouse messages go to onMouse, key downs to
// onKeyDown and characters to onChar; key ups are dropped and everything else is dispatched.
// onMouse hit-tests the open popup levels from the innermost outwards, then the bar. A character
// is matched against item mnemonics first, and the owner is asked with WM_MENUCHAR only when none
// match; applyMenuChar carries out the answer.
bool isMouseMessage(UINT m) {
  return (m >= WM_MOUSEMOVE && m <= WM_MOUSEWHEEL) || (m >= WM_NCMOUSEMOVE && m <= 0x00A9);
}
bool isNonClientMouse(UINT m) { return m >= WM_NCMOUSEMOVE && m <= 0x00A9; }
bool isKeyDown(UINT m) { return m == WM_KEYDOWN || m == WM_SYSKEYDOWN; }
bool isKeyUp(UINT m) { return m == WM_KEYUP || m == WM_SYSKEYUP; }
bool isChar(UINT m) { return m == WM_CHAR || m == WM_SYSCHAR; }

// These right-button codes let isButtonDown and isButtonUp treat a right click on the frame or
// caption like one in the client area.
constexpr UINT WM_NCRBUTTONDOWN = 0x00A4;
constexpr UINT WM_NCRBUTTONUP = 0x00A5;

bool isButtonDown(UINT m) {
  return m == WM_LBUTTONDOWN || m == WM_RBUTTONDOWN || m == WM_NCLBUTTONDOWN || m == WM_NCRBUTTONDOWN ||
         m == WM_LBUTTONDBLCLK;
}
bool isButtonUp(UINT m) { return m == WM_LBUTTONUP || m == WM_RBUTTONUP || m == WM_NCLBUTTONUP || m == WM_NCRBUTTONUP; }

// Where the mouse was for a message: its own coordinates when it names a window, else the cursor.
POINT screenPointOf(const MSG& msg) {
  // A message without a window has no coordinates in lParam, so the cursor position stored in the
  // MSG is used.
  if (!msg.hwnd) return msg.pt;
  // lParam holds x in the low word and y in the high word as signed 16-bit values. Casting through
  // short keeps negatives, so 0xFFF6 gives -10 rather than 65526.
  POINT p{LONG(short(LOWORD(ULONG_PTR(msg.lParam)))), LONG(short(HIWORD(ULONG_PTR(msg.lParam))))};
  // Non-client mouse messages already carry screen coordinates; client ones are relative to the
  // client area and are converted here.
  if (!isNonClientMouse(msg.message)) ClientToScreen(msg.hwnd, &p);
  return p;
}

// The test is half-open, so two rectangles that share an edge never both claim a point on it.
bool contains(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

// Only A to Z are folded to lower case; every other character is compared as it is.
char32_t lowered(char32_t c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; }

// Items of a menu whose mnemonic is `key`, in order.
std::vector<int> mnemonicMatches(HMENU menu, char32_t key) {
  std::vector<int> matches;
  const MenuData* data = findMenu(menu);
  if (!data) return matches;
  for (std::size_t i = 0; i < data->items.size(); ++i) {
    const MenuItem& item = data->items[i];
    // Separators, owner-drawn items and bitmap items carry no searchable text. Disabled items
    // still match here, and choose refuses them later.
    if (!(item.type & (MF_SEPARATOR | MF_OWNERDRAW | MF_BITMAP)) && mnemonicOf(item.text) == lowered(key)) {
      matches.push_back(int(i));
    }
  }
  return matches;
}

// The match after `current`, for several items that share one mnemonic.
int nextMatch(const std::vector<int>& matches, int current) {
  // Matches are in ascending order, so the first one past current is the next one down. With
  // current -1 (nothing selected) that is the first match.
  for (int m : matches) {
    if (m > current) return m;
  }
  // When current is at or past the last match, the search wraps to the first. Both callers in this
  // file call it only with two or more matches.
  return matches.front();
}

}  // namespace

// The loop ends when done_ is set, on WM_QUIT, on a GetMessage error, or when the owner window no
// longer exists.
void MenuTracker::loop() {
  while (!done_) {
    MSG msg;
    // The peek does not remove anything; it only tells whether GetMessage is about to block.
    // WM_ENTERIDLE names the innermost popup window, or 0 when only the bar is selected.
    if (!PeekMessage(&msg, 0, 0, 0, PM_NOREMOVE)) {
      const HWND top = levels_.empty() ? 0 : levels_.back().window;
      SendMessage(owner_, WM_ENTERIDLE, MSGF_MENU, LPARAM(top));
      // The owner's WM_ENTERIDLE handler may have ended the loop, so it is checked before waiting
      // for another message.
      if (done_) break;
    }
    const BOOL got = GetMessage(&msg, 0, 0, 0);
    if (got == 0) {
      // WM_QUIT ends the menu and is left for the application's own loop.
      PostQuitMessage(int(msg.wParam));
      break;
    }
    if (got < 0 || !IsWindow(owner_)) break;
    // Character keys translated in onKeyDown come back here as WM_CHAR and reach onChar.
    if (isMouseMessage(msg.message)) onMouse(msg);
    else if (isKeyDown(msg.message)) onKeyDown(msg);
    else if (isChar(msg.message)) onChar(char32_t(msg.wParam));
    else if (!isKeyUp(msg.message)) DispatchMessage(&msg);
  }
}

// Levels are searched from the innermost outwards, so a cascade that overlaps its parent wins the
// hit. Bar rectangles are tested relative to the owner's window rectangle.
MenuTracker::Target MenuTracker::targetAt(POINT screen) const {
  for (std::size_t i = levels_.size(); i-- > 0;) {
    RECT window{};
    GetWindowRect(levels_[i].window, &window);
    if (!contains(window, screen)) continue;
    POINT client = screen;
    ScreenToClient(levels_[i].window, &client);
    return Target{int(i), popupItemAt(levels_[i].window, client), false};
  }
  if (bar_) {
    const BarLayout layout = layoutMenuBar(owner_);
    RECT window{};
    GetWindowRect(owner_, &window);
    const POINT local{screen.x - window.left, screen.y - window.top};
    for (std::size_t i = 0; i < layout.items.size(); ++i) {
      if (contains(layout.items[i], local)) return Target{-1, int(i), true};
    }
  }
  return Target{};
}

bool MenuTracker::chooses(UINT message) const {
  // A right-button release chooses only with TPM_RIGHTBUTTON. Bar loops are built with flags 0, so
  // there a right release never chooses.
  if (message == WM_RBUTTONUP || message == WM_NCRBUTTONUP) return flags_ & TPM_RIGHTBUTTON;
  return true;
}

void MenuTracker::onMouse(const MSG& msg) {
  const POINT at = screenPointOf(msg);
  const Target target = targetAt(at);
  const bool move = msg.message == WM_MOUSEMOVE || msg.message == WM_NCMOUSEMOVE;
  // Moving away from the point of the opening press forgets it. For example, a press at (100,20)
  // followed by a move to (101,20) lets the next release choose.
  if (openingPress_ && (at.x != openingPress_->x || at.y != openingPress_->y)) openingPress_.reset();
  // This is read before the reset below, so a release at the very point of the opening press does
  // not choose the item under it.
  const bool endsOpeningClick = isButtonUp(msg.message) && openingPress_;
  if (isButtonUp(msg.message)) openingPress_.reset();
  if (target.onBar) {
    const bool open = !levels_.empty();
    // A move switches the bar item only once the bar has a selection; if a popup was open, the new
    // item's popup opens too.
    if (move && target.item != barIndex_ && (open || barIndex_ >= 0)) selectBarItem(target.item, open, Source::Mouse);
    else if (isButtonDown(msg.message) && target.item == barIndex_ && open) done_ = true;  // a second click closes
    else if (isButtonDown(msg.message)) {
      selectBarItem(target.item, true, Source::Mouse);
      openingPress_ = at;
    }
    else if (isButtonUp(msg.message) && target.item == barIndex_ && !subMenuAt(bar_, target.item)) {
      chooseBarItem(target.item, Source::Mouse);
    }
    return;
  }
  // Off every menu, moves and releases are ignored, so dragging outside keeps the menu open.
  if (target.level < 0) {
    if (isButtonDown(msg.message)) done_ = true;  // a click outside every menu cancels it
    return;
  }
  const auto level = std::size_t(target.level);
  // Separators and empty space in a popup neither change the selection nor close the menu.
  if (target.item < 0 || !isSelectable(levels_[level].menu, target.item)) return;
  if (move || isButtonDown(msg.message)) {
    selectItem(level, target.item, Source::Mouse);
    // A mouse-opened submenu shows no selection. If the item was already selected, selectItem
    // leaves the deeper levels open, so this level is not innermost and nothing reopens.
    if (levels_.size() == level + 1) openSelectedSubmenu(false);
  } else if (isButtonUp(msg.message) && chooses(msg.message) && !endsOpeningClick) {
    // choose itself keeps the loop running for submenu items and disabled items.
    choose(level, target.item, Source::Mouse);
  }
}

void MenuTracker::onKeyDown(const MSG& msg) {
  switch (msg.wParam) {
    case VK_ESCAPE: onEscape(); return;
    case VK_MENU:
    case VK_F10: done_ = true; return;
    case VK_LEFT: onHorizontal(-1); return;
    case VK_RIGHT: onHorizontal(+1); return;
    case VK_UP:
    case VK_DOWN:
      // With nothing open, Up and Down open the selected bar item's popup with its first
      // selectable item selected; with no bar selection, selectBarItem ignores the -1.
      if (levels_.empty()) selectBarItem(barIndex_, true, Source::Keyboard);
      else moveVertically(msg.wParam == VK_UP ? -1 : +1);
      return;
    case VK_RETURN: onReturn(); return;
    // Other keys are translated so that character keys arrive later as WM_CHAR for mnemonic
    // handling.
    default: TranslateMessage(&msg); return;
  }
}

// Esc closes the innermost level; from the bar's first level it goes back to the bar with the item
// still selected, and from there (or from a context menu) it ends the loop.
void MenuTracker::onEscape() {
  if (levels_.empty() || (!bar_ && levels_.size() == 1)) {
    done_ = true;
    return;
  }
  closeCascade();
}

void MenuTracker::onHorizontal(int step) {
  // Right on an enabled item that has a submenu opens it instead of moving along the bar.
  if (step > 0 && !levels_.empty()) {
    const Level& inner = levels_.back();
    const int index = selectedPopupItem(inner.window);
    if (subMenuAt(inner.menu, index) && isEnabled(inner.menu, index)) {
      openSelectedSubmenu(true);
      return;
    }
  }
  // Left closes only the innermost cascade; at the first level it falls through and moves along
  // the bar.
  if (step < 0 && levels_.size() > 1) {
    closeCascade();
    return;
  }
  if (!bar_) return;
  const int count = itemCount(bar_);
  if (count <= 0) return;
  // The move wraps both ways: with count 5, barIndex_ 0 and step -1, ((-1 % 5) + 5) % 5 = 4. The
  // double modulo is needed because % of a negative value is negative in C++.
  const int next = ((barIndex_ + step) % count + count) % count;
  selectBarItem(next, !levels_.empty(), Source::Keyboard);
}

void MenuTracker::onReturn() {
  if (levels_.empty()) {
    if (barIndex_ >= 0) chooseBarItem(barIndex_, Source::Keyboard);
    return;
  }
  const std::size_t level = levels_.size() - 1;
  const int index = selectedPopupItem(levels_[level].window);
  if (index >= 0) choose(level, index, Source::Keyboard);
}

// Returns false with no match, so callers can fall back to WM_MENUCHAR. Several matches only move
// the highlight without opening anything.
bool MenuTracker::barMnemonic(char32_t key) {
  const std::vector<int> matches = mnemonicMatches(bar_, key);
  if (matches.empty()) return false;
  if (matches.size() == 1) chooseBarItem(matches.front(), Source::Keyboard);
  else selectBarItem(nextMatch(matches, barIndex_), false, Source::Keyboard);
  return true;
}

bool MenuTracker::barMenuChar(char32_t key) {
  const LRESULT answer = SendMessage(owner_, WM_MENUCHAR, MAKELONG(WORD(key), 0), LPARAM(bar_));
  const LRESULT action = HIWORD(ULONG_PTR(answer));
  // Only execute and select answers count as handled; with any other answer the caller decides
  // what to do.
  if (action != MNC_EXECUTE && action != MNC_SELECT) return false;
  applyMenuChar(answer, 0);
  return true;
}

void MenuTracker::onChar(char32_t key) {
  if (levels_.empty()) {
    if (bar_ && !barMnemonic(key)) {
      applyMenuChar(SendMessage(owner_, WM_MENUCHAR, MAKELONG(WORD(key), 0), LPARAM(bar_)), 0);
    }
    return;
  }
  const std::size_t level = levels_.size() - 1;
  const HMENU menu = levels_[level].menu;
  const std::vector<int> matches = mnemonicMatches(menu, key);
  if (matches.size() == 1) {
    choose(level, matches.front(), Source::Keyboard);
  } else if (matches.size() > 1) {
    selectItem(level, nextMatch(matches, selectedPopupItem(levels_[level].window)), Source::Keyboard);
  } else {
    // The high word carries MF_POPUP and lParam names the popup's menu, so the owner can tell a
    // popup from the bar.
    applyMenuChar(SendMessage(owner_, WM_MENUCHAR, MAKELONG(WORD(key), WORD(MF_POPUP)), LPARAM(menu)), level);
  }
}

void MenuTracker::applyMenuChar(LRESULT answer, std::size_t level) {
  // The low word of the answer is an item position and the high word the action. Any action other
  // than the three cases below is ignored.
  const int index = LOWORD(ULONG_PTR(answer));
  switch (HIWORD(ULONG_PTR(answer))) {
    case MNC_CLOSE: done_ = true; return;
    case MNC_EXECUTE:
      if (levels_.empty()) chooseBarItem(index, Source::Keyboard);
      else choose(level, index, Source::Keyboard);
      return;
    case MNC_SELECT:
      if (levels_.empty()) selectBarItem(index, false, Source::Keyboard);
      else selectItem(level, index, Source::Keyboard);
      return;
  }
}

}  // namespace user::internal
