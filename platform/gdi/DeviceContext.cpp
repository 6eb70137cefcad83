// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/gdi/DeviceContext.h"

#include "platform/gdi/StockObjects.h"

namespace gdi {

// Stock objects go through swapSelected so their selection counts stay balanced. No bitmap is
// selected here, so the clip stays empty until one is.
DeviceContext::DeviceContext(ObjectKind kind, DcType type) : GdiObject(kind), type(type), caps(ScreenDevice::caps()) {
  swapSelected(brush, stockBrush(WHITE_BRUSH));
  swapSelected(pen, stockPen(BLACK_PEN));
  swapSelected(font, stockFont(SYSTEM_FONT));
  swapSelected(palette, stockPalette());
}

DeviceContext::~DeviceContext() {
  // Deselecting lets objects deleted while selected go now. A surface DC only borrows its bitmap.
  if (type == DcType::Surface) bitmap.reset();
  swapSelected(brush, {});
  swapSelected(pen, {});
  swapSelected(font, {});
  swapSelected(palette, {});
  swapSelected(bitmap, {});
}

// The effective clip is built in surface pixels: bitmap bounds, then ∩ system clip, then − hidden
// areas, then ∩ the clip region shifted from device to surface by `origin`.
void DeviceContext::updateClip() {
  if (!bitmap) {
    clip_ = RectList();
    return;
  }
  RECT area{0, 0, bitmap->width(), bitmap->height()};
  if (systemClip) area = intersect(area, *systemClip);
  clip_ = RectList(area);
  if (!systemHidden.empty()) clip_ = clip_.subtracted(systemHidden);
  if (clipRgn) clip_ = clip_.intersected(clipRgn->offset(origin.x, origin.y));
}

COLORREF resolvePaletteColor(COLORREF color, const Palette* palette) {
  // A top byte of 0x01 means the low 16 bits index the palette; a missing palette or an
  // out-of-range index gives black. Any other top byte is simply dropped.
  switch (color >> 24) {
    case 0x01: {
      const std::size_t index = color & 0xFFFF;
      if (!palette || index >= palette->entries.size()) return 0;
      const PALETTEENTRY& e = palette->entries[index];
      return RGB(e.peRed, e.peGreen, e.peBlue);
    }
    default: return color & 0x00FFFFFF;
  }
}

Pixel DeviceContext::pixelFor(COLORREF color) const {
  const Pixel value = colorToPixel(resolvePaletteColor(color, palette.get()));
  return bitmap ? bitmap->quantize(value) : value;
}

std::shared_ptr<DeviceContext> findDc(HDC hdc) { return findObject<DeviceContext>(hdc); }

}  // namespace gdi
