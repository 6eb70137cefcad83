// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One menu icon drawing made into the two images of an icon: a colour image and a 1-bit mask. Menu
// icons have hard edges: a pixel is kept where the drawing covers at least half of it, and a kept
// edge pixel is blended over the menu face colour, the background it was drawn to be seen on.
#include "platform/image/Image.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace iconbake {

inline constexpr std::uint32_t kMenuFace = 0xF0F0F0;  // 0x00RRGGBB
inline constexpr int kKeepAlpha = 128;                // alpha of at least half

struct IconImages {
  image::Image color;  // 0x00RRGGBB; black where the mask is set
  image::Image mask;   // 0xFFFFFF (transparent) or 0 (drawn)
};

struct SvgIconResult {
  IconImages images;
  std::string error;  // set when the file cannot be read or drawn
  explicit operator bool() const { return error.empty(); }
};

// Draws the SVG file scaled to `size` × `size` pixels.
SvgIconResult renderSvgIcon(const std::filesystem::path& file, int size, std::uint32_t face = kMenuFace);

}  // namespace iconbake
