// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A Qt screenshot as the project's image type, for golden-image checks of Qt windows.
#include <QImage>

#include "platform/image/Image.h"

namespace test_support {

inline image::Image imageOf(const QImage& shot) {
  const QImage rgb = shot.convertToFormat(QImage::Format_RGB32);
  image::Image out(rgb.width(), rgb.height());
  for (int y = 0; y < rgb.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    for (int x = 0; x < rgb.width(); ++x) out.at(x, y) = row[x] | 0xFF000000u;
  }
  return out;
}

}  // namespace test_support
