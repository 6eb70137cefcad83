// SPDX-License-Identifier: GPL-3.0-or-later
// Sizes and places of menu items in the menu bar and in popup menus.
#include "platform/user/internal/MenuLayout.h"

#include "platform/user/Menu.h"
#include "platform/user/MenuTracking.h"
#include "platform/user/Message.h"
#include "platform/user/SystemMetrics.h"
#include "platform/user/SystemParameters.h"
#include "platform/user/internal/MenuData.h"
#include "platform/user/internal/WindowInternals.h"

#include "platform/gdi/Bitmaps.h"
#include "platform/gdi/Dc.h"
#include "platform/gdi/Objects.h"
#include "platform/gdi/Text.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

namespace user::internal {
namespace {

// Room around a bar item's text, in average character widths on each side.
constexpr int kBarTextPadding = 1;
// Space between a popup caption and its shortcut text.
constexpr int kShortcutGap = 12;

// What the remembered sizes of a menu were measured with.
struct MeasureKey {
  unsigned revision = 0;
  MenuPlace place = MenuPlace::Bar;
  HWND owner = 0;
  LONG fontHeight = 0;
  std::string fontFace;
  int cyMenu = 0;
  bool operator==(const MeasureKey&) const = default;
};

struct Measured {
  MeasureKey key;
  std::vector<ItemSize> sizes;
};

std::unordered_map<HMENU, Measured>& measureCache() {
  static std::unordered_map<HMENU, Measured> cache;
  return cache;
}

LOGFONTA menuLogFont() {
  NONCLIENTMETRICS ncm;
  SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof ncm, &ncm, 0);
  return ncm.lfMenuFont;
}

MeasureKey keyFor(const MenuData& menu, HWND owner, MenuPlace place) {
  const LOGFONTA font = menuLogFont();
  return MeasureKey{menu.revision,
                    place,
                    owner,
                    font.lfHeight,
                    std::string(font.lfFaceName, strnlen(font.lfFaceName, LF_FACESIZE)),
                    GetSystemMetrics(SM_CYMENU)};
}

int textWidth(HDC dc, const std::string& text) {
  if (text.empty()) return 0;
  RECT r{0, 0, 0, 0};
  gdi::DrawText(dc, text.c_str(), int(text.size()), &r, gdi::DT_CALCRECT | gdi::DT_SINGLELINE);
  return r.width();
}

SIZE bitmapSize(HBITMAP bitmap) {
  gdi::BITMAP info{};
  if (!bitmap || !gdi::GetObject(bitmap, sizeof info, &info)) return SIZE{};
  return SIZE{info.bmWidth, info.bmHeight};
}

// The platform gives an owner-drawn item twice the menu font's average character width more than
// its owner asks for, so that what an owner paints a little beyond its text (a shadow) stays clear
// of the next item's text.
ItemSize measureOwnerDrawn(const MenuItem& item, HWND owner, const MenuFontScope& font) {
  MEASUREITEMSTRUCT mis;
  mis.CtlType = ODT_MENU;
  mis.itemID = item.id;
  mis.itemHeight = UINT(GetSystemMetrics(SM_CYMENU));
  mis.itemData = item.data;
  SendMessage(owner, WM_MEASUREITEM, 0, LPARAM(&mis));
  return ItemSize{SIZE{LONG(mis.itemWidth) + 2 * font.averageCharWidth(), LONG(mis.itemHeight)}, 0, 0};
}

ItemSize measureTextItem(const MenuItem& item, const MenuFontScope& font, MenuPlace place) {
  const int cyMenu = GetSystemMetrics(SM_CYMENU);
  if (item.type & MF_SEPARATOR) {
    return ItemSize{place == MenuPlace::Bar ? SIZE{font.averageCharWidth(), cyMenu} : SIZE{0, cyMenu / 2}, 0, 0};
  }
  if (item.type & MF_BITMAP) {
    const SIZE b = bitmapSize(item.bitmap);
    const int pad = place == MenuPlace::Bar ? 2 * font.averageCharWidth() : popupCheckColumn() + popupArrowColumn();
    return ItemSize{SIZE{b.cx + pad, std::max<LONG>(b.cy, cyMenu)}, int(b.cx), 0};
  }
  const int caption = textWidth(font.dc(), captionPart(item.text));
  const int shortcut = textWidth(font.dc(), shortcutPart(item.text));
  if (place == MenuPlace::Bar) {
    const int pad = 2 * kBarTextPadding * font.averageCharWidth();
    return ItemSize{SIZE{caption + (shortcut ? kShortcutGap + shortcut : 0) + pad, cyMenu}, caption, shortcut};
  }
  const int width = popupCheckColumn() + caption + (shortcut ? kShortcutGap + shortcut : 0) + popupArrowColumn();
  return ItemSize{SIZE{width, cyMenu}, caption, shortcut};
}

// Bar items that do not fit the rest of the row, or ask for a break, start a new row; items from the
// first right-justified one on are pushed to the row's right end.
void placeBarRow(std::vector<RECT>& items, std::size_t first, std::size_t end, int right,
                 const std::vector<MenuItem>& data) {
  if (first >= end) return;
  std::size_t justified = end;
  for (std::size_t i = first; i < end; ++i) {
    if (data[i].type & MF_RIGHTJUSTIFY) {
      justified = i;
      break;
    }
  }
  if (justified == end) return;
  const int shift = right - items[end - 1].right;
  if (shift <= 0) return;
  for (std::size_t i = justified; i < end; ++i) {
    items[i].left += shift;
    items[i].right += shift;
  }
}

RECT bandFrame(const Window& w, int windowWidth) {
  const RECT in = nonClientInsets(w.style, w.exStyle & ~(WS_EX_CLIENTEDGE | WS_EX_STATICEDGE), false);
  return RECT{in.left, in.top, std::max<LONG>(in.left, windowWidth - in.right), in.top};
}

}  // namespace

