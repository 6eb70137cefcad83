// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/components/pictures/PictureFile.h"

#include "platform/ole/PictureConvert.h"

#include <QImage>
#include <QImageReader>
#include <QString>

#include <cstdlib>
#include <vector>

namespace components {
namespace {

// With this threshold, alpha 127 is masked and alpha 128 is drawn; partial transparency is not
// kept.
constexpr int kOpaqueFrom = 128;  // icon pixels at least this opaque are drawn, the rest masked

std::string readerError(const QImageReader& reader) { return reader.errorString().toStdString(); }

// Every image an icon file holds; empty (with the reason) when it holds none.
std::vector<QImage> iconImages(QImageReader& reader, std::string& error) {
  std::vector<QImage> images;
  // A reported count of zero still reads once, from where the reader stands.
  const int count = std::max(reader.imageCount(), 1);
  for (int i = 0; i < count; ++i) {
    // The first image needs no jump; a failed jump ends the list there.
    if (i > 0 && !reader.jumpToImage(i)) break;
    QImage image = reader.read();
    // An unreadable image is skipped. Only the last reason is kept, and it is used only when no
    // image could be read.
    if (image.isNull()) {
      error = readerError(reader);
      continue;
    }
    images.push_back(std::move(image));
  }
  return images;
}

// Requires a non-empty list. Wanting 32 from widths 16, 24 and 48 gives distances 16, 8 and 16, so
// 24 is chosen; from 16 and 48 alone the tie goes to 48; at equal widths the deeper image wins.
const QImage& nearestIcon(const std::vector<QImage>& images, int wanted) {
  const QImage* best = &images.front();
  auto distance = [wanted](const QImage& image) { return std::abs(image.width() - wanted); };
  for (const QImage& image : images) {
    const int d = distance(image), bestD = distance(*best);
    if (d < bestD || (d == bestD && image.width() > best->width()) ||
        (d == bestD && image.width() == best->width() && image.depth() > best->depth()))
      best = &image;
  }
  return *best;
}

ole::PictureData iconData(const QImage& source) {
  // Converted so that each row can be read as 32-bit QRgb values, whatever format the file stored.
  const QImage image = source.convertToFormat(QImage::Format_ARGB32);
  ole::PictureData data;
  data.type = ole::PictureType::Icon;
  data.bitsPerPixel = 32;
  data.color = image::Image(image.width(), image.height());
  data.mask = image::Image(image.width(), image.height());
  for (int y = 0; y < image.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      const bool drawn = qAlpha(row[x]) >= kOpaqueFrom;
      // Under a set mask bit the colour is black, so the icon's second pass leaves the background.
      data.color.at(x, y) = drawn ? (row[x] & 0xFFFFFF) : 0;
      // The colour drops the alpha byte; the mask is white exactly where the pixel is not drawn.
      data.mask.at(x, y) = drawn ? 0 : 0xFFFFFF;
    }
  }
  return data;
}

// Per-channel blend, rounded: red 200 at alpha 128 over a white backdrop gives (200·128 + 255·127
// + 127) / 255 = 227. The result has no alpha byte.
std::uint32_t over(QRgb pixel, std::uint32_t backdrop) {
  const std::uint32_t alpha = std::uint32_t(qAlpha(pixel));
  auto channel = [&](std::uint32_t value, int shift) {
    const std::uint32_t below = (backdrop >> shift) & 0xFF;
    return ((value * alpha + below * (255 - alpha) + 127) / 255) << shift;
  };
  return channel(std::uint32_t(qRed(pixel)), 16) | channel(std::uint32_t(qGreen(pixel)), 8) |
         channel(std::uint32_t(qBlue(pixel)), 0);
}

ole::PictureData bitmapData(const QImage& source, std::uint32_t backdrop) {
  const QImage image = source.convertToFormat(QImage::Format_ARGB32);
  ole::PictureData data;
  data.type = ole::PictureType::Bitmap;
  // The depth comes from the source before conversion, so paletted and 24-bit files stay 24-bit.
  // Pixels of 32-bit files are still flattened over the backdrop.
  data.bitsPerPixel = source.depth() <= 24 ? 24 : 32;
  data.color = image::Image(image.width(), image.height());
  for (int y = 0; y < image.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) data.color.at(x, y) = over(row[x], backdrop);
  }
  return data;
}

}  // namespace

PictureFileData readPictureFile(const std::filesystem::path& file, const PictureFileOptions& options) {
  PictureFileData result;
  QImageReader reader(QString::fromStdString(file.string()));
  // The content decides the format, not the extension, so a PNG named .bmp is read as a PNG.
  reader.setDecideFormatFromContent(true);
  if (!reader.canRead()) {
    result.error = file.string() + ": " + (std::filesystem::exists(file) ? "not a picture file" : "no such file");
    return result;
  }
  // Only Qt's icon format takes the icon path, with its choice of size and its mask; every other
  // format becomes a bitmap.
  const bool icon = reader.format() == "ico";
  if (icon) {
    std::string error;
    const std::vector<QImage> images = iconImages(reader, error);
    if (images.empty()) {
      result.error = file.string() + ": " + (error.empty() ? "the icon file holds no icon" : error);
      return result;
    }
    result.data = iconData(nearestIcon(images, options.iconSize));
    return result;
  }
  // Only the reader's first image is used, for example the first frame of an animated GIF.
  const QImage image = reader.read();
  if (image.isNull()) {
    result.error = file.string() + ": " + readerError(reader);
    return result;
  }
  result.data = bitmapData(image, options.backdrop);
  return result;
}

PictureFileResult LoadPicture(const std::filesystem::path& file, const PictureFileOptions& options) {
  PictureFileResult result;
  PictureFileData read = readPictureFile(file, options);
  if (!read) {
    result.error = std::move(read.error);
    return result;
  }
  result.picture = ole::pictureFromData(read.data);
  // Reading succeeded here, so a null picture is reported as too large rather than as unreadable.
  if (!result.picture) result.error = file.string() + ": the picture is too large to make";
  return result;
}

}  // namespace components
