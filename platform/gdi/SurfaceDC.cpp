// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/gdi/SurfaceDC.h"

#include "platform/gdi/DeviceContext.h"

namespace gdi {

HDC CreateSurfaceDC(HBITMAP surface, const RECT& visibleArea, POINT origin) {
  // The covered list is empty, so nothing is hidden from the visible area.
  return CreateSurfaceDC(surface, visibleArea, origin, {});
}

HDC CreateSurfaceDC(HBITMAP surface, const RECT& visibleArea, POINT origin, const std::vector<RECT>& covered) {
  auto bitmap = findObject<Bitmap>(surface);
  // Only 32-bpp bitmaps are accepted. Anything else, including an unknown handle, returns 0.
  if (!bitmap || bitmap->format() != PixelFormat::Rgb32) return 0;
  auto dc = std::make_shared<DeviceContext>(ObjectKind::Dc, DcType::Surface);
  dc->origin = origin;
  dc->systemClip = visibleArea;
  // Covered rectangles are merged one by one through united, which keeps systemHidden
  // non-overlapping.
  for (const RECT& r : covered) dc->systemHidden = dc->systemHidden.united(RectList(r));
  // The surface is shared, not selected: the window that owns it may free it while a DC is out.
  dc->bitmap = std::move(bitmap);
  // updateClip runs after the origin, the system clip, the hidden area and the bitmap are all set,
  // since the effective clip depends on them.
  dc->updateClip();
  return HandleTable::instance().add(dc);
}

std::optional<image::Image> bitmapImage(HBITMAP bitmap) {
  const auto bmp = findObject<Bitmap>(bitmap);
  if (!bmp) return std::nullopt;
  // The image matches the bitmap's size. Each row is copied into it through readSpan.
  image::Image img(bmp->width(), bmp->height());
  for (int y = 0; y < bmp->height(); ++y) bmp->readSpan(0, y, bmp->width(), &img.at(0, y));
  return img;
}

std::optional<image::Image> dcImage(HDC hdc) {
  const auto dc = findDc(hdc);
  // A null result means either the handle is not a DC or no bitmap is selected in it.
  if (!dc || !dc->bitmap) return std::nullopt;
  return bitmapImage(dc->bitmap->handle());
}

}  // namespace gdi
