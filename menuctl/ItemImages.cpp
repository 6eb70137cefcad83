// SPDX-License-Identifier: GPL-3.0-or-later
// The four looks of an item's picture: plain, faded, raised with a shadow, and a one-colour
// silhouette for disabled items. Each is a fresh surface two pixels larger than the bitmap size, in
// which magenta marks the pixels that stay transparent when the item is painted. The pixel passes go
// through the surface's single-pixel operations; a read outside the surface gives no colour and is
// skipped, so the loop bounds one past the last pixel change nothing.
#include "menuctl/Velomenu.h"

#include <cmath>

namespace orvane {
namespace {

constexpr OleColor kBtnShadow = SystemColor(gdi::COLOR_BTNSHADOW);

// The platform's conversion to a whole number: nearest, halves to even.
LONG roundToLong(double value) { return LONG(std::nearbyint(value)); }

bool isColour(LONG pixel) { return pixel != kNoColor; }

}  // namespace

Status Velomenu::pvStartImage(const std::shared_ptr<StdPicture>& Pic, OleColor MaskColor, ImageOffset offset,
                              std::unique_ptr<cMemDC>& result) const {
  result.reset();
  LONG side = 0;
  if (__builtin_add_overflow(m_lBitmapSize, 2, &side)) return kErrOverflow;
  auto surface = std::make_unique<cMemDC>();
  if (!surface->Init(side, side)) return kErrCannotCreatePicture;
  surface->Cls(kMagenta);
  if (Pic) {
    const double w = HimetricToPixels(Pic->Width()), h = HimetricToPixels(Pic->Height());
    LONG dx = roundToLong(double(surface->Width()) - w) / 2;
    LONG dy = roundToLong(double(surface->Height()) - h) / 2;
    if (offset == ImageOffset::RaisedByOne) {
      --dx;
      --dy;
    }
    if (const Status status = surface->PaintPicture(Pic, dx, dy, 0, 0, 0, 0, gdi::SRCCOPY, MaskColor); status != kOk)
      return status;
  }
  result = std::move(surface);
  return kOk;
}

Status Velomenu::MakePlainImage(const std::shared_ptr<StdPicture>& Pic, OleColor MaskColor,
                                std::unique_ptr<cMemDC>& result) const {
  return pvStartImage(Pic, MaskColor, ImageOffset::Centred, result);
}

Status Velomenu::MakeFadedImage(const std::shared_ptr<StdPicture>& Pic, OleColor MaskColor,
                                std::unique_ptr<cMemDC>& result) const {
  if (const Status status = pvStartImage(Pic, MaskColor, ImageOffset::Centred, result); status != kOk) return status;
  cMemDC& image = *result;
  for (LONG y = 0; y <= m_lBitmapSize; ++y) {
    for (LONG x = 0; x <= m_lBitmapSize; ++x) {
      const LONG pixel = image.GetPixel(x, y);
      if (isColour(pixel) && pixel != kMagenta) image.SetPixel(x, y, BlendColor(m_clrColumn, pixel, 70));
    }
  }
  return kOk;
}

Status Velomenu::MakeRaisedImage(const std::shared_ptr<StdPicture>& Pic, OleColor MaskColor,
                                 std::unique_ptr<cMemDC>& result) const {
  if (const Status status = pvStartImage(Pic, MaskColor, ImageOffset::RaisedByOne, result); status != kOk)
    return status;
  cMemDC& image = *result;
  const LONG shadow = BlendColor(m_clrSelFill, kBtnShadow, 70);
  const LONG last = image.Width();
  // From the bottom right up, so that no shadow pixel casts a shadow of its own.
  for (LONG y = last; y >= 2; --y) {
    for (LONG x = last; x >= 2; --x) {
      if (image.GetPixel(x, y) != kMagenta) continue;
      const LONG caster = image.GetPixel(x - 2, y - 2);
      if (isColour(caster) && caster != kMagenta) image.SetPixel(x, y, shadow);
    }
  }
  return kOk;
}

Status Velomenu::MakeDisabledImage(const std::shared_ptr<StdPicture>& Pic, OleColor MaskColor, LONG Threshold,
                                   std::unique_ptr<cMemDC>& result) const {
  if (const Status status = pvStartImage(Pic, MaskColor, ImageOffset::RaisedByOne, result); status != kOk)
    return status;
  cMemDC& image = *result;
  for (LONG y = 0; y <= image.Width(); ++y) {
    for (LONG x = 0; x <= image.Height(); ++x) {
      const LONG pixel = image.GetPixel(x, y);
      if (!isColour(pixel) || pixel == kMagenta) continue;
      image.SetPixel(x, y, Luminance(pixel) < Threshold ? kBtnShadow : kMagenta);
    }
  }
  return kOk;
}

}  // namespace orvane
