// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/gdi/Bitmaps.h"

#include "platform/gdi/BlitSource.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/MetaRecorder.h"
#include "platform/gdi/Paint.h"
#include "platform/gdi/Rop.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace gdi {
namespace {

// A null bitmap becomes handle 0, so a failed creation shows up to API callers as 0.
HBITMAP add(std::shared_ptr<Bitmap> bmp) { return bmp ? HandleTable::instance().add(std::move(bmp)) : 0; }

Pixel fromQuad(const RGBQUAD& q) { return (Pixel(q.rgbRed) << 16) | (Pixel(q.rgbGreen) << 8) | q.rgbBlue; }

// The top byte of the pixel goes to rgbReserved, so a value stored by SetDIBColorTable reads back
// with its reserved byte intact.
RGBQUAD toQuad(Pixel p) { return RGBQUAD{BYTE(p), BYTE(p >> 8), BYTE(p >> 16), BYTE(p >> 24)}; }

// Only depths up to 8 have a table. A biClrUsed of 0 means the full table, and larger values are
// capped. For example, 8 bpp with biClrUsed 300 gives 256 entries.
std::size_t colorTableEntries(const BITMAPINFOHEADER& h) {
  if (h.biBitCount > 8) return 0;
  const std::size_t full = std::size_t(1) << h.biBitCount;
  return h.biClrUsed ? std::min<std::size_t>(h.biClrUsed, full) : full;
}

// The colour table of a DIB as pixels; DIB_PAL_COLORS tables index the DC's palette.
std::vector<Pixel> readColorTable(const BITMAPINFOHEADER& h, std::span<const std::byte> info, UINT usage,
                                  const DeviceContext* dc) {
  const std::size_t entries = colorTableEntries(h);
  // Always sized to 2^bitCount entries (at most 256), so dibPixel can index with any value found
  // in the bits. Slots past `entries` stay black.
  std::vector<Pixel> table(std::size_t(1) << std::min<int>(h.biBitCount, 8), 0);
  const std::byte* base = info.data() + h.biSize;
  for (std::size_t i = 0; i < entries; ++i) {
    // With DIB_PAL_COLORS each entry is a 2-byte index, resolved through the DC's palette, or with
    // no palette when there is no DC.
    if (usage == DIB_PAL_COLORS) {
      WORD index = 0;
      std::memcpy(&index, base + i * 2, 2);
      table[i] = colorToPixel(resolvePaletteColor(PALETTEINDEX(index), dc ? dc->palette.get() : nullptr));
    } else {
      RGBQUAD q;
      std::memcpy(&q, base + i * 4, 4);
      table[i] = fromQuad(q);
    }
  }
  return table;
}

bool headerUsable(const BITMAPINFOHEADER& h) {
  const bool depthOk = h.biBitCount == 1 || h.biBitCount == 4 || h.biBitCount == 8 || h.biBitCount == 24 ||
                       h.biBitCount == 32;
  // Accepts only uncompressed BI_RGB at a supported depth, with planes 1, a header of at most 4096
  // bytes and both sides within kMaxSide. A negative height, meaning top-down rows, is allowed.
  return h.biSize >= sizeof(BITMAPINFOHEADER) && h.biSize <= 4096 && h.biPlanes == 1 && h.biCompression == BI_RGB &&
         depthOk && h.biWidth > 0 && h.biWidth <= Bitmap::kMaxSide && h.biHeight != 0 &&
         h.biHeight >= -Bitmap::kMaxSide && h.biHeight <= Bitmap::kMaxSide;
}

Pixel dibPixel(const std::byte* row, int x, int bitCount, const std::vector<Pixel>& table) {
  const auto byteAt = [&](std::size_t i) { return std::uint8_t(row[i]); };
  switch (bitCount) {
    case 1: return table[(byteAt(std::size_t(x) >> 3) >> (7 - (x & 7))) & 1];
    // At 4 bpp the high nibble comes first. For example, x=3 reads the low nibble of byte 1.
    case 4: return table[(byteAt(std::size_t(x) >> 1) >> ((x & 1) ? 0 : 4)) & 0xF];
    case 8: return table[byteAt(std::size_t(x))];
    case 24: {
      const std::size_t i = std::size_t(x) * 3;
      return Pixel(byteAt(i)) | (Pixel(byteAt(i + 1)) << 8) | (Pixel(byteAt(i + 2)) << 16);
    }
    default: {
      Pixel v;
      std::memcpy(&v, row + std::size_t(x) * 4, 4);
      return v & kPixelMask;
    }
  }
}

std::optional<BITMAPINFOHEADER> readHeader(std::span<const std::byte> info) {
  if (info.size() < sizeof(BITMAPINFOHEADER)) return std::nullopt;
  BITMAPINFOHEADER h;
  // The header is copied out of the span rather than read in place, and the span must cover the
  // whole biSize that the header declares.
  std::memcpy(&h, info.data(), sizeof h);
  if (!headerUsable(h) || info.size() < h.biSize) return std::nullopt;
  return h;
}

}  // namespace

