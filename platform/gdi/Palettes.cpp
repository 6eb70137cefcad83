// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/gdi/Palettes.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/StockObjects.h"

#include <limits>

namespace gdi {

HPALETTE CreatePalette(const LOGPALETTE* palette) {
  // The version must be 0x300 and there must be at least one entry; the caller's block must hold
  // palNumEntries entries.
  if (!palette || palette->palVersion != 0x300 || palette->palNumEntries == 0) return 0;
  // The entries follow the header; the declared array has room for one, the caller's block for all.
  const auto* first = reinterpret_cast<const PALETTEENTRY*>(reinterpret_cast<const BYTE*>(palette) +
                                                            offsetof(LOGPALETTE, palPalEntry));
  // The entries are copied, so the caller may free its block once the call returns.
  std::vector<PALETTEENTRY> entries(first, first + palette->palNumEntries);
  return HandleTable::instance().add(std::make_shared<Palette>(std::move(entries)));
}

HPALETTE CreateHalftonePalette(HDC hdc) {
  // The DC is only checked for existence; the new palette is a copy of the system palette.
  if (!findDc(hdc)) return 0;
  const auto system = ScreenDevice::systemPalette();
  return HandleTable::instance().add(std::make_shared<Palette>(std::vector<PALETTEENTRY>(system.begin(), system.end())));
}

HPALETTE SelectPalette(HDC hdc, HPALETTE palette, BOOL forceBackground) {
  const auto dc = findDc(hdc);
  const auto next = findObject<Palette>(palette);
  // Both the DC and the palette must exist; on failure the DC's selection stays unchanged.
  if (!dc || !next) return 0;
  const auto previous = dc->swapSelected(dc->palette, next);
  dc->paletteBackground = forceBackground != FALSE;
  // Each selection clears the realized flag, so IsPaletteRealized reports false until
  // RealizePalette runs again.
  dc->paletteRealized = false;
  return previous ? previous->handle() : 0;
}

UINT RealizePalette(HDC hdc) {
  const auto dc = findDc(hdc);
  if (!dc || !dc->palette) return 0;
  // The flag is set even on a device without RC_PALETTE, which still gets the reply 0.
  dc->paletteRealized = true;
  if (!(dc->caps.rasterCaps & RC_PALETTE)) return 0;
  return UINT(dc->palette->entries.size());
}

UINT GetSystemPaletteEntries(HDC hdc, UINT start, UINT count, PALETTEENTRY* entries) {
  const auto dc = findDc(hdc);
  if (!dc || !(dc->caps.rasterCaps & RC_PALETTE)) return 0;
  const auto system = ScreenDevice::systemPalette();
  // A null buffer returns the full size, whatever start and count are.
  if (!entries) return UINT(system.size());
  UINT copied = 0;
  // Copying stops at the end of the system palette, so for size N, start N-2 with count 10 copies
  // 2, and a start past the end copies 0.
  for (; copied < count && start + copied < system.size(); ++copied) entries[copied] = system[start + copied];
  return copied;
}

UINT GetPaletteEntries(HPALETTE palette, UINT start, UINT count, PALETTEENTRY* entries) {
  const auto pal = findObject<Palette>(palette);
  if (!pal) return 0;
  if (!entries) return UINT(pal->entries.size());
  UINT copied = 0;
  for (; copied < count && start + copied < pal->entries.size(); ++copied) entries[copied] = pal->entries[start + copied];
  return copied;
}

UINT GetNearestPaletteIndex(HPALETTE palette, COLORREF color) {
  const auto pal = findObject<Palette>(palette);
  // An unknown handle returns CLR_INVALID converted to UINT.
  if (!pal) return CLR_INVALID;
  UINT best = 0;
  int bestDistance = std::numeric_limits<int>::max();
  for (UINT i = 0; i < pal->entries.size(); ++i) {
    const PALETTEENTRY& e = pal->entries[i];
    const int dr = e.peRed - GetRValue(color), dg = e.peGreen - GetGValue(color), db = e.peBlue - GetBValue(color);
    const int d = dr * dr + dg * dg + db * db;
    // Distance is squared RGB difference, and the strict comparison keeps the lower index on ties:
    // colour (10,0,0) against entries (0,0,0) and (20,0,0) scores 100 for both and picks 0. An
    // empty palette returns 0.
    if (d < bestDistance) {
      bestDistance = d;
      best = i;
    }
  }
  return best;
}

BOOL IsPaletteRealized(HDC hdc) {
  const auto dc = findDc(hdc);
  return dc && dc->paletteRealized;
}

}  // namespace gdi
