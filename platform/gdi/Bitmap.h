// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pixel store behind HBITMAP: device bitmaps (32-bit colour or monochrome) and DIB sections
// (1, 24 or 32 bits per pixel, top-down or bottom-up, with the caller-visible bits in that layout).
//
// Inside the stand-in every pixel travels as a 0x00RRGGBB word (the 32-bpp DIB layout); COLORREF
// values (0x00BBGGRR) are converted at the API edge. Monochrome device bitmaps keep one such word per
// pixel, always 0 or 0xFFFFFF, so the fast 32-bit paths serve them too.
#include "platform/gdi/HandleTable.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace gdi {

using Pixel = std::uint32_t;
inline constexpr Pixel kWhitePixel = 0x00FFFFFF;
inline constexpr Pixel kPixelMask = 0x00FFFFFF;

constexpr Pixel colorToPixel(COLORREF c) { return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF); }
constexpr COLORREF pixelToColor(Pixel p) { return ((p & 0xFF) << 16) | (p & 0xFF00) | ((p >> 16) & 0xFF); }
// Black or white, whichever is nearer: how colours reach a monochrome surface.
constexpr Pixel monoPixel(Pixel p) {
  return ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF) >= 3 * 128 ? kWhitePixel : 0;
}

enum class PixelFormat : std::uint8_t {
  Rgb32,  // device colour bitmap or 32-bpp DIB section
  Mono,   // device monochrome bitmap (one word per pixel, 0 or 0xFFFFFF)
  Dib1,   // 1-bpp DIB section with a two-entry colour table
  Dib24,  // 24-bpp DIB section (B, G, R bytes)
};

class Bitmap : public GdiObject {
 public:
  static bool accepts(ObjectKind k) { return k == ObjectKind::Bitmap; }
  // Largest side and pixel count accepted; larger requests fail like an allocation failure.
  static constexpr int kMaxSide = 32767;
  static constexpr std::int64_t kMaxPixels = std::int64_t(1) << 27;

  static std::shared_ptr<Bitmap> createDevice(int width, int height, bool mono);
  static std::shared_ptr<Bitmap> createDib(int width, int height, int bitCount, bool topDown,
                                           std::span<const Pixel> colorTable);

  int width() const { return width_; }
  int height() const { return height_; }
  PixelFormat format() const { return format_; }
  bool isDeviceMono() const { return format_ == PixelFormat::Mono; }
  bool isDib() const { return dib_; }
  bool isTopDown() const { return topDown_; }
  int bitsPixel() const;
  // Bytes per row: the platform's WORD-aligned rows for device bitmaps, DWORD-aligned for DIBs.
  int widthBytes() const;
  int storageStride() const { return stride_; }
  void* bits() { return bytes(); }
  BITMAP describe() const;

  // Direct 32-bit rows (Rgb32 and Mono); nullptr for the packed DIB formats.
  Pixel* row32(int y) { return has32BitRows() ? reinterpret_cast<Pixel*>(rowBytes(y)) : nullptr; }
  const Pixel* row32(int y) const { return const_cast<Bitmap*>(this)->row32(y); }
  bool has32BitRows() const { return format_ == PixelFormat::Rgb32 || format_ == PixelFormat::Mono; }

  void readSpan(int x, int y, int count, Pixel* out) const;
  void writeSpan(int x, int y, int count, const Pixel* in);  // values are quantized to the format
  Pixel pixel(int x, int y) const;
  void setPixel(int x, int y, Pixel value);
  // The value this bitmap would store for `value` (nearest colour-table entry, black/white, ...).
  Pixel quantize(Pixel value) const;

  const std::vector<Pixel>& colorTable() const { return colorTable_; }
  void setColorTable(std::size_t first, std::span<const Pixel> entries);

  // Device-bitmap bits in the platform's layout (rows WORD-aligned, 1 or 32 bits per pixel).
  void setDeviceBits(std::span<const std::uint8_t> bits, int bitCount);

 private:
  Bitmap() : GdiObject(ObjectKind::Bitmap) {}
  bool allocate(int width, int height, int stride);
  std::uint8_t* bytes() { return reinterpret_cast<std::uint8_t*>(storage_.get()); }
  std::uint8_t* rowBytes(int y) { return bytes() + std::ptrdiff_t(topDown_ ? y : height_ - 1 - y) * stride_; }
  const std::uint8_t* rowBytes(int y) const { return const_cast<Bitmap*>(this)->rowBytes(y); }

  int width_ = 0;
  int height_ = 0;
  int stride_ = 0;
  PixelFormat format_ = PixelFormat::Rgb32;
  bool dib_ = false;
  bool topDown_ = true;
  std::unique_ptr<std::uint32_t[]> storage_;
  std::vector<Pixel> colorTable_;
};

}  // namespace gdi
