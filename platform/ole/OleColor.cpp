// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ole/OleColor.h"

#include "platform/gdi/Palettes.h"
#include "platform/user/SystemColors.h"

namespace ole {

HRESULT OleTranslateColor(OLE_COLOR color, HPALETTE palette, COLORREF* result) {
  COLORREF value = 0;
  // The high byte selects the kind. 0x00 is plain RGB. 0x80 is a system colour, indexed by the low
  // 24 bits. 0x01 is a palette index in the low 16 bits, which needs a palette holding that many
  // entries. 0x02 keeps its flag only when a palette is given.
  switch (color >> 24) {
    case 0x00: value = color; break;
    case 0x80: {
      const int index = int(color & 0xFFFFFF);
      if (index >= user::kSysColorCount) return E_INVALIDARG;
      value = user::GetSysColor(index);
      break;
    }
    case 0x01:
      if (!palette) return E_INVALIDARG;
      if ((color & 0xFFFF) >= gdi::GetPaletteEntries(palette, 0, 0, nullptr)) return E_INVALIDARG;
      value = color;
      break;
    case 0x02: value = palette ? color : color & 0x00FFFFFF; break;
    default: return E_INVALIDARG;
  }
  // A null result still lets the call validate a colour.
  if (result) *result = value;
  return S_OK;
}

}  // namespace ole
