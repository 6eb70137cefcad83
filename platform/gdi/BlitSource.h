// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The source side of a block transfer: the requested area of the source surface, copied out once
// (so overlapping copies within one bitmap are safe) and already converted for the destination
// (monochrome to colour and back). Only the part that lies on the source bitmap is copied; the rest
// of the area is not valid and leaves the destination untouched.
#include "platform/gdi/DeviceContext.h"
#include "platform/image/Image.h"

#include <vector>

namespace gdi {

class BlitSource {
 public:
  BlitSource(const DeviceContext& src, const DeviceContext& dst, const RECT& area);
  // An area of width x height of which `valid` holds `pixels` (row by row), from decoded DIB bits.
  BlitSource(int width, int height, const RECT& valid, std::vector<Pixel> pixels);

  int width() const { return width_; }
  int height() const { return height_; }
  // Valid part of the area, in area coordinates.
  const RECT& valid() const { return valid_; }
  // Converted pixels of area row `r` from area column valid().left; r must be a valid row.
  const Pixel* row(int r) const {
    if (direct_) return direct_->row32(origin_.y + r) + origin_.x + valid_.left;
    return pixels_.data() + std::size_t(r - valid_.top) * std::size_t(valid_.right - valid_.left);
  }
  // The whole area as an image (invalid pixels black), for recording into a metafile.
  image::Image snapshot() const;

 private:
  int width_ = 0;
  int height_ = 0;
  RECT valid_{};
  std::vector<Pixel> pixels_;
  // When nothing needs converting and the source is another 32-bit bitmap, rows are read in place.
  std::shared_ptr<const Bitmap> direct_;
  POINT origin_;  // the area's top-left on the direct bitmap
};

// The core of every block transfer: the source area stretched onto `destLogical` (positive size) of
// the destination with the ternary raster operation `code`, clipped, mirrored when asked.
void transfer(DeviceContext& dst, const RECT& destLogical, bool mirrorX, bool mirrorY, const BlitSource& source,
              std::uint8_t code);

// Draws an image into `target` (logical) with the raster operation, stretching it as needed.
void drawImage(HDC hdc, const RECT& target, const image::Image& pixels, DWORD rop);

}  // namespace gdi
