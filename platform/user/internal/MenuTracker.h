// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The menu loop: one tracker at a time runs a modal message loop for a window's menu bar or for a
// context menu, opens and closes popup-menu windows level by level, and tells the owner window every
// step with the platform's messages, in the platform's order.
#include "platform/user/WindowTypes.h"

#include <optional>
#include <vector>

namespace user::internal {

class MenuTracker {
 public:
  enum class Source { Mouse, Keyboard };

  // bar: the owner's menu bar, or 0 for a context menu (TrackPopupMenu with these TPM_* flags).
  MenuTracker(HWND owner, HMENU bar, UINT popupFlags);
  MenuTracker(const MenuTracker&) = delete;
  MenuTracker& operator=(const MenuTracker&) = delete;

  // Runs the loop; `start` makes the first move (select a bar item, open the context menu). Answers
  // the chosen command.
  template <class Start>
  std::optional<UINT> run(Start start) {
    enter();
    start(*this);
    loop();
    return leave();
  }

  // Moves of the loop, also used to start it.
  void selectBarItem(int index, bool open, Source source);
  void openContextMenu(HMENU menu, POINT at);
  // The loop starts from a mouse press at `at` (screen): its release there ends that click.
  void startedByPress(POINT at) { openingPress_ = at; }
  bool barMnemonic(char32_t key);
  // For a key that no bar item's text names (owner-drawn items have none): asks the owner with
  // WM_MENUCHAR and follows its answer. False when the owner names no item.
  bool barMenuChar(char32_t key);
  void cancel() { done_ = true; }

  HWND popupWindowFor(HMENU menu) const;
  std::vector<HWND> popupWindows() const;
  HWND owner() const { return owner_; }
  HMENU bar() const { return bar_; }

  static MenuTracker* active();

 private:
  struct Level {
    HMENU menu = 0;
    HWND window = 0;
  };
  struct Target {
    int level = -1;  // popup level, or -1
    int item = -1;   // item in that popup, or in the bar when level is -1
    bool onBar = false;
  };

  void enter();
  void loop();
  std::optional<UINT> leave();

  // Popups.
  void openPopup(HMENU menu, int itemIndex, const RECT& anchor, bool fromBar, bool selectFirst);
  void openSelectedSubmenu(bool selectFirst);
  void closeFrom(std::size_t level);
  // Closes the innermost popup by key; the item that opened it is named selected again.
  void closeCascade();
  void selectItem(std::size_t level, int index, Source source);
  void choose(std::size_t level, int index, Source source);
  void chooseBarItem(int index, Source source);
  void moveVertically(int step);
  void sendMenuSelect(HMENU menu, int index, Source source);
  POINT placeDropDown(const RECT& anchor, SIZE size) const;
  POINT placeCascade(const RECT& anchor, const RECT& parent, SIZE size) const;
  POINT placeContext(POINT at, SIZE size) const;

  // Input.
  void onMouse(const MSG& msg);
  void onKeyDown(const MSG& msg);
  void onChar(char32_t key);
  void onEscape();
  void onHorizontal(int step);
  void onReturn();
  void applyMenuChar(LRESULT answer, std::size_t level);
  Target targetAt(POINT screen) const;
  bool chooses(UINT message) const;

  HWND owner_;
  HMENU bar_;
  UINT flags_;
  int barIndex_ = -1;
  std::vector<Level> levels_;
  bool done_ = false;
  std::optional<UINT> command_;
  // Where the press that opened the menu was, until the mouse moves or a button is released: a
  // menu that has to be placed over the bar item may open under the pointer, and the release of
  // that same click must not choose the item there.
  std::optional<POINT> openingPress_;
  MenuTracker* previous_ = nullptr;
};

// Entry points for the default window procedure.
void trackMenuBarWithMouse(HWND hwnd, int index);
// Alt or F10 (key 0): the bar with its first item selected; Alt+key: the item with that mnemonic.
void trackMenuBarWithKey(HWND hwnd, char32_t key);
HWND popupWindowFor(HMENU menu);

// MF_HILITE of an item, kept without marking the menu changed (it is the loop's, not the owner's).
void setItemHilite(HMENU menu, int index, bool on);
bool isSelectable(HMENU menu, int index);
bool isEnabled(HMENU menu, int index);
HMENU subMenuAt(HMENU menu, int index);
int itemCount(HMENU menu);

}  // namespace user::internal