std::size_t dibImageSize(const BITMAPINFOHEADER& h) {
  if (!headerUsable(h)) return 0;
  const std::size_t stride = ((std::size_t(h.biWidth) * h.biBitCount + 31) / 32) * 4;
  // The absolute height times the 4-byte-padded stride. For example, a 10 by -5 image at 1 bpp has
  // stride 4, giving 20 bytes.
  return stride * std::size_t(h.biHeight < 0 ? -std::int64_t(h.biHeight) : h.biHeight);
}

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitCount, const void* bits) {
  // Planes must be 1 and negative sizes fail. A zero side yields a 1x1 monochrome bitmap.
  if (planes != 1 || (bitCount != 1 && bitCount != 24 && bitCount != 32) || width < 0 || height < 0) return 0;
  if (width == 0 || height == 0) return add(Bitmap::createDevice(1, 1, true));
  auto bmp = Bitmap::createDevice(width, height, bitCount == 1);
  if (bmp && bits) {
    const std::size_t rowBytes = ((std::size_t(width) * bitCount + 15) / 16) * 2;
    // The span length comes from the WORD-aligned row size, so `bits` must hold that many bytes.
    bmp->setDeviceBits({static_cast<const std::uint8_t*>(bits), rowBytes * std::size_t(height)}, int(bitCount));
  }
  return add(std::move(bmp));
}

HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height) {
  const auto dc = findDc(hdc);
  if (!dc || width < 0 || height < 0) return 0;
  if (width == 0 || height == 0) return add(Bitmap::createDevice(1, 1, true));
  const auto& current = dc->bitmap;
  // When a DIB section is selected, the new bitmap copies its depth, row order and colour table.
  if (current && current->isDib())
    return add(Bitmap::createDib(width, height, current->bitsPixel(), current->isTopDown(), current->colorTable()));
  return add(Bitmap::createDevice(width, height, dc->isMonochrome()));
}

HBITMAP CreateDIBSection(HDC hdc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE, DWORD) {
  // Cleared first, so every failure path leaves the caller's pointer null.
  if (bits) *bits = nullptr;
  if (!info) return 0;
  const BITMAPINFOHEADER& h = info->bmiHeader;
  // headerUsable also allows 4 and 8 bpp, but DIB sections here accept only 1, 24 or 32.
  if (!headerUsable(h) || (h.biBitCount != 1 && h.biBitCount != 24 && h.biBitCount != 32)) return 0;
  // The info span covers the header plus the table, at 2 bytes per entry for palette indices or 4
  // bytes for RGBQUADs.
  const std::size_t infoBytes = h.biSize + colorTableEntries(h) * (usage == DIB_PAL_COLORS ? 2 : 4);
  const auto table = readColorTable(h, {reinterpret_cast<const std::byte*>(info), infoBytes}, usage, findDc(hdc).get());
  const int height = h.biHeight < 0 ? -h.biHeight : h.biHeight;
  auto bmp = Bitmap::createDib(h.biWidth, height, h.biBitCount, h.biHeight < 0, table);
  // The pointer addresses the bitmap's own storage, in DIB layout.
  if (bmp && bits) *bits = bmp->bits();
  return add(std::move(bmp));
}

UINT SetDIBColorTable(HDC hdc, UINT start, UINT count, const RGBQUAD* colors) {
  const auto dc = findDc(hdc);
  // Needs a DIB section selected and a non-null array. A start at or past the table size returns
  // 0, and count is clipped to the table.
  if (!dc || !dc->bitmap || !dc->bitmap->isDib() || !colors) return 0;
  const std::size_t size = dc->bitmap->colorTable().size();
  if (start >= size) return 0;
  std::vector<Pixel> entries;
  for (UINT i = 0; i < count && start + i < size; ++i) entries.push_back(fromQuad(colors[i]) | (Pixel(colors[i].rgbReserved) << 24));
  dc->bitmap->setColorTable(start, entries);
  return UINT(entries.size());
}

