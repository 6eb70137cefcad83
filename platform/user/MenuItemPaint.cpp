// SPDX-License-Identifier: GPL-3.0-or-later
// Popup-menu items as the system draws them: the menu colour or the selection colour, check marks
// and radio bullets in the check column, caption and shortcut text, the submenu arrow, etched
// separators; owner-drawn items go to the owner as WM_DRAWITEM, and the system still adds the arrow
// of an owner-drawn item that opens a submenu (where the owner's clipping lets it).
#include "platform/user/internal/MenuPaint.h"

#include "platform/user/Menu.h"
#include "platform/user/MenuTracking.h"
#include "platform/user/Message.h"
#include "platform/user/SystemColors.h"
#include "platform/user/SystemMetrics.h"
#include "platform/user/SystemParameters.h"
#include "platform/user/Window.h"
#include "platform/user/internal/MenuData.h"
#include "platform/user/internal/MenuLayout.h"

#include "platform/gdi/Bitmaps.h"
#include "platform/gdi/Blit.h"
#include "platform/gdi/Dc.h"
#include "platform/gdi/Decorations.h"
#include "platform/gdi/Objects.h"
#include "platform/gdi/Paint.h"
#include "platform/gdi/Text.h"

namespace user::internal {
namespace {

// A brush value of system colour index + 1 stands for that system colour, which FillRect and
// FrameRect accept.
HBRUSH sysBrush(int index) { return HBRUSH(index + 1); }

bool settingOn(UINT action) {
  BOOL value = FALSE;
  // If the query fails, value stays FALSE and the setting reads as off.
  SystemParametersInfo(action, 0, &value, 0);
  return value;
}

// DrawFrameControl draws menu glyphs black on white, to be used as a mask; this paints the black
// pixels of one in `color`.
void drawGlyph(HDC dc, const RECT& box, UINT glyph, COLORREF color) {
  const int w = box.width(), h = box.height();
  // An empty box draws nothing and creates no DC.
  if (w <= 0 || h <= 0) return;
  const HDC mask = gdi::CreateCompatibleDC(dc);
  const HBITMAP bits = gdi::CreateBitmap(w, h, 1, 32, nullptr);
  const HGDIOBJ old = gdi::SelectObject(mask, bits);
  RECT local{0, 0, w, h};
  gdi::DrawFrameControl(mask, &local, gdi::DFC_MENU, glyph);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // Only pure black pixels, ignoring the top byte, are painted; the white of the mask leaves
      // the item's background as it was.
      if ((gdi::GetPixel(mask, x, y) & 0xFFFFFF) == 0) gdi::SetPixelV(dc, box.left + x, box.top + y, color);
    }
  }
  // The previous bitmap is selected back before the mask bitmap and DC are deleted.
  gdi::SelectObject(mask, old);
  gdi::DeleteObject(bits);
  gdi::DeleteDC(mask);
}

// A square of SM_CXMENUCHECK side, centred in the column and in the item: side 13, column left 0
// width 19, item top 40 height 20 gives {3, 43, 16, 56}.
RECT glyphBox(const RECT& item, int columnLeft, int columnWidth) {
  const int side = GetSystemMetrics(SM_CXMENUCHECK);
  const int left = columnLeft + (columnWidth - side) / 2;
  const int top = item.top + (item.height() - side) / 2;
  return RECT{left, top, left + side, top + side};
}

void drawText(HDC dc, const std::string& text, RECT rect, UINT format, COLORREF color, bool embossed) {
  if (embossed) {
    // Embossed text is drawn twice: a highlight-coloured copy one pixel down and right, then the
    // text in its own colour over it.
    RECT shifted{rect.left + 1, rect.top + 1, rect.right + 1, rect.bottom + 1};
    gdi::SetTextColor(dc, GetSysColor(COLOR_3DHILIGHT));
    gdi::DrawText(dc, text.c_str(), int(text.size()), &shifted, format);
  }
  gdi::SetTextColor(dc, color);
  gdi::DrawText(dc, text.c_str(), int(text.size()), &rect, format);
}

void drawSeparator(HDC dc, const RECT& rect) {
  gdi::FillRect(dc, &rect, sysBrush(COLOR_MENU));
  // The 2-pixel etched line sits around the middle: top 0 and height 8 give middle 3, so the line
  // covers rows 3 to 5.
  const int middle = rect.top + rect.height() / 2 - 1;
  RECT line{rect.left + 1, middle, rect.right - 1, middle + 2};
  gdi::DrawEdge(dc, &line, gdi::EDGE_ETCHED, gdi::BF_TOP);
}

struct ItemColors {
  COLORREF text;
  bool embossed;
};

