// SPDX-License-Identifier: GPL-3.0-or-later
// Measuring an owner-drawn item (WM_MEASUREITEM) and finding an item's bitmap through the caption of
// the host's menu control that defines it.
#include "menuctl/Velomenu.h"

#include "platform/forms/MenuItem.h"
#include "platform/forms/UserControl.h"

namespace orvane {
namespace {

constexpr UINT kCalcRectSingleLine = gdi::DT_CALCRECT | gdi::DT_SINGLELINE;  // 0x420
constexpr UINT kUnknownItemWidth = 50;

}  // namespace

bool Velomenu::MeasureItem(user::MEASUREITEMSTRUCT* lpMeasureItem) {
  if (!lpMeasureItem) return false;
  user::MEASUREITEMSTRUCT mis = *lpMeasureItem;
  if (mis.CtlType != user::ODT_MENU) return false;
  const ItemRecord record = ItemAt(mis.itemData);
  if (record.id != mis.itemID || record.menu == 0) {
    mis.itemWidth = kUnknownItemWidth;
    *lpMeasureItem = mis;
    return false;
  }
  cMemDC measuring;
  measuring.Init();
  measuring.setFont(m_bUseSystemFont ? cMemDC::SystemMenuFont() : m_oFont);
  mis.itemHeight = UINT((record.type & user::MFT_SEPARATOR) ? 2 : m_lItemHeight);
  LONG left = 0, top = 0, right = 0, bottom = 0;
  measuring.DrawText(record.text, left, top, right, bottom, kCalcRectSingleLine);
  const LONG textWidth = right - left;
  mis.itemWidth = UINT(record.topLevel ? textWidth + 2 : textWidth + 2 * m_lItemHeight + 8);
  *lpMeasureItem = mis;
  return true;
}

std::optional<BitmapEntry> Velomenu::FindBitmapByCaption(const std::string& text) const {
  if (!m_pSite || !m_colBitmaps) return std::nullopt;
  for (forms::Control* control : m_pSite->parentControls()) {
    const auto* menu = dynamic_cast<const forms::MenuItem*>(control);
    if (!menu) continue;
    const std::string& caption = menu->caption();
    if (caption.substr(0, caption.find('\t')) != text) continue;
    // The first control with that caption decides, whether it has a bitmap or not.
    const BitmapEntry* entry = m_colBitmaps->Find(BitmapKey(MenuName(*menu)));
    return entry ? std::optional<BitmapEntry>(*entry) : std::nullopt;
  }
  return std::nullopt;
}

}  // namespace orvane
