// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Packing a picture's pixels for saved data: rows in the picture's depth, zlib-compressed, Base64.
#include "platform/image/Image.h"

#include <optional>
#include <string>
#include <string_view>

namespace ole {

// The largest picture saved data may describe; larger ones are refused rather than allocated.
inline constexpr long long kMaxSavedPixels = 16LL * 1024 * 1024;

bool isSavedDepth(int bitsPerPixel);
std::string packPixels(const image::Image& pixels, int bitsPerPixel);
std::optional<image::Image> unpackPixels(std::string_view base64, int width, int height, int bitsPerPixel,
                                         std::string& error);

}  // namespace ole
