// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where menu items go: the sizes of a menu's items (text measured in the menu font, owner-drawn
// items asked of their owner with WM_MEASUREITEM and remembered until the menu changes), the menu
// bar's rows inside a window's band, and a popup menu's column of items.
#include "platform/user/UserTypes.h"

#include <string>
#include <vector>

namespace user::internal {

struct ItemSize {
  SIZE size;          // the item's whole size
  int captionWidth = 0;   // text items: the caption before the tab
  int shortcutWidth = 0;  // text items: the text after the tab
};

enum class MenuPlace { Bar, Popup };

// The items' sizes in order (empty for a handle that is not a menu).
std::vector<ItemSize> measureMenu(HMENU menu, HWND owner, MenuPlace place);
// Forgets remembered sizes (after the menu font or the metrics changed).
void forgetMeasurements();

struct BarLayout {
  RECT band;                // window coordinates
  std::vector<RECT> items;  // window coordinates, one per item
};
// The band of a window's menu bar laid out for a window rectangle of `windowWidth` pixels (the
// window's own width when 0). An empty band when the window has no menu bar.
BarLayout layoutMenuBar(HWND hwnd, int windowWidth = 0);
// The band's height for a window rectangle of this width (0 without a menu bar).
int menuBarHeight(HWND hwnd, int windowWidth);

struct PopupLayout {
  SIZE content;              // the client area the items need
  std::vector<RECT> items;   // client coordinates
  int shortcutColumn = 0;    // x where shortcut texts start
};
PopupLayout layoutPopup(HMENU menu, HWND owner);

// Text helpers shared by layout and painting.
std::string captionPart(const std::string& text);   // before the first tab
std::string shortcutPart(const std::string& text);  // after it ("" when none)
// The mnemonic character of a caption (lower-cased for ASCII letters), 0 when it has none.
char32_t mnemonicOf(const std::string& text);

// The menu font (from the non-client metrics) selected into a DC for as long as it lives; without a
// DC, into a memory DC of its own, for measuring.
class MenuFontScope {
 public:
  explicit MenuFontScope(HDC dc = 0);
  ~MenuFontScope();
  MenuFontScope(const MenuFontScope&) = delete;
  MenuFontScope& operator=(const MenuFontScope&) = delete;
  HDC dc() const { return dc_; }
  HFONT font() const { return font_; }
  int averageCharWidth() const;

 private:
  HDC dc_ = 0;
  bool ownsDc_ = false;
  HFONT font_ = 0;
  HGDIOBJ previous_ = 0;
};

// Widths around popup texts.
int popupCheckColumn();
int popupArrowColumn();

}  // namespace user::internal