UINT GetDIBColorTable(HDC hdc, UINT start, UINT count, RGBQUAD* colors) {
  const auto dc = findDc(hdc);
  if (!dc || !dc->bitmap || !colors) return 0;
  const auto& table = dc->bitmap->colorTable();
  UINT copied = 0;
  // No DIB check is made here. A device bitmap has an empty table, so nothing is copied and 0 is
  // returned.
  for (; copied < count && start + copied < table.size(); ++copied) colors[copied] = toQuad(table[start + copied]);
  return copied;
}

// With null `bits` it returns the full size. Otherwise it builds the whole image in the device
// layout and copies the first min(size, total) bytes. Monochrome white sets a bit, and colour
// pixels take four bytes each.
LONG GetBitmapBits(HBITMAP bitmap, LONG size, void* bits) {
  const auto bmp = findObject<Bitmap>(bitmap);
  if (!bmp || bmp->isDib() || size < 0) return 0;
  const LONG rowBytes = bmp->widthBytes();
  const LONG total = rowBytes * bmp->height();
  if (!bits) return total;
  std::vector<std::uint8_t> out(std::size_t(total), 0);
  for (int y = 0; y < bmp->height(); ++y) {
    std::uint8_t* row = out.data() + std::size_t(y) * std::size_t(rowBytes);
    for (int x = 0; x < bmp->width(); ++x) {
      const Pixel p = bmp->pixel(x, y);
      if (bmp->isDeviceMono()) {
        if (p) row[x >> 3] |= std::uint8_t(0x80 >> (x & 7));
      } else {
        std::memcpy(row + x * 4, &p, 4);
      }
    }
  }
  const LONG n = std::min(size, total);
  std::memcpy(bits, out.data(), std::size_t(n));
  return n;
}

LONG SetBitmapBits(HBITMAP bitmap, DWORD size, const void* bits) {
  const auto bmp = findObject<Bitmap>(bitmap);
  if (!bmp || bmp->isDib() || !bits) return 0;
  bmp->setDeviceBits({static_cast<const std::uint8_t*>(bits), size}, bmp->bitsPixel());
  // Reports the bytes consumed, capped at the whole image. A trailing partial row is ignored by
  // setDeviceBits.
  return LONG(std::min<std::size_t>(size, std::size_t(bmp->widthBytes()) * std::size_t(bmp->height())));
}

int StretchDIBits(HDC hdc, int x, int y, int width, int height, int srcX, int srcY, int srcWidth, int srcHeight,
                  const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop) {
  if (!info) return 0;
  const BITMAPINFOHEADER& h = info->bmiHeader;
  if (!headerUsable(h)) return 0;
  const std::size_t infoBytes = h.biSize + colorTableEntries(h) * (usage == DIB_PAL_COLORS ? 2 : 4);
  // The bits length is taken from the header alone. Null bits give an empty span, which the
  // checked form refuses for operations that read a source.
  const std::size_t bitBytes = bits ? dibImageSize(h) : 0;
  return StretchDIBitsChecked(hdc, x, y, width, height, srcX, srcY, srcWidth, srcHeight,
                              {static_cast<const std::byte*>(bits), bitBytes},
                              {reinterpret_cast<const std::byte*>(info), infoBytes}, usage, rop);
}

