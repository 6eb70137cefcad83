// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/image/PngFile.h"

#include <png.h>

#include <cstring>
#include <fstream>
#include <iterator>

namespace image {
namespace {

// libpng's simplified API releases everything it holds when it reports an error, so one RAII guard
// around png_image covers the paths that stop early.
struct PngImageGuard {
  // libpng's simplified API needs a zeroed png_image with its version set before the first call.
  png_image image{};
  PngImageGuard() {
    image.version = PNG_IMAGE_VERSION;
  }
  ~PngImageGuard() { png_image_free(&image); }
  PngImageGuard(const PngImageGuard&) = delete;
  PngImageGuard& operator=(const PngImageGuard&) = delete;
};

}  // namespace

std::optional<std::string> writePng(const std::filesystem::path& path, const Image& img, Alpha alpha) {
  // An empty image, or one whose pixel count disagrees with its size, is refused before libpng
  // sees it.
  if (img.width <= 0 || img.height <= 0 || img.pixels.size() != std::size_t(img.width) * std::size_t(img.height))
    return "image has no pixels or a wrong pixel count";
  PngImageGuard guard;
  guard.image.width = png_uint_32(img.width);
  guard.image.height = png_uint_32(img.height);

  std::vector<png_byte> bytes;
  if (alpha == Alpha::Keep) {
    guard.image.format = PNG_FORMAT_BGRA;
    bytes.resize(img.pixels.size() * 4);
    // On a little-endian host, each 0xAARRGGBB word lies in memory as B, G, R, A, which is the
    // byte order that PNG_FORMAT_BGRA expects.
    std::memcpy(bytes.data(), img.pixels.data(), bytes.size());
  } else {
    guard.image.format = PNG_FORMAT_BGR;
    bytes.reserve(img.pixels.size() * 3);
    // Only B, G and R are written, so the top byte never reaches the file.
    for (std::uint32_t p : img.pixels) {
      bytes.push_back(png_byte(p & 0xFF));
      bytes.push_back(png_byte((p >> 8) & 0xFF));
      bytes.push_back(png_byte((p >> 16) & 0xFF));
    }
  }
  // A row stride of 0 lets libpng work it out from the width and format. On failure libpng leaves
  // its reason in `message`.
  if (!png_image_write_to_file(&guard.image, path.c_str(), 0, bytes.data(), 0, nullptr))
    return std::string("cannot write ") + path.string() + ": " + guard.image.message;
  return std::nullopt;
}

std::optional<Image> decodePng(std::span<const std::uint8_t> bytes, std::size_t maxPixels) {
  PngImageGuard guard;
  if (!png_image_begin_read_from_memory(&guard.image, bytes.data(), bytes.size())) return std::nullopt;
  // The header has been read at this point, so the size can be checked before any pixel memory is
  // allocated. The default limit is 2^26 pixels.
  const std::size_t pixelCount = std::size_t(guard.image.width) * std::size_t(guard.image.height);
  if (pixelCount == 0 || pixelCount > maxPixels) return std::nullopt;
  // libpng converts any colour type and depth into B, G, R, A bytes, which on little-endian hosts
  // become 0xAARRGGBB words.
  guard.image.format = PNG_FORMAT_BGRA;
  Image result(int(guard.image.width), int(guard.image.height));
  if (!png_image_finish_read(&guard.image, nullptr, result.pixels.data(), 0, nullptr)) return std::nullopt;
  return result;
}

std::optional<Image> readPng(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  // The whole file is read into memory and decoded under the default pixel limit.
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  return decodePng(bytes);
}

}  // namespace image