MenuFontScope::MenuFontScope(HDC dc) : dc_(dc) {
  if (!dc_) {
    dc_ = gdi::CreateCompatibleDC(0);
    ownsDc_ = true;
  }
  const LOGFONTA lf = menuLogFont();
  font_ = gdi::CreateFontIndirect(&lf);
  previous_ = gdi::SelectObject(dc_, font_);
}

MenuFontScope::~MenuFontScope() {
  gdi::SelectObject(dc_, previous_);
  gdi::DeleteObject(font_);
  if (ownsDc_) gdi::DeleteDC(dc_);
}

int MenuFontScope::averageCharWidth() const {
  gdi::TEXTMETRIC tm;
  return gdi::GetTextMetrics(dc_, &tm) && tm.tmAveCharWidth > 0 ? int(tm.tmAveCharWidth) : 6;
}

int popupCheckColumn() { return GetSystemMetrics(SM_CXMENUCHECK) + 6; }
int popupArrowColumn() { return GetSystemMetrics(SM_CXMENUCHECK) + 6; }

std::vector<ItemSize> measureMenu(HMENU hmenu, HWND owner, MenuPlace place) {
  const MenuData* menu = findMenu(hmenu);
  if (!menu) return {};
  const MeasureKey key = keyFor(*menu, owner, place);
  auto& cache = measureCache();
  if (auto it = cache.find(hmenu); it != cache.end() && it->second.key == key) return it->second.sizes;
  // Owner-drawn items are measured by their owner, which may change the menu meanwhile: work on a copy.
  const std::vector<MenuItem> items = menu->items;
  std::vector<ItemSize> sizes;
  sizes.reserve(items.size());
  MenuFontScope font;
  for (const MenuItem& item : items) {
    sizes.push_back((item.type & MF_OWNERDRAW) ? measureOwnerDrawn(item, owner, font)
                                               : measureTextItem(item, font, place));
  }
  // Remember the sizes under the revision they were measured for (or the one the owner left behind,
  // when measuring changed nothing but the item data's meaning).
  if (const MenuData* after = findMenu(hmenu)) {
    cache[hmenu] = Measured{after->revision == menu->revision ? key : keyFor(*after, owner, place), sizes};
  }
  return sizes;
}

