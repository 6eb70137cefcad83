// SPDX-License-Identifier: GPL-3.0-or-later
// Device-independent bits reach the drawing code from saved property data and from callers' byte
// arrays (cMemDC::SetDIBits): any header, any sizes and any bytes must never read or write out of
// bounds, on colour, monochrome and 1-bpp DIB surfaces.
#include "fuzz/ProcessorBudget.h"
#include "platform/gdi/Gdi.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

using namespace gdi;

// Reads fixed-size fields from the front of the input; missing bytes read as zero.
class Reader {
 public:
  Reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  template <class T>
  T take() {
    T value{};
    const std::size_t n = std::min(sizeof(T), size_ - pos_);
    std::memcpy(&value, data_ + pos_, n);
    pos_ += n;
    return value;
  }
  std::span<const std::byte> rest() const { return {reinterpret_cast<const std::byte*>(data_) + pos_, size_ - pos_}; }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

HBITMAP targetBitmap(std::uint8_t kind) {
  switch (kind % 3) {
    case 0: return CreateBitmap(37, 23, 1, 32, nullptr);
    case 1: return CreateBitmap(37, 23, 1, 1, nullptr);
    default: {
      struct {
        BITMAPINFOHEADER header;
        RGBQUAD colors[2];
      } info;
      info.header.biWidth = 37;
      info.header.biHeight = 23;
      info.header.biBitCount = 1;
      info.colors[1] = {255, 255, 255, 0};
      void* bits = nullptr;
      return CreateDIBSection(0, reinterpret_cast<const BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits, 0, 0);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzz_support::ProcessorBudget budget(size);
  Reader in(data, size);
  const auto kind = in.take<std::uint8_t>();
  const auto rop = in.take<std::uint8_t>();
  const auto mode = in.take<std::uint8_t>();
  std::int16_t coords[8];
  for (auto& c : coords) c = in.take<std::int16_t>();
  const auto headerBytes = in.take<std::uint8_t>();
  const auto infoBytes = in.rest().first(std::min<std::size_t>(in.rest().size(), std::size_t(headerBytes) + 8));
  const auto bits = in.rest().subspan(infoBytes.size());

  const HDC dc = CreateCompatibleDC(0);
  const HBITMAP bitmap = targetBitmap(kind);
  const HGDIOBJ old = SelectObject(dc, bitmap);
  SetStretchBltMode(dc, 1 + mode % 4);
  StretchDIBitsChecked(dc, coords[0], coords[1], coords[2], coords[3], coords[4], coords[5], coords[6], coords[7], bits,
                       infoBytes, mode & 0x10 ? DIB_PAL_COLORS : DIB_RGB_COLORS, DWORD(rop) << 16);

  // The platform's form, given exactly the bytes its header asks for (as cMemDC::SetDIBits does).
  if (infoBytes.size() >= sizeof(BITMAPINFOHEADER)) {
    BITMAPINFOHEADER header;
    std::memcpy(&header, infoBytes.data(), sizeof header);
    header.biSize = sizeof header;
    const std::size_t needed = dibImageSize(header);
    if (needed > 0 && needed <= bits.size() && header.biBitCount > 8) {
      std::vector<std::byte> exact(bits.begin(), bits.begin() + std::ptrdiff_t(needed));
      StretchDIBits(dc, coords[0], coords[1], header.biWidth, header.biHeight, 0, 0, header.biWidth, header.biHeight,
                    exact.data(), reinterpret_cast<const BITMAPINFO*>(&header), DIB_RGB_COLORS, SRCCOPY);
    }
  }
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  return 0;
}
