// SPDX-License-Identifier: GPL-3.0-or-later
// The menu bar as the system draws it: the band in the menu colour, each item's caption with its
// mnemonic, the hot and pressed looks (raised and sunken edges, or the highlight colour with flat
// menus), grey text for disabled items, and WM_DRAWITEM to the window for owner-drawn items.
#include "platform/user/internal/MenuPaint.h"

#include "platform/user/Menu.h"
#include "platform/user/MenuTracking.h"
#include "platform/user/Message.h"
#include "platform/user/Painting.h"
#include "platform/user/SystemColors.h"
#include "platform/user/SystemParameters.h"
#include "platform/user/Window.h"
#include "platform/user/internal/MenuData.h"
#include "platform/user/internal/MenuLayout.h"
#include "platform/user/internal/WindowInternals.h"

#include "platform/gdi/Dc.h"
#include "platform/gdi/Decorations.h"
#include "platform/gdi/Objects.h"
#include "platform/gdi/Paint.h"
#include "platform/gdi/Text.h"

#include <unordered_map>
#include <vector>

namespace user::internal {
namespace {

struct BarState {
  int index = -1;
  BarItemLook look = BarItemLook::Normal;
};

std::unordered_map<HWND, BarState>& barStates() {
  static std::unordered_map<HWND, BarState> states;
  return states;
}

BarItemLook lookOf(HWND hwnd, int index) {
  auto& states = barStates();
  auto it = states.find(hwnd);
  return it != states.end() && it->second.index == index ? it->second.look : BarItemLook::Normal;
}

bool settingOn(UINT action) {
  BOOL value = FALSE;
  SystemParametersInfo(action, 0, &value, 0);
  return value;
}

HBRUSH sysBrush(int index) { return HBRUSH(index + 1); }

UINT prefixFlags(bool keyboardCues) { return keyboardCues ? 0 : gdi::DT_HIDEPREFIX; }

void drawCaption(HDC dc, const std::string& text, RECT rect, COLORREF color, UINT format) {
  gdi::SetTextColor(dc, color);
  gdi::DrawText(dc, text.c_str(), int(text.size()), &rect, format);
}

// Disabled text of the classic look: a white copy one pixel down and right under the grey one.
void drawDisabledCaption(HDC dc, const std::string& text, const RECT& rect, UINT format, bool flat) {
  if (!flat) {
    const RECT shifted{rect.left + 1, rect.top + 1, rect.right + 1, rect.bottom + 1};
    drawCaption(dc, text, shifted, GetSysColor(COLOR_3DHILIGHT), format);
  }
  drawCaption(dc, text, rect, GetSysColor(COLOR_GRAYTEXT), format);
}

void drawSystemBarItem(HDC dc, const MenuItem& item, RECT rect, BarItemLook look, bool flat, bool cues) {
  const bool disabled = item.state & (MF_GRAYED | MF_DISABLED);
  const UINT format = gdi::DT_CENTER | gdi::DT_VCENTER | gdi::DT_SINGLELINE | prefixFlags(cues);
  COLORREF text = GetSysColor(COLOR_MENUTEXT);
  if (look != BarItemLook::Normal && !disabled) {
    if (flat) {
      gdi::FillRect(dc, &rect, sysBrush(COLOR_MENUHILIGHT));
      gdi::FrameRect(dc, &rect, sysBrush(COLOR_HIGHLIGHT));
      text = GetSysColor(COLOR_HIGHLIGHTTEXT);
    } else {
      RECT edge = rect;
      gdi::DrawEdge(dc, &edge, look == BarItemLook::Pressed ? gdi::BDR_SUNKENOUTER : gdi::BDR_RAISEDINNER,
                    gdi::BF_RECT);
      // A pressed item's caption sinks with it.
      if (look == BarItemLook::Pressed) rect = RECT{rect.left + 1, rect.top + 1, rect.right + 1, rect.bottom + 1};
    }
  }
  if (item.type & (MF_SEPARATOR | MF_BITMAP)) return;
  const std::string caption = captionPart(item.text);
  if (disabled)
    drawDisabledCaption(dc, caption, rect, format, flat);
  else
    drawCaption(dc, caption, rect, text, format);
}

void drawOwnerBarItem(HWND hwnd, HDC dc, HMENU menu, const MenuItem& item, const RECT& rect, BarItemLook look,
                      bool cues) {
  DRAWITEMSTRUCT dis;
  dis.CtlType = ODT_MENU;
  dis.itemID = item.id;
  dis.itemAction = ODA_DRAWENTIRE;
  if (look == BarItemLook::Pressed) dis.itemState |= ODS_SELECTED;
  if (look == BarItemLook::Hot) dis.itemState |= ODS_HOTLIGHT;
  if (item.state & MF_GRAYED) dis.itemState |= ODS_GRAYED;
  if (item.state & MF_DISABLED) dis.itemState |= ODS_DISABLED;
  if (item.state & MF_CHECKED) dis.itemState |= ODS_CHECKED;
  if (!cues) dis.itemState |= ODS_NOACCEL;
  dis.hwndItem = HWND(menu);
  dis.hDC = dc;
  dis.rcItem = rect;
  dis.itemData = item.data;
  SendMessage(hwnd, WM_DRAWITEM, 0, LPARAM(&dis));
}

bool keyboardCuesShown(HWND hwnd) {
  if (settingOn(SPI_GETKEYBOARDCUES)) return true;
  // The menu loop shows mnemonics once the keyboard took the bar.
  auto& states = barStates();
  auto it = states.find(hwnd);
  return it != states.end() && it->second.index >= 0 && IsMenuLoopActive();
}

}  // namespace

void paintMenuBar(HWND hwnd, HDC dc) {
  const BarLayout layout = layoutMenuBar(hwnd);
  const Window* w = findWindow(hwnd);
  if (!w || layout.band.height() <= 0) return;
  const HMENU menu = w->menu;
  const bool flat = settingOn(SPI_GETFLATMENU);
  const bool cues = keyboardCuesShown(hwnd);
  gdi::FillRect(dc, &layout.band, sysBrush(flat ? COLOR_MENUBAR : COLOR_MENU));
  MenuFontScope font(dc);
  gdi::SetBkMode(dc, gdi::TRANSPARENT);
  // The hot or open item goes last: what its owner draws beyond it (a shadow) is not covered by
  // its neighbour, as when the platform draws that item alone.
  std::vector<std::size_t> order;
  for (std::size_t i = 0; i < layout.items.size(); ++i)
    if (int(i) != hotBarItem(hwnd)) order.push_back(i);
  if (hotBarItem(hwnd) >= 0 && std::size_t(hotBarItem(hwnd)) < layout.items.size())
    order.push_back(std::size_t(hotBarItem(hwnd)));
  for (const std::size_t i : order) {
    const MenuData* data = findMenu(menu);
    if (!data || i >= data->items.size()) break;
    const MenuItem item = data->items[i];
    const BarItemLook look = lookOf(hwnd, int(i));
    if (item.type & MF_OWNERDRAW) {
      // The owner may leave the DC as it likes; the clipping it leaves (its item excluded) is its
      // own item's business and does not hold for the next one.
      const HRGN clip = gdi::CreateRectRgn(0, 0, 0, 0);
      const bool clipped = gdi::GetClipRgn(dc, clip) == 1;
      drawOwnerBarItem(hwnd, dc, menu, item, layout.items[i], look, cues);
      gdi::SelectClipRgn(dc, clipped ? clip : 0);
      gdi::DeleteObject(clip);
      gdi::SelectObject(dc, font.font());
      gdi::SetBkMode(dc, gdi::TRANSPARENT);
    } else {
      drawSystemBarItem(dc, item, layout.items[i], look, flat, cues);
    }
  }
}

void redrawMenuBar(HWND hwnd) {
  const Window* w = findWindow(hwnd);
  if (!w || !hasMenuBar(*w) || !IsWindowVisible(hwnd)) return;
  const HDC dc = GetWindowDC(hwnd);
  if (!dc) return;
  paintMenuBar(hwnd, dc);
  ReleaseDC(hwnd, dc);
}

void setBarItemLook(HWND hwnd, int index, BarItemLook look) {
  BarState& s = barStates()[hwnd];
  const BarState wanted{look == BarItemLook::Normal ? -1 : index, look};
  if (s.index == wanted.index && s.look == wanted.look) return;
  s = wanted;
  redrawMenuBar(hwnd);
}

void forgetMenuBarState(HWND hwnd) { barStates().erase(hwnd); }

int hotBarItem(HWND hwnd) {
  auto& states = barStates();
  auto it = states.find(hwnd);
  return it != states.end() ? it->second.index : -1;
}

}  // namespace user::internal
