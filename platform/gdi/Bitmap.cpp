// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/gdi/Bitmap.h"

#include <algorithm>
#include <cstring>

namespace gdi {
namespace {

// Squared distance between the red, green and blue bytes of two 0x00RRGGBB pixels, with the top
// byte ignored. For example, 0x00FF0000 against 0 gives 255*255 = 65025.
int channelDistance(Pixel a, Pixel b) {
  const int dr = int((a >> 16) & 0xFF) - int((b >> 16) & 0xFF);
  const int dg = int((a >> 8) & 0xFF) - int((b >> 8) & 0xFF);
  const int db = int(a & 0xFF) - int(b & 0xFF);
  return dr * dr + dg * dg + db * db;
}

}  // namespace

// Refuses non-positive sides, sides over kMaxSide, and areas over kMaxPixels (2^27). The product
// is taken in 64 bits because 32767*32767 would overflow an int.
bool Bitmap::allocate(int width, int height, int stride) {
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return false;
  if (std::int64_t(width) * height > kMaxPixels) return false;
  width_ = width;
  height_ = height;
  stride_ = stride;
  // Rounds the byte count up to whole 32-bit words. For example, a 3-wide 24-bpp DIB has stride
  // 12, and height 5 gives 60 bytes, which is 15 words.
  const std::size_t words = (std::size_t(stride) * std::size_t(height) + 3) / 4;
  storage_ = std::make_unique<std::uint32_t[]>(words);  // zeroed: new bitmaps are black
  return true;
}

// Both device formats store one 32-bit word per pixel, so the stride is width*4 even for
// monochrome.
std::shared_ptr<Bitmap> Bitmap::createDevice(int width, int height, bool mono) {
  std::shared_ptr<Bitmap> bmp(new Bitmap);
  bmp->format_ = mono ? PixelFormat::Mono : PixelFormat::Rgb32;
  if (!bmp->allocate(width, height, width * 4)) return nullptr;
  return bmp;
}

std::shared_ptr<Bitmap> Bitmap::createDib(int width, int height, int bitCount, bool topDown,
                                          std::span<const Pixel> colorTable) {
  std::shared_ptr<Bitmap> bmp(new Bitmap);
  bmp->dib_ = true;
  bmp->topDown_ = topDown;
  // Only the 1-bpp format keeps a colour table, and it always has two entries. Entries the caller
  // leaves out stay 0, which is black. Any other depth than 1, 24 or 32 fails with nullptr.
  switch (bitCount) {
    case 1:
      bmp->format_ = PixelFormat::Dib1;
      bmp->colorTable_.assign(2, 0);
      std::copy_n(colorTable.begin(), std::min<std::size_t>(2, colorTable.size()), bmp->colorTable_.begin());
      break;
    case 24: bmp->format_ = PixelFormat::Dib24; break;
    case 32: bmp->format_ = PixelFormat::Rgb32; break;
    default: return nullptr;
  }
  // Width is range-checked before the stride is computed, so width*bitCount cannot overflow.
  // Height is checked later, in allocate.
  if (width <= 0 || width > kMaxSide) return nullptr;
  // Rows are padded to a 32-bit boundary. For example, width 10 at 24 bpp gives (240+31)/32 = 8
  // words, which is 32 bytes.
  const int stride = ((width * bitCount + 31) / 32) * 4;
  if (!bmp->allocate(width, height, stride)) return nullptr;
  return bmp;
}

// A monochrome device bitmap reports 1 bit per pixel even though it stores a 32-bit word per
// pixel. The reported depth is what describe and widthBytes use.
int Bitmap::bitsPixel() const {
  switch (format_) {
    case PixelFormat::Mono:
    case PixelFormat::Dib1: return 1;
    case PixelFormat::Dib24: return 24;
    case PixelFormat::Rgb32: break;
  }
  return 32;
}

int Bitmap::widthBytes() const {
  if (dib_) return stride_;
  // Device rows are sized from the reported depth rounded up to 16 bits, not from the storage
  // stride. For example, a monochrome width of 20 gives (20+15)/16*2 = 4 bytes.
  return ((width_ * bitsPixel() + 15) / 16) * 2;
}

BITMAP Bitmap::describe() const {
  BITMAP bm;
  bm.bmType = 0;
  bm.bmWidth = width_;
  bm.bmHeight = height_;
  bm.bmWidthBytes = widthBytes();
  bm.bmPlanes = 1;
  bm.bmBitsPixel = WORD(bitsPixel());
  // Only DIB sections expose their storage through bmBits; device bitmaps report null.
  bm.bmBits = dib_ ? const_cast<Bitmap*>(this)->bytes() : nullptr;
  return bm;
}

Pixel Bitmap::quantize(Pixel value) const {
  value &= kPixelMask;
  switch (format_) {
    case PixelFormat::Mono: return monoPixel(value);
    case PixelFormat::Dib1:
      // Picks the nearer of the two table entries by channelDistance. A tie goes to entry 0
      // because the comparison is strict.
      return channelDistance(value, colorTable_[1]) < channelDistance(value, colorTable_[0]) ? colorTable_[1] & kPixelMask
                                                                                               : colorTable_[0] & kPixelMask;
    case PixelFormat::Rgb32:
    case PixelFormat::Dib24: break;
  }
  return value;
}

// Callers must keep y and x..x+count-1 inside the bitmap, because nothing here checks them.
// rowBytes maps y through topDown_, so y always counts from the top row.
void Bitmap::readSpan(int x, int y, int count, Pixel* out) const {
  const std::uint8_t* row = rowBytes(y);
  switch (format_) {
    case PixelFormat::Rgb32:
    case PixelFormat::Mono: {
      const Pixel* src = reinterpret_cast<const Pixel*>(row) + x;
      for (int i = 0; i < count; ++i) out[i] = src[i] & kPixelMask;
      return;
    }
    case PixelFormat::Dib24:
      for (int i = 0; i < count; ++i) {
        const std::uint8_t* p = row + std::ptrdiff_t(x + i) * 3;
        // The stored byte order is blue, green, red, so p[0] becomes the lowest byte of the pixel.
        out[i] = Pixel(p[0]) | (Pixel(p[1]) << 8) | (Pixel(p[2]) << 16);
      }
      return;
    case PixelFormat::Dib1:
      for (int i = 0; i < count; ++i) {
        const int px = x + i;
        // Packed most significant bit first. For example, pixel 10 lies in byte 1 with a shift of
        // 7-2 = 5.
        const int bit = (row[px >> 3] >> (7 - (px & 7))) & 1;
        out[i] = colorTable_[std::size_t(bit)] & kPixelMask;
      }
      return;
  }
}

void Bitmap::writeSpan(int x, int y, int count, const Pixel* in) {
  std::uint8_t* row = rowBytes(y);
  switch (format_) {
    case PixelFormat::Rgb32: {
      Pixel* dst = reinterpret_cast<Pixel*>(row) + x;
      for (int i = 0; i < count; ++i) dst[i] = in[i] & kPixelMask;
      return;
    }
    case PixelFormat::Mono: {
      Pixel* dst = reinterpret_cast<Pixel*>(row) + x;
      // Every write is forced to 0 or white, which keeps the rule that monochrome words hold only
      // those two values.
      for (int i = 0; i < count; ++i) dst[i] = monoPixel(in[i]);
      return;
    }
    case PixelFormat::Dib24:
      for (int i = 0; i < count; ++i) {
        std::uint8_t* p = row + std::ptrdiff_t(x + i) * 3;
        p[0] = std::uint8_t(in[i]);
        p[1] = std::uint8_t(in[i] >> 8);
        p[2] = std::uint8_t(in[i] >> 16);
      }
      return;
    case PixelFormat::Dib1:
      for (int i = 0; i < count; ++i) {
        const int px = x + i;
        const Pixel v = in[i] & kPixelMask;
        // Uses the same nearest-entry rule as quantize, so a tie clears the bit and selects entry
        // 0.
        const bool one = channelDistance(v, colorTable_[1] & kPixelMask) < channelDistance(v, colorTable_[0] & kPixelMask);
        const std::uint8_t mask = std::uint8_t(0x80 >> (px & 7));
        if (one) row[px >> 3] |= mask; else row[px >> 3] &= std::uint8_t(~mask);
      }
      return;
  }
}

Pixel Bitmap::pixel(int x, int y) const {
  Pixel value = 0;
  readSpan(x, y, 1, &value);
  return value;
}

// Goes through writeSpan, so the stored value is quantized, and pixel() afterwards returns the
// quantized value.
void Bitmap::setPixel(int x, int y, Pixel value) { writeSpan(x, y, 1, &value); }

void Bitmap::setColorTable(std::size_t first, std::span<const Pixel> entries) {
  // Entries that would fall past the end of the table are dropped. Device bitmaps have an empty
  // table, so this changes nothing for them.
  for (std::size_t i = 0; i < entries.size() && first + i < colorTable_.size(); ++i) colorTable_[first + i] = entries[i];
}

// Writes through row32, so it serves only the 32-bit-row device formats. Source rows are
// WORD-aligned for bitCount. Any bitCount other than 1 or 24 is read as 32-bit. The copy stops at
// the first incomplete row and leaves the rows below untouched.
void Bitmap::setDeviceBits(std::span<const std::uint8_t> bits, int bitCount) {
  const int rowBytesIn = ((width_ * bitCount + 15) / 16) * 2;
  for (int y = 0; y < height_; ++y) {
    const std::size_t offset = std::size_t(y) * std::size_t(rowBytesIn);
    if (offset + std::size_t(rowBytesIn) > bits.size()) return;
    const std::uint8_t* src = bits.data() + offset;
    Pixel* dst = row32(y);
    for (int x = 0; x < width_; ++x) {
      Pixel value = 0;
      // A set source bit becomes white and a clear bit becomes black.
      if (bitCount == 1) value = ((src[x >> 3] >> (7 - (x & 7))) & 1) ? kWhitePixel : 0;
      else if (bitCount == 24) value = Pixel(src[x * 3]) | (Pixel(src[x * 3 + 1]) << 8) | (Pixel(src[x * 3 + 2]) << 16);
      else std::memcpy(&value, src + x * 4, 4);
      // Quantizing here makes colour input land as black or white on a monochrome bitmap.
      dst[x] = quantize(value);
    }
  }
}

}  // namespace gdi
