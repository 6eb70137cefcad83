// SPDX-License-Identifier: GPL-3.0-or-later
// PNG files come from disk (golden images, pictures chosen by a developer): decoding arbitrary bytes
// must never read or write out of bounds.
#include "platform/image/PngFile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto img = image::decodePng({data, size}, std::size_t(1) << 20);
  if (img && img->pixels.size() != std::size_t(img->width) * std::size_t(img->height)) __builtin_trap();
  return 0;
}