int StretchDIBitsChecked(HDC hdc, int x, int y, int width, int height, int srcX, int srcY, int srcWidth,
                         int srcHeight, std::span<const std::byte> bits, std::span<const std::byte> info, UINT usage,
                         DWORD rop) {
  const auto dc = findDc(hdc);
  const auto header = readHeader(info);
  if (!dc || !header || (usage != DIB_RGB_COLORS && usage != DIB_PAL_COLORS)) return 0;
  const BITMAPINFOHEADER& h = *header;
  const std::size_t tableBytes = colorTableEntries(h) * (usage == DIB_PAL_COLORS ? 2 : 4);
  if (info.size() < h.biSize + tableBytes) return 0;
  const std::size_t needed = dibImageSize(h);
  const std::uint8_t code = ropIndex(rop);
  // Operations that read the source need the complete image, while pattern-only operations never
  // touch `bits`.
  if (ropUsesSource(code) && (needed == 0 || bits.size() < needed)) return 0;
  // Keeping every value inside ±2^28 means sums such as x+width cannot overflow an int.
  constexpr long long kMax = 1 << 28;
  for (const long long v : {(long long)x, (long long)y, (long long)width, (long long)height, (long long)srcX,
                            (long long)srcY, (long long)srcWidth, (long long)srcHeight})
    if (v <= -kMax || v >= kMax) return 0;
  if (width == 0 || height == 0 || srcWidth == 0 || srcHeight == 0) return 0;
  // Raster operations without a source are handed to PatBlt, and success reports |srcHeight|
  // lines.
  if (!ropUsesSource(code)) return PatBlt(hdc, x, y, width, height, rop) ? std::abs(srcHeight) : 0;

  const int dibWidth = h.biWidth;
  const int dibHeight = h.biHeight < 0 ? -h.biHeight : h.biHeight;
  const bool bottomUp = h.biHeight > 0;
  // Source rectangle in top-down image rows; for bottom-up DIBs srcY counts from the bottom row.
  const int sx0 = std::min(srcX, srcX + srcWidth);
  const int sw = std::abs(srcWidth);
  const int sh = std::abs(srcHeight);
  const int syBottomBased = std::min(srcY, srcY + srcHeight);
  // For bottom-up images this flips to top-down rows. For example, with dibHeight 100, srcY 10 and
  // srcHeight 20, the top-down rows are 70 to 89.
  const int sy0 = bottomUp ? dibHeight - (syBottomBased + sh) : syBottomBased;
  const RECT area{sx0, sy0, sx0 + sw, sy0 + sh};
  // Parts of the request that lie off the image are left out of `pixels` and out of the
  // BlitSource's valid rectangle.
  const RECT onImage = intersect(area, RECT{0, 0, dibWidth, dibHeight});

  std::vector<Pixel> pixels;
  if (!isEmpty(onImage)) {
    const auto table = readColorTable(h, info, usage, dc.get());
    const std::size_t stride = ((std::size_t(dibWidth) * h.biBitCount + 31) / 32) * 4;
    const int n = onImage.right - onImage.left;
    pixels.reserve(std::size_t(n) * std::size_t(onImage.bottom - onImage.top));
    for (LONG row = onImage.top; row < onImage.bottom; ++row) {
      // Turns the top-down row back into its stored position.
      const std::size_t stored = bottomUp ? std::size_t(dibHeight - 1 - row) : std::size_t(row);
      const std::byte* line = bits.data() + stored * stride;
      for (LONG col = onImage.left; col < onImage.right; ++col)
        pixels.push_back(dc->bitmap ? dc->bitmap->quantize(dibPixel(line, col, h.biBitCount, table))
                                    : dibPixel(line, col, h.biBitCount, table));
    }
  }
  // The source spans the whole requested sw by sh area, with the valid part placed relative to the
  // area's origin.
  const BlitSource source(sw, sh, offsetRect(onImage, -area.left, -area.top), std::move(pixels));
  const RECT destLogical{std::min(x, x + width), std::min(y, y + height), std::max(x, x + width), std::max(y, y + height)};
  // An axis mirrors only when the destination and source signs differ, so two negative values
  // cancel.
  const bool mirrorX = (width < 0) != (srcWidth < 0);
  const bool mirrorY = (height < 0) != (srcHeight < 0);
  // A recording DC stores a snapshot that is drawn later into the mapped rectangle, and the swaps
  // reproduce the mirroring.
  if (dc->recorder) {
    auto img = std::make_shared<image::Image>(source.snapshot());
    dc->recorder->add(
        [destLogical, img, rop, mirrorX, mirrorY](Playback& p) {
          RECT t = p.rect(destLogical);
          if (mirrorX) std::swap(t.left, t.right);
          if (mirrorY) std::swap(t.top, t.bottom);
          drawImage(p.dc(), t, *img, rop);
        },
        destLogical);
    return sh;
  }
  transfer(*dc, destLogical, mirrorX, mirrorY, source, code);
  return sh;
}

}  // namespace gdi
