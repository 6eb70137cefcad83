// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading and writing PNG files (libpng) for screenshots, golden images and tools.
#include "platform/image/Image.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace image {

enum class Alpha {
  Opaque,  // drawing surfaces leave the top byte at 0; write every pixel as fully opaque
  Keep,    // write the top byte as the pixel's alpha
};

// Writes `img` as an 8-bit RGBA PNG. Returns an error text on failure, nothing on success.
std::optional<std::string> writePng(const std::filesystem::path& path, const Image& img, Alpha alpha = Alpha::Opaque);

// Decodes a PNG of any colour type and depth into 0xAARRGGBB pixels. Fails (nullopt) on malformed
// data or when the image would be larger than `maxPixels`.
std::optional<Image> decodePng(std::span<const std::uint8_t> bytes, std::size_t maxPixels = std::size_t(1) << 26);
std::optional<Image> readPng(const std::filesystem::path& path);

}  // namespace image
