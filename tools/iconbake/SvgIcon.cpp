// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/iconbake/SvgIcon.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

namespace iconbake {
namespace {

// Premultiplied colour over the face: what the pixel looks like on the menu.
std::uint32_t overFace(QRgb premultiplied, std::uint32_t face) {
  // Blends premultiplied colour over an opaque face as value + face × (255 − alpha) / 255, rounded
  // by adding 127. For 0xD6 at 60 %: alpha 153, premultiplied 128, then (240 × 102 + 127) / 255 =
  // 96, giving 224 = 0xE0.
  const int alpha = qAlpha(premultiplied);
  const auto channel = [&](int value, int shift) {
    const int background = int((face >> shift) & 0xFF);
    return std::uint32_t(value + (background * (255 - alpha) + 127) / 255) << shift;
  };
  return channel(qRed(premultiplied), 16) | channel(qGreen(premultiplied), 8) | channel(qBlue(premultiplied), 0);
}

}  // namespace

SvgIconResult renderSvgIcon(const std::filesystem::path& file, int size, std::uint32_t face) {
  SvgIconResult result;
  QFile source(QString::fromStdString(file.string()));
  if (!source.open(QIODevice::ReadOnly)) {
    // Each error text starts with the file's path, so callers can report which icon failed.
    result.error = file.string() + ": cannot be read";
    return result;
  }
  // The whole file is handed to the renderer; a file that cannot be parsed leaves it invalid.
  QSvgRenderer renderer(source.readAll());
  if (!renderer.isValid()) {
    result.error = file.string() + ": not a drawing that can be rendered";
    return result;
  }
  QImage drawn(size, size, QImage::Format_ARGB32_Premultiplied);
  // Pixels the drawing never touches keep alpha 0, so they fall below the keep threshold.
  drawn.fill(Qt::transparent);
  {
    // The painter lives in its own scope, so it is ended before the pixels are read.
    QPainter painter(&drawn);
    renderer.render(&painter, QRectF(0, 0, size, size));
  }
  result.images.color = image::Image(size, size, 0);
  // Every pixel starts as colour 0 with the mask set; only kept pixels are overwritten below.
  result.images.mask = image::Image(size, size, 0xFFFFFF);
  for (int y = 0; y < size; ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(drawn.constScanLine(y));
    for (int x = 0; x < size; ++x) {
      // A pixel at 60 % (alpha 153) is kept; one at 40 % (alpha 102) is skipped and stays
      // transparent.
      if (qAlpha(row[x]) < kKeepAlpha) continue;
      result.images.color.at(x, y) = overFace(row[x], face);
      result.images.mask.at(x, y) = 0;
    }
  }
  return result;
}

}  // namespace iconbake
