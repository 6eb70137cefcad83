// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/gdi/Icons.h"

#include "platform/gdi/BlitSource.h"
#include "platform/gdi/MetaRecorder.h"
#include "platform/gdi/Rop.h"

namespace gdi {
namespace {

class Icon : public GdiObject {
 public:
  static bool accepts(ObjectKind k) { return k == ObjectKind::Icon; }
  Icon() : GdiObject(ObjectKind::Icon) {}
  ICONINFO info;  // bitmap handles unused; the copies below are the icon's own
  std::shared_ptr<Bitmap> mask;
  std::shared_ptr<Bitmap> color;  // null for monochrome icons (mask holds AND over XOR)
};

// A 24-bit colour image stays 24-bit, so that the icon hands back (and a saved icon keeps) the depth
// it was made with.
std::shared_ptr<Bitmap> copyOf(const Bitmap& bmp, bool mono) {
  auto copy = !mono && bmp.format() == PixelFormat::Dib24 ? Bitmap::createDib(bmp.width(), bmp.height(), 24, true, {})
                                                          : Bitmap::createDevice(bmp.width(), bmp.height(), mono);
  if (!copy) return nullptr;
  std::vector<Pixel> row(std::size_t(bmp.width()));
  for (int y = 0; y < bmp.height(); ++y) {
    bmp.readSpan(0, y, bmp.width(), row.data());
    copy->writeSpan(0, y, bmp.width(), row.data());
  }
  return copy;
}

// One pass of the icon: `part` rows [top, top + height) stretched onto `dest` with `rop`. A private
// source DC is used so the icon's bitmaps never need handles.
void pass(DeviceContext& dst, const RECT& dest, const std::shared_ptr<Bitmap>& part, int top, int height,
          std::uint8_t rop) {
  DeviceContext src(ObjectKind::MemDc, DcType::Memory);
  src.bitmap = part;
  src.updateClip();
  const BlitSource source(src, dst, RECT{0, top, part->width(), top + height});
  transfer(dst, dest, false, false, source, rop);
  src.bitmap.reset();
}

void drawIcon(DeviceContext& dst, const Icon& icon, const RECT& dest, UINT flags) {
  // Icons paint in black and white through the mask whatever the DC's colours are.
  const COLORREF text = std::exchange(dst.textColor, 0), back = std::exchange(dst.bkColor, 0xFFFFFF);
  const int h = icon.color ? icon.mask->height() : icon.mask->height() / 2;
  const bool maskPass = flags & DI_MASK;
  const bool imagePass = flags & DI_IMAGE;
  if (maskPass) pass(dst, dest, icon.mask, 0, h, ropIndex(SRCAND));
  if (imagePass) {
    const std::uint8_t rop = maskPass ? ropIndex(SRCINVERT) : ropIndex(SRCCOPY);
    if (icon.color) pass(dst, dest, icon.color, 0, h, rop);
    else pass(dst, dest, icon.mask, h, h, rop);
  }
  dst.textColor = text;
  dst.bkColor = back;
}

// Recording keeps the icon itself, so the metafile plays even after the icon is destroyed.
void drawOrRecord(DeviceContext& dc, std::shared_ptr<const Icon> icon, const RECT& dest, UINT flags) {
  if (!dc.recorder) {
    drawIcon(dc, *icon, dest, flags);
    return;
  }
  dc.recorder->add([icon, dest, flags](Playback& p) {
    if (const auto target = findDc(p.dc())) drawOrRecord(*target, icon, p.rect(dest), flags);
  }, dest);
}

}  // namespace

HICON CreateIconIndirect(const ICONINFO* info) {
  if (!info) return 0;
  const auto mask = findObject<Bitmap>(info->hbmMask);
  const auto color = info->hbmColor ? findObject<Bitmap>(info->hbmColor) : nullptr;
  if (!mask || (info->hbmColor && !color)) return 0;
  if (!color && mask->height() < 2) return 0;
  auto icon = std::make_shared<Icon>();
  icon->info = *info;
  icon->mask = copyOf(*mask, true);
  if (color) icon->color = copyOf(*color, false);
  if (!icon->mask || (color && !icon->color)) return 0;
  return HandleTable::instance().add(std::move(icon));
}

BOOL GetIconInfo(HICON handle, ICONINFO* info) {
  const auto icon = findObject<Icon>(handle);
  if (!icon || !info) return FALSE;
  *info = icon->info;
  info->hbmMask = HandleTable::instance().add(copyOf(*icon->mask, true));
  info->hbmColor = icon->color ? HandleTable::instance().add(copyOf(*icon->color, false)) : 0;
  return TRUE;
}

BOOL DestroyIcon(HICON handle) {
  if (!findObject<Icon>(handle)) return FALSE;
  HandleTable::instance().remove(handle);
  return TRUE;
}

BOOL DrawIconEx(HDC hdc, int x, int y, HICON handle, int cx, int cy, UINT, HBRUSH, UINT flags) {
  const auto dc = findDc(hdc);
  const auto icon = findObject<Icon>(handle);
  if (!dc || !icon) return FALSE;
  if (!(flags & DI_NORMAL)) flags |= DI_NORMAL;
  const int ownHeight = icon->color ? icon->mask->height() : icon->mask->height() / 2;
  if (cx == 0) cx = (flags & DI_DEFAULTSIZE) ? 32 : icon->mask->width();
  if (cy == 0) cy = (flags & DI_DEFAULTSIZE) ? 32 : ownHeight;
  drawOrRecord(*dc, icon, RECT{x, y, x + cx, y + cy}, flags);
  return TRUE;
}

BOOL DrawIcon(HDC hdc, int x, int y, HICON icon) { return DrawIconEx(hdc, x, y, icon, 0, 0, 0, 0, DI_NORMAL | DI_DEFAULTSIZE); }

}  // namespace gdi
