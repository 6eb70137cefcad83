// SPDX-License-Identifier: GPL-3.0-or-later
// The program's icon as the desktop draws it: the scalable drawing shows the same picture as the
// PNG icons drawn beside it, at both of their sizes.
#include <gtest/gtest.h>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdlib>

namespace {

const QString kPictures = QStringLiteral(LOOPORA_SHARE "/pictures/");

QImage rendered(QSvgRenderer& svg, int size) {
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  svg.render(&painter);
  return image.convertToFormat(QImage::Format_ARGB32);
}

// The mean difference of the channels over all pixels, 0 to 255.
double meanDifference(const QImage& a, const QImage& b) {
  double sum = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      for (int shift : {0, 8, 16, 24}) sum += std::abs(int((p >> shift) & 0xFF) - int((q >> shift) & 0xFF));
    }
  }
  return sum / (4.0 * a.width() * a.height());
}

TEST(ProgramIcon, TheScalableIconDrawsThePngIcon) {
  QSvgRenderer svg(kPictures + "loopora.svg");
  ASSERT_TRUE(svg.isValid());
  EXPECT_EQ(svg.viewBox(), QRect(0, 0, 256, 256));
  for (const auto& [file, size] : {std::pair{"loopora.png", 256}, std::pair{"loopora-48.png", 48}}) {
    const QImage png = QImage(kPictures + file).convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(png.size(), QSize(size, size)) << file;
    // Both are drawn by Qt's raster painter from the same paths; a little room for rounding.
    EXPECT_LT(meanDifference(rendered(svg, size), png), 0.5) << file;
    // The measure tells pictures apart: the icon mirrored (the arrow on the other side) is far off.
    EXPECT_GT(meanDifference(rendered(svg, size), png.mirrored(true, false)), 5.0) << file;
  }
}

}  // namespace
