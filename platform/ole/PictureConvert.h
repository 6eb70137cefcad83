// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Between live picture objects (handles) and pictures as saved data (pixels): what a property bag
// stores when a control writes a picture, and what it gets back when it reads one.
#include "platform/ole/PropertyBagValue.h"
#include "platform/ole/StdPicture.h"

#include <memory>
#include <optional>

namespace ole {

// The pixels of a bitmap handle as 0x00RRGGBB words (a monochrome bitmap reads as black 0 and white
// 0xFFFFFF) and its depth; nothing when the handle is no bitmap or cannot be read (for instance
// while another context holds it).
struct BitmapPixels {
  image::Image pixels;
  int bitsPerPixel = 32;
};
std::optional<BitmapPixels> readBitmapPixels(HBITMAP bitmap);
// A new bitmap holding the pixels: monochrome for depth 1 (white pixels set), a 24-bit DIB section
// for depth 24, a colour bitmap of the screen's kind otherwise. 0 for an empty image or one too
// large to make.
HBITMAP createBitmapFromPixels(const image::Image& pixels, int bitsPerPixel);

// The saved form of a picture: a bitmap's pixels and depth, an icon's colour image and mask; an empty
// picture for PICTYPE_NONE. Nothing for a metafile or a handle that cannot be read.
std::optional<PictureData> pictureToData(const StdPicture& picture);
// A picture object owning new handles made from saved data; null for an empty picture or data that
// makes no bitmap.
std::shared_ptr<StdPicture> pictureFromData(const PictureData& data);

}  // namespace ole
