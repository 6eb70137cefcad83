// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ole/PicturePacking.h"

#include "platform/ole/Base64.h"

#include <zlib.h>

#include <cstdint>
#include <vector>

namespace ole {
namespace {

// Rows are padded only to a whole byte: width 10 at 1 bpp takes 2 bytes, and width 3 at 24 bpp
// takes 9.
std::size_t rowBytes(int width, int bitsPerPixel) { return (std::size_t(width) * std::size_t(bitsPerPixel) + 7) / 8; }

// `out` must start zeroed, because 1-bit pixels are ORed in. 24 bpp is stored as R, G, B and 32
// bpp as A, R, G, B, most significant byte first.
void packRow(const image::Image& img, int y, int bpp, std::uint8_t* out) {
  for (int x = 0; x < img.width; ++x) {
    std::uint32_t p = img.at(x, y);
    switch (bpp) {
      case 1:
        if ((p & 0xFFFFFF) != 0) out[x / 8] |= std::uint8_t(0x80 >> (x % 8));
        break;
      case 24: out[3 * x] = std::uint8_t(p >> 16); out[3 * x + 1] = std::uint8_t(p >> 8); out[3 * x + 2] = std::uint8_t(p); break;
      default:
        for (int k = 0; k < 4; ++k) out[4 * x + k] = std::uint8_t(p >> (24 - 8 * k));
    }
  }
}

std::uint32_t unpackPixel(const std::uint8_t* row, int x, int bpp) {
  switch (bpp) {
    // A set bit reads back as white 0xFFFFFF and a clear bit as 0.
    case 1: return (row[x / 8] & (0x80 >> (x % 8))) ? 0xFFFFFFu : 0u;
    case 24: return (std::uint32_t(row[3 * x]) << 16) | (std::uint32_t(row[3 * x + 1]) << 8) | row[3 * x + 2];
    default:
      return (std::uint32_t(row[4 * x]) << 24) | (std::uint32_t(row[4 * x + 1]) << 16) |
             (std::uint32_t(row[4 * x + 2]) << 8) | row[4 * x + 3];
  }
}

}  // namespace

// Other depths are saved as 32 bits per pixel by the writer, which loses nothing.
bool isSavedDepth(int bitsPerPixel) { return bitsPerPixel == 1 || bitsPerPixel == 24 || bitsPerPixel == 32; }

std::string packPixels(const image::Image& img, int bpp) {
  std::size_t stride = rowBytes(img.width, bpp);
  // The buffer is zeroed so that the padding bits of 1-bit rows are stable.
  std::vector<std::uint8_t> raw(stride * std::size_t(img.height), 0);
  for (int y = 0; y < img.height; ++y) packRow(img, y, bpp, raw.data() + stride * std::size_t(y));
  uLongf packedSize = compressBound(uLong(raw.size()));
  std::vector<std::uint8_t> packed(packedSize);
  // zlib's highest compression level is used; if zlib fails, the result is an empty string.
  if (compress2(packed.data(), &packedSize, raw.data(), uLong(raw.size()), Z_BEST_COMPRESSION) != Z_OK) return {};
  packed.resize(packedSize);
  return encodeBase64(packed);
}

std::optional<image::Image> unpackPixels(std::string_view base64, int width, int height, int bpp, std::string& error) {
  // The product is taken in long long so it cannot overflow before it is compared with
  // kMaxSavedPixels.
  if (width < 0 || height < 0 || (long long)width * height > kMaxSavedPixels) {
    error = "picture size out of range";
    return std::nullopt;
  }
  if (!isSavedDepth(bpp)) {
    error = "unsupported bits per pixel " + std::to_string(bpp);
    return std::nullopt;
  }
  auto packed = decodeBase64(base64);
  if (!packed) {
    error = "picture data is not valid Base64";
    return std::nullopt;
  }
  std::size_t stride = rowBytes(width, bpp);
  std::vector<std::uint8_t> raw(stride * std::size_t(height));
  uLongf rawSize = uLongf(raw.size());
  int status = uncompress(raw.data(), &rawSize, packed->data(), uLong(packed->size()));
  // The data must inflate to exactly height*stride bytes. A stream that inflates to a different
  // size, or does not inflate at all, is rejected.
  if (status != Z_OK || rawSize != raw.size()) {
    error = "picture data does not match its size";
    return std::nullopt;
  }
  image::Image img(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) img.at(x, y) = unpackPixel(raw.data() + stride * std::size_t(y), x, bpp);
  return img;
}

}  // namespace ole