ItemColors fillBackground(HDC dc, const RECT& rect, bool selected, bool disabled, bool flat) {
  if (!selected) {
    gdi::FillRect(dc, &rect, sysBrush(COLOR_MENU));
    // Disabled items show gray text, embossed only in the classic, non-flat style.
    return {GetSysColor(disabled ? COLOR_GRAYTEXT : COLOR_MENUTEXT), disabled && !flat};
  }
  // Flat menus fill the selection with the menu-highlight colour and frame it in the highlight
  // colour; classic menus just fill with the highlight colour. Selected disabled text is gray,
  // never embossed.
  gdi::FillRect(dc, &rect, sysBrush(flat ? COLOR_MENUHILIGHT : COLOR_HIGHLIGHT));
  if (flat) gdi::FrameRect(dc, &rect, sysBrush(COLOR_HIGHLIGHT));
  return {GetSysColor(disabled ? COLOR_GRAYTEXT : COLOR_HIGHLIGHTTEXT), false};
}

void drawSystemItem(HDC dc, const MenuItem& item, const RECT& rect, bool selected, int shortcutColumn) {
  // A separator gets only its etched line: no check, arrow or text.
  if (item.type & MF_SEPARATOR) {
    drawSeparator(dc, rect);
    return;
  }
  const bool flat = settingOn(SPI_GETFLATMENU);
  // Either the grayed or the disabled state bit counts as disabled.
  const bool disabled = item.state & (MF_GRAYED | MF_DISABLED);
  const ItemColors colors = fillBackground(dc, rect, selected, disabled, flat);
  if (item.state & MF_CHECKED) {
    // Radio-check items show a bullet instead of a check mark.
    const UINT glyph = (item.type & MFT_RADIOCHECK) ? gdi::DFCS_MENUBULLET : gdi::DFCS_MENUCHECK;
    drawGlyph(dc, glyphBox(rect, rect.left, popupCheckColumn()), glyph, colors.text);
  }
  if (item.subMenu) {
    drawGlyph(dc, glyphBox(rect, rect.right - popupArrowColumn(), popupArrowColumn()), gdi::DFCS_MENUARROW,
              colors.text);
  }
  // Bitmap items get background, check and arrow here, but no text.
  if (item.type & MF_BITMAP) return;
  // Mnemonic underlines are hidden unless keyboard cues are on or a menu loop is running.
  const UINT format = gdi::DT_LEFT | gdi::DT_VCENTER | gdi::DT_SINGLELINE |
                      (settingOn(SPI_GETKEYBOARDCUES) || IsMenuLoopActive() ? 0 : gdi::DT_HIDEPREFIX);
  // The caption runs between the check column and the arrow column.
  const RECT caption{rect.left + popupCheckColumn(), rect.top, rect.right - popupArrowColumn(), rect.bottom};
  drawText(dc, captionPart(item.text), caption, format, colors.text, colors.embossed);
  const std::string shortcut = shortcutPart(item.text);
  if (!shortcut.empty()) {
    // shortcutColumn is shared by the whole popup, so all shortcuts start at the same x.
    // DT_NOPREFIX shows any '&' in them literally.
    const RECT column{rect.left + shortcutColumn, rect.top, rect.right - popupArrowColumn(), rect.bottom};
    drawText(dc, shortcut, column, format | gdi::DT_NOPREFIX, colors.text, colors.embossed);
  }
}

void drawOwnerItem(HDC dc, HMENU menu, const MenuItem& item, const RECT& rect, HWND owner, bool selected, UINT action) {
  DRAWITEMSTRUCT dis;
  dis.CtlType = ODT_MENU;
  dis.itemID = item.id;
  dis.itemAction = action;
  if (selected) dis.itemState |= ODS_SELECTED;
  if (item.state & MF_GRAYED) dis.itemState |= ODS_GRAYED;
  if (item.state & MF_DISABLED) dis.itemState |= ODS_DISABLED;
  if (item.state & MF_CHECKED) dis.itemState |= ODS_CHECKED;
  // For menus, hwndItem carries the menu handle rather than a window.
  dis.hwndItem = HWND(menu);
  dis.hDC = dc;
  dis.rcItem = rect;
  dis.itemData = item.data;
  SendMessage(owner, WM_DRAWITEM, 0, LPARAM(&dis));
  // The arrow goes on top of whatever the owner drew, in the highlight-text colour when selected.
  if (item.subMenu) {
    const COLORREF color = GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT);
    drawGlyph(dc, glyphBox(rect, rect.right - popupArrowColumn(), popupArrowColumn()), gdi::DFCS_MENUARROW, color);
  }
}

}  // namespace

void paintPopupItem(HDC dc, HMENU menu, int index, const RECT& rect, HWND owner, bool selected, int shortcutColumn,
                    UINT action) {
  const MenuData* data = findMenu(menu);
  // An unknown menu or an out-of-range index draws nothing.
  if (!data || index < 0 || std::size_t(index) >= data->items.size()) return;
  // A copy, so the owner may change the menu during WM_DRAWITEM without invalidating the item used
  // here.
  const MenuItem item = data->items[std::size_t(index)];
  // Owner-drawn items find the menu font in their DC too, as on the bar.
  MenuFontScope font(dc);
  if (item.type & MF_OWNERDRAW) {
    drawOwnerItem(dc, menu, item, rect, owner, selected, action);
    return;
  }
  // Transparent background mode lets text sit over the fill drawn just before it.
  gdi::SetBkMode(dc, gdi::TRANSPARENT);
  drawSystemItem(dc, item, rect, selected, shortcutColumn);
}

}  // namespace user::internal
