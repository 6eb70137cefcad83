// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/gdi/BlitSource.h"

#include "platform/gdi/Bitmaps.h"
#include "platform/gdi/Blit.h"
#include "platform/gdi/Dc.h"
#include "platform/gdi/Objects.h"

#include <cstring>

namespace gdi {

// Width and height come from the whole requested area, but only its overlap with the source bitmap
// is read; when there is no overlap, valid_ stays empty and nothing is copied.
BlitSource::BlitSource(const DeviceContext& src, const DeviceContext& dst, const RECT& area)
    : width_(area.right - area.left), height_(area.bottom - area.top) {
  const Bitmap& bmp = *src.bitmap;
  const RECT onBitmap = intersect(area, RECT{0, 0, bmp.width(), bmp.height()});
  if (isEmpty(onBitmap)) return;
  // valid_ holds the overlap in area coordinates. For example, area {-2,-3,8,7} on a 5x5 bitmap
  // gives onBitmap {0,0,5,5} and valid_ {2,3,7,8}.
  valid_ = offsetRect(onBitmap, -area.left, -area.top);
  const bool fromMono = bmp.isDeviceMono();
  const bool toMono = dst.isMonochrome();
  // Rows can be read in place only when no monochrome conversion is needed and the rows are
  // 32-bit. Reading from the destination's own bitmap would let the transfer overwrite pixels it
  // has not read yet, so that case always copies.
  if (fromMono == toMono && bmp.has32BitRows() && src.bitmap != dst.bitmap) {
    direct_ = src.bitmap;
    // row() adds valid_.left to this origin, so the origin must be the area's top-left corner, not
    // the overlap's.
    origin_ = {area.left, area.top};
    return;
  }
  const int n = onBitmap.right - onBitmap.left;
  pixels_.resize(std::size_t(n) * std::size_t(onBitmap.bottom - onBitmap.top));

  // A monochrome source's 0 bits become the destination text colour and its 1 bits the background
  // colour. Both are already quantized to the destination's format.
  const Pixel zero = dst.pixelFor(dst.textColor);
  const Pixel one = dst.pixelFor(dst.bkColor);
  // The key is quantized to the source bitmap's own format, so it compares equal to the raw pixels
  // that readSpan returns; the top byte of the COLORREF is dropped first.
  const Pixel key = bmp.quantize(colorToPixel(src.bkColor & 0x00FFFFFF));
  Pixel* out = pixels_.data();
  for (LONG y = onBitmap.top; y < onBitmap.bottom; ++y, out += n) {
    bmp.readSpan(onBitmap.left, y, n, out);
    if (fromMono && !toMono) {
      for (int i = 0; i < n; ++i) out[i] = out[i] ? one : zero;
    } else if (!fromMono && toMono) {
      for (int i = 0; i < n; ++i) out[i] = out[i] == key ? kWhitePixel : 0;
    }
  }
}

BlitSource::BlitSource(int width, int height, const RECT& valid, std::vector<Pixel> pixels)
    : width_(width), height_(height), valid_(valid), pixels_(std::move(pixels)) {}

// Pixels outside valid_ keep whatever the image constructor gives them; only valid rows are
// copied, through row(), which serves both direct and copied storage.
image::Image BlitSource::snapshot() const {
  image::Image img(width_, height_);
  for (LONG y = valid_.top; y < valid_.bottom; ++y)
    std::memcpy(&img.at(valid_.left, y), row(y), std::size_t(valid_.right - valid_.left) * sizeof(Pixel));
  return img;
}

void drawImage(HDC hdc, const RECT& target, const image::Image& pixels, DWORD rop) {
  if (pixels.empty()) return;
  BITMAPINFO info;
  info.bmiHeader.biWidth = pixels.width;
  // A negative height marks the bits as top-down, so image row 0 lands on target.top.
  info.bmiHeader.biHeight = -pixels.height;
  info.bmiHeader.biBitCount = 32;
  StretchDIBits(hdc, target.left, target.top, target.right - target.left, target.bottom - target.top, 0, 0,
                pixels.width, pixels.height, pixels.pixels.data(), &info, DIB_RGB_COLORS, rop);
}

}  // namespace gdi
