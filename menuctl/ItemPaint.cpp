// SPDX-License-Identifier: GPL-3.0-or-later
// Painting an owner-drawn item (WM_DRAWITEM): the surface it is painted on, its font, and the items
// of the menu bar. Popup items are painted in ItemPaintPopup.cpp.
#include "menuctl/ItemPaint.h"

#include "platform/gdi/Dc.h"
#include "platform/user/Menu.h"

#include <cmath>

namespace orvane {
namespace {

constexpr UINT kCentredSingleLine = gdi::DT_CENTER | gdi::DT_VCENTER | gdi::DT_SINGLELINE;  // 0x25

}  // namespace

bool Velomenu::DrawItem(user::DRAWITEMSTRUCT* lpDrawItem) {
  if (!lpDrawItem) return false;
  const user::DRAWITEMSTRUCT dis = *lpDrawItem;
  if (dis.CtlType != user::ODT_MENU) return false;
  UINT itemId = dis.itemID;
  if (!pvIsNt()) itemId &= 0xFFFF;
  const ItemRecord record = ItemAt(dis.itemData);
  if (record.id != itemId || record.menu != HMENU(dis.hwndItem)) return false;
  const UINT state = user::GetMenuState(record.menu, record.id, user::MF_BYCOMMAND);
  const RECT& rc = dis.rcItem;

  // Painted off the screen over a copy of what is there, then copied in one piece.
  cMemDC surface;
  if (!surface.Init(rc.right - rc.left + 3, rc.bottom - rc.top + 1, dis.hDC)) return false;
  surface.LoadBlt(dis.hDC, rc.left, rc.top);
  gdi::SetViewportOrgEx(surface.hDC(), -rc.left, -rc.top, nullptr);
  surface.setBackStyle(gdi::TRANSPARENT);
  pvSetItemFont(surface);

  const Status status = record.topLevel ? pvPaintBarItem(surface, record, rc, state, dis.itemState)
                                        : pvPaintPopupItem(surface, record, rc, state, dis.itemState);
  if (status != kOk) return false;
  if (surface.IsMemoryDC()) {
    gdi::SetViewportOrgEx(surface.hDC(), 0, 0, nullptr);
    if (surface.BitBlt(dis.hDC, rc.left, rc.top, surface.Width(), surface.Height()) != kOk) return false;
  }
  // Whatever the system would add (a check mark, an arrow) stays off the item.
  gdi::ExcludeClipRect(dis.hDC, rc.left, rc.top, rc.right, rc.bottom);
  return true;
}

void Velomenu::pvSetItemFont(cMemDC& surface) const {
  // The system's menu font is what the item's context holds already.
  if (m_bUseSystemFont || !m_oFont) return;
  const std::shared_ptr<StdFont> taken = surface.Font();
  auto font = StdFont::create();
  if (taken) *font = *taken;
  font->setName(m_oFont->Name());
  font->setSize(m_oFont->Size());
  const bool bold = m_oFont->Bold() || (taken && taken->Bold());
  const bool italic = m_oFont->Italic() || (taken && taken->Italic());
  const bool underline = m_oFont->Underline() || (taken && taken->Underline());
  const bool strikethrough = m_oFont->Strikethrough() || (taken && taken->Strikethrough());
  font->setBold(bold);
  font->setItalic(italic);
  font->setUnderline(underline);
  font->setStrikethrough(strikethrough);
  surface.setFont(font);
}

Status Velomenu::pvPaintBarItem(cMemDC& dc, const ItemRecord& record, const RECT& rc, UINT state, UINT drawState) {
  const LONG L = rc.left, T = rc.top, R = rc.right, B = rc.bottom;
  const bool pressed = drawState & user::ODS_SELECTED;
  PaintSteps ok;
  if (!ok(dc.FillRect(L, T, R + 3, B, m_clrMenuBar))) return ok.status();
  OleColor text = m_clrText;
  if (state & user::MF_GRAYED) {
    text = m_clrGrayText;
  } else if (pressed) {
    if (!ok(dc.Rectangle(L, T, R, B, m_clrColumn, 0, m_clrEdge))) return ok.status();
  } else if (drawState & user::ODS_HOTLIGHT) {
    if (!ok(dc.Rectangle(L, T, R, B, m_clrSelFill, 0, m_clrSelBorder))) return ok.status();
    text = m_clrSelText;
  }
  LONG left = L, top = T, right = R, bottom = B;
  if (!ok(dc.setForeColor(text)) || !ok(dc.DrawText(record.text, left, top, right, bottom, kCentredSingleLine)))
    return ok.status();
  if (!pressed) return kOk;
  // The open item's box casts a shadow to its right, from 3 pixels below its top.
  if (m_bPlainColors) return dc.FillRect(R, T + 3, R + 2, B, SystemColor(gdi::COLOR_BTNSHADOW));
  for (LONG i = 0; i < 3; ++i) {
    const LONG weight = LONG(std::nearbyint(64.0 - 64.0 / 3.0 * double(i)));
    for (LONG y = T + 3; y < B; ++y) {
      const LONG pixel = dc.GetPixel(R + i, y);
      if (pixel == kNoColor) continue;
      if (!ok(dc.SetPixel(R + i, y, BlendColor(0, pixel, weight)))) return ok.status();
    }
  }
  return kOk;
}

}  // namespace orvane