void forgetMeasurements() { measureCache().clear(); }

BarLayout layoutMenuBar(HWND hwnd, int windowWidth) {
  const Window* w = findWindow(hwnd);
  if (!w || !hasMenuBar(*w)) return {};
  const HMENU menu = w->menu;
  const RECT frame = bandFrame(*w, windowWidth ? windowWidth : w->window.width());
  const std::vector<ItemSize> sizes = measureMenu(menu, hwnd, MenuPlace::Bar);
  const MenuData* data = findMenu(menu);
  BarLayout layout;
  layout.band = frame;
  if (!data || sizes.size() != data->items.size()) {
    layout.band.bottom = frame.top + GetSystemMetrics(SM_CYMENU);
    return layout;
  }
  int rowHeight = GetSystemMetrics(SM_CYMENU);
  for (const ItemSize& s : sizes) rowHeight = std::max<int>(rowHeight, s.size.cy);
  layout.items.resize(sizes.size());
  int x = frame.left, y = frame.top;
  std::size_t rowStart = 0;
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    const int width = sizes[i].size.cx;
    const bool breakAsked = data->items[i].type & (MF_MENUBREAK | MF_MENUBARBREAK);
    if (i > rowStart && (breakAsked || x + width > frame.right)) {
      placeBarRow(layout.items, rowStart, i, frame.right, data->items);
      rowStart = i;
      x = frame.left;
      y += rowHeight;
    }
    layout.items[i] = RECT{x, y, x + width, y + rowHeight};
    x += width;
  }
  placeBarRow(layout.items, rowStart, sizes.size(), frame.right, data->items);
  layout.band.bottom = y + rowHeight;
  return layout;
}

int menuBarHeight(HWND hwnd, int windowWidth) {
  const BarLayout layout = layoutMenuBar(hwnd, windowWidth);
  return layout.band.height();
}

PopupLayout layoutPopup(HMENU menu, HWND owner) {
  const std::vector<ItemSize> sizes = measureMenu(menu, owner, MenuPlace::Popup);
  PopupLayout layout;
  int captionWidth = 0, shortcutWidth = 0, width = 0;
  for (const ItemSize& s : sizes) {
    captionWidth = std::max(captionWidth, s.captionWidth);
    shortcutWidth = std::max(shortcutWidth, s.shortcutWidth);
    width = std::max<int>(width, s.size.cx);
  }
  // Shortcut texts line up in one column after the widest caption.
  layout.shortcutColumn = popupCheckColumn() + captionWidth + kShortcutGap;
  if (shortcutWidth) width = std::max(width, layout.shortcutColumn + shortcutWidth + popupArrowColumn());
  int y = 0;
  for (const ItemSize& s : sizes) {
    layout.items.push_back(RECT{0, y, width, y + s.size.cy});
    y += s.size.cy;
  }
  layout.content = SIZE{width, y};
  return layout;
}

std::string captionPart(const std::string& text) { return text.substr(0, text.find('\t')); }

std::string shortcutPart(const std::string& text) {
  const auto tab = text.find('\t');
  return tab == std::string::npos ? std::string() : text.substr(tab + 1);
}

char32_t mnemonicOf(const std::string& text) {
  const std::string caption = captionPart(text);
  for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != '&') continue;
    if (caption[i + 1] == '&') {
      ++i;
      continue;
    }
    const auto c = static_cast<unsigned char>(caption[i + 1]);
    if (c < 0x80) return char32_t(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    // A UTF-8 sequence: decode the one character.
    const int length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
    if (i + 1 + std::size_t(length) > caption.size()) return 0;
    char32_t value = c & (0xFF >> (length + 1));
    for (int k = 1; k < length; ++k)
      value = (value << 6) | (static_cast<unsigned char>(caption[i + 1 + std::size_t(k)]) & 0x3F);
    return value;
  }
  return 0;
}

}  // namespace user::internal
