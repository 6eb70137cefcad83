// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ole/PictureConvert.h"

#include "platform/gdi/Gdi.h"
#include "platform/ole/PicturePacking.h"

#include <cstring>
#include <vector>

namespace ole {
namespace {

// Keeps red, green and blue and clears the top byte.
constexpr std::uint32_t kRgbMask = 0x00FFFFFF;

// A memory context holding one bitmap for as long as it lives.
class SelectedBitmap {
 public:
  // ok() is true only when the selection returned a previous object. The destructor puts that
  // object back before deleting the context, which frees the bitmap for selection elsewhere.
  explicit SelectedBitmap(HBITMAP bitmap) : dc_(gdi::CreateCompatibleDC(0)) {
    if (dc_) old_ = gdi::SelectObject(dc_, bitmap);
  }
  ~SelectedBitmap() {
    if (old_) gdi::SelectObject(dc_, old_);
    if (dc_) gdi::DeleteDC(dc_);
  }
  SelectedBitmap(const SelectedBitmap&) = delete;
  SelectedBitmap& operator=(const SelectedBitmap&) = delete;
  bool ok() const { return old_ != 0; }
  HDC dc() const { return dc_; }

 private:
  HDC dc_ = 0;
  HGDIOBJ old_ = 0;
};

bool sizeAllowed(int width, int height) {
  // The product is taken in long long so that sizes such as 50000 by 50000 cannot overflow int.
  return width > 0 && height > 0 && (long long)width * height <= kMaxSavedPixels;
}

// A top-down 32-bit DIB section, so that its bits read as rows of 0x00RRGGBB words.
HBITMAP createTopDownDib(int width, int height, void** bits) {
  gdi::BITMAPINFO info{};
  info.bmiHeader.biWidth = width;
  // A negative height makes the rows run top-down like an Image. 32-bit rows need no padding, so
  // the bits copy straight into its pixels.
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biBitCount = 32;
  return gdi::CreateDIBSection(0, &info, gdi::DIB_RGB_COLORS, bits, 0, 0);
}

// A top-down 24-bit DIB section holding the pixels: a 24-bit picture keeps its depth when loaded.
HBITMAP create24Bit(const image::Image& pixels) {
  gdi::BITMAPINFO info{};
  info.bmiHeader.biWidth = pixels.width;
  info.bmiHeader.biHeight = -pixels.height;
  info.bmiHeader.biBitCount = 24;
  void* bits = nullptr;
  const HBITMAP bitmap = gdi::CreateDIBSection(0, &info, gdi::DIB_RGB_COLORS, &bits, 0, 0);
  if (!bitmap || !bits) {
    if (bitmap) gdi::DeleteObject(bitmap);
    return 0;
  }
  // Example: width 5 needs 15 bytes, which are padded to 16.
  const std::size_t rowBytes = ((std::size_t(pixels.width) * 3 + 3) / 4) * 4;  // DWORD-aligned rows
  auto* rows = static_cast<std::uint8_t*>(bits);
  for (int y = 0; y < pixels.height; ++y) {
    std::uint8_t* out = rows + std::size_t(y) * rowBytes;
    for (int x = 0; x < pixels.width; ++x) {
      const std::uint32_t p = pixels.at(x, y);
      *out++ = std::uint8_t(p);        // blue
      *out++ = std::uint8_t(p >> 8);   // green
      *out++ = std::uint8_t(p >> 16);  // red
    }
  }
  return bitmap;
}

HBITMAP createMonochrome(const image::Image& pixels) {
  // Example: width 10 needs 10 bits, which are padded to 2 bytes. A pixel with any nonzero RGB
  // sets its bit, with the most significant bit leftmost.
  const std::size_t rowBytes = ((std::size_t(pixels.width) + 15) / 16) * 2;  // WORD-aligned rows
  std::vector<std::uint8_t> bits(rowBytes * std::size_t(pixels.height), 0);
  for (int y = 0; y < pixels.height; ++y)
    for (int x = 0; x < pixels.width; ++x)
      if (pixels.at(x, y) & kRgbMask)
        bits[std::size_t(y) * rowBytes + std::size_t(x / 8)] |= std::uint8_t(0x80 >> (x % 8));
  return gdi::CreateBitmap(pixels.width, pixels.height, 1, 1, bits.data());
}

}  // namespace

std::optional<BitmapPixels> readBitmapPixels(HBITMAP bitmap) {
  gdi::BITMAP info{};
  // The depth reported is bits per pixel times planes. Going through BitBlt into a 32-bit DIB
  // makes any depth read back as 0x00RRGGBB words.
  if (gdi::GetObjectType(bitmap) != gdi::OBJ_BITMAP || !gdi::GetObject(bitmap, sizeof info, &info)) return std::nullopt;
  if (!sizeAllowed(info.bmWidth, info.bmHeight)) return std::nullopt;
  SelectedBitmap source(bitmap);
  // Fails when the bitmap cannot be selected into a new context.
  if (!source.ok()) return std::nullopt;
  void* bits = nullptr;
  const HBITMAP dib = createTopDownDib(info.bmWidth, info.bmHeight, &bits);
  if (!dib || !bits) {
    if (dib) gdi::DeleteObject(dib);
    return std::nullopt;
  }
  BitmapPixels result{image::Image(info.bmWidth, info.bmHeight), info.bmBitsPixel * info.bmPlanes};
  {
    SelectedBitmap target(dib);
    // A monochrome source copies as black (0) and white (1) with the context's default colours.
    gdi::BitBlt(target.dc(), 0, 0, info.bmWidth, info.bmHeight, source.dc(), 0, 0, gdi::SRCCOPY);
    std::memcpy(result.pixels.pixels.data(), bits, result.pixels.pixels.size() * sizeof(std::uint32_t));
  }
  gdi::DeleteObject(dib);
  for (std::uint32_t& p : result.pixels.pixels) p &= kRgbMask;
  return result;
}

HBITMAP createBitmapFromPixels(const image::Image& pixels, int bitsPerPixel) {
  if (!sizeAllowed(pixels.width, pixels.height) ||
      pixels.pixels.size() != std::size_t(pixels.width) * std::size_t(pixels.height))
    return 0;
  // Depth 1 and depth 24 keep their form. Any other depth gives a 32-bit bitmap with the top bytes
  // cleared.
  if (bitsPerPixel == 1) return createMonochrome(pixels);
  if (bitsPerPixel == 24) return create24Bit(pixels);
  std::vector<std::uint32_t> rows(pixels.pixels.size());
  for (std::size_t i = 0; i < rows.size(); ++i) rows[i] = pixels.pixels[i] & kRgbMask;
  return gdi::CreateBitmap(pixels.width, pixels.height, 1, 32, rows.data());
}

std::optional<PictureData> pictureToData(const StdPicture& picture) {
  PictureData data;
  switch (picture.Type()) {
    case PICTYPE_NONE:
    case PICTYPE_UNINITIALIZED:
      // An empty picture saves as a default PictureData.
      return data;
    case PICTYPE_BITMAP: {
      auto bitmap = readBitmapPixels(picture.Handle());
      if (!bitmap) return std::nullopt;
      data.type = PictureType::Bitmap;
      // Depths other than 1, 24 or 32 are saved as 32.
      data.bitsPerPixel = isSavedDepth(bitmap->bitsPerPixel) ? bitmap->bitsPerPixel : 32;
      data.color = std::move(bitmap->pixels);
      return data;
    }
    case PICTYPE_ICON: {
      gdi::ICONINFO info{};
      // GetIconInfo hands over new mask and colour bitmaps; both are deleted once they have been
      // read.
      if (!gdi::GetIconInfo(picture.Handle(), &info)) return std::nullopt;
      auto mask = readBitmapPixels(info.hbmMask);
      auto color = info.hbmColor ? readBitmapPixels(info.hbmColor) : std::nullopt;
      if (info.hbmMask) gdi::DeleteObject(info.hbmMask);
      if (info.hbmColor) gdi::DeleteObject(info.hbmColor);
      // Both images must read and match in size.
      if (!mask || !color || mask->pixels.width != color->pixels.width || mask->pixels.height != color->pixels.height)
        return std::nullopt;  // monochrome icons (mask over image in one bitmap) have no saved form
      data.type = PictureType::Icon;
      data.bitsPerPixel = isSavedDepth(color->bitsPerPixel) ? color->bitsPerPixel : 32;
      data.color = std::move(color->pixels);
      data.mask = std::move(mask->pixels);
      return data;
    }
    default:
      return std::nullopt;
  }
}

std::shared_ptr<StdPicture> pictureFromData(const PictureData& data) {
  std::shared_ptr<StdPicture> picture;
  PICTDESC desc;
  if (data.type == PictureType::Bitmap) {
    desc.picType = PICTYPE_BITMAP;
    desc.hbitmap = createBitmapFromPixels(data.color, isSavedDepth(data.bitsPerPixel) ? data.bitsPerPixel : 32);
    if (!desc.hbitmap) return nullptr;
    // `true` gives the picture ownership of the handle. If creation fails, the handle is deleted
    // here instead.
    if (FAILED(OleCreatePictureIndirect(&desc, true, &picture))) gdi::DeleteObject(desc.hbitmap);
    return picture;
  }
  if (data.type == PictureType::Icon) {
    // A mask that does not match the colour image is replaced with an all-zero mask of the colour
    // image's size.
    const bool maskFits = data.mask.width == data.color.width && data.mask.height == data.color.height;
    gdi::ICONINFO info{};
    info.fIcon = TRUE;
    // The colour image is rebuilt at 24 or 32 bits only, so a 1-bit colour image comes back as
    // 32-bit.
    info.hbmColor = createBitmapFromPixels(data.color, data.bitsPerPixel == 24 ? 24 : 32);
    info.hbmMask =
        createBitmapFromPixels(maskFits ? data.mask : image::Image(data.color.width, data.color.height, 0), 1);
    desc.picType = PICTYPE_ICON;
    // The icon is made only when both bitmaps exist.
    desc.hicon = info.hbmColor && info.hbmMask ? gdi::CreateIconIndirect(&info) : 0;
    if (info.hbmColor) gdi::DeleteObject(info.hbmColor);  // the icon holds copies of both
    if (info.hbmMask) gdi::DeleteObject(info.hbmMask);
    if (!desc.hicon) return nullptr;
    if (FAILED(OleCreatePictureIndirect(&desc, true, &picture))) gdi::DestroyIcon(desc.hicon);
    return picture;
  }
  return nullptr;
}

}  // namespace ole
