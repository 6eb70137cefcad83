// SPDX-License-Identifier: GPL-3.0-or-later
// Draws Loopora's pictures (logo, decoration, progress bar, region marker, splash, program icon) into
// PNG files (and the icon also as SVG) at build time, so every picture the program shows is made here and can be changed here.
//
//   loopora_draw_pictures OUTPUT_FOLDER
#include <QColor>
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QSvgGenerator>

#include <cmath>
#include <cstdio>
#include <functional>

namespace {

const QColor kDeepBlue(29, 78, 137);
const QColor kSkyBlue(152, 183, 218);
const QColor kOrange(245, 132, 18);
const QColor kPaleBlue(234, 242, 251);

const char* const kLatinFace = "DejaVu Sans";
const char* const kChineseFace = "WenQuanYi Micro Hei";

QFont font(const char* face, int pixels, bool bold) {
  QFont f(face);
  f.setPixelSize(pixels);
  f.setBold(bold);
  f.setHintingPreference(QFont::PreferFullHinting);
  return f;
}

// A ring that almost closes, with an arrowhead at its end: the repeat in "Loopora".
void drawLoopMark(QPainter& p, QPointF centre, double radius, double thickness, const QColor& colour) {
  const double gapDegrees = 50;
  const double startDegrees = 90 - gapDegrees / 2;  // Qt angles run counter-clockwise from 3 o'clock
  const double spanDegrees = -(360 - gapDegrees);
  QPen pen(colour, thickness, Qt::SolidLine, Qt::RoundCap);
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
  const QRectF box(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
  p.drawArc(box, int(startDegrees * 16), int(spanDegrees * 16));

  // The arc ends just right of the top; the head points on, clockwise, towards where the arc began.
  const double endRadians = (startDegrees + spanDegrees) * M_PI / 180;
  const QPointF tip(centre.x() + radius * std::cos(endRadians), centre.y() - radius * std::sin(endRadians));
  const QPointF along(std::sin(endRadians), std::cos(endRadians));  // clockwise tangent, y down
  const QPointF across(std::cos(endRadians), -std::sin(endRadians));
  const double head = thickness * 1.6;
  QPainterPath arrow;
  arrow.moveTo(tip + along * head * 1.2);
  arrow.lineTo(tip + across * head);
  arrow.lineTo(tip - across * head);
  arrow.closeSubpath();
  p.setPen(Qt::NoPen);
  p.setBrush(colour);
  p.drawPath(arrow);
}

// Bars of a sound wave, tallest in the middle, across `area`.
void drawWaveBars(QPainter& p, QRectF area, int bars, const QColor& colour) {
  p.setPen(Qt::NoPen);
  p.setBrush(colour);
  const double step = area.width() / bars;
  for (int i = 0; i < bars; ++i) {
    const double phase = double(i) / (bars - 1);
    const double envelope = std::sin(phase * M_PI);
    const double level = 0.25 + 0.75 * envelope * (0.6 + 0.4 * std::fabs(std::sin(i * 1.7)));
    const double h = area.height() * level;
    const QRectF bar(area.left() + i * step + step * 0.2, area.center().y() - h / 2, step * 0.6, h);
    p.drawRoundedRect(bar, step * 0.3, step * 0.3);
  }
}

QImage canvas(int width, int height, const QColor& fill = Qt::transparent) {
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  image.fill(fill);
  return image;
}

void begin(QPainter& p) {
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
}

QImage logo() {
  QImage image = canvas(153, 38, Qt::white);
  QPainter p(&image);
  begin(p);
  drawLoopMark(p, {19, 19}, 12.5, 4.5, kOrange);
  p.setPen(kDeepBlue);
  p.setFont(font(kLatinFace, 24, true));
  p.drawText(QRectF(38, 0, 115, 38), Qt::AlignVCenter | Qt::AlignLeft, "Loopora");
  return image;
}

// Behind the top area of the main window: pale, so the labels over it stay easy to read.
QImage decoration() {
  QImage image = canvas(232, 120, Qt::white);
  QPainter p(&image);
  begin(p);
  QLinearGradient wash(0, 0, 232, 0);
  wash.setColorAt(0, Qt::white);
  wash.setColorAt(0.5, kPaleBlue);
  wash.setColorAt(1, Qt::white);
  p.fillRect(image.rect(), wash);
  for (int line = 0; line < 3; ++line) {
    QPainterPath wave;
    const double baseline = 18 + line * 9;
    for (int x = 0; x <= 232; x += 2) {
      const double y = baseline + 6 * std::sin(x / 18.0 + line * 1.3) * std::sin(x * M_PI / 232);
      x == 0 ? wave.moveTo(x, y) : wave.lineTo(x, y);
    }
    QColor colour = line == 1 ? kOrange : kSkyBlue;
    colour.setAlpha(line == 1 ? 70 : 110);
    p.setPen(QPen(colour, 1.5));
    p.drawPath(wave);
  }
  return image;
}

// The progress bar p1, stretched to the window's width.
QImage bar() {
  QImage image = canvas(400, 12, Qt::white);
  QPainter p(&image);
  begin(p);
  QLinearGradient groove(0, 0, 0, 12);
  groove.setColorAt(0, QColor(214, 228, 243));
  groove.setColorAt(0.5, kSkyBlue);
  groove.setColorAt(1, QColor(118, 152, 194));
  p.setPen(QPen(QColor(92, 124, 166), 1));
  p.setBrush(groove);
  p.drawRoundedRect(QRectF(0.5, 1.5, 399, 9), 4.5, 4.5);
  return image;
}

// The region marker pP, stretched over the repeat region.
QImage marker() {
  QImage image = canvas(16, 8);
  QPainter p(&image);
  QLinearGradient fill(0, 0, 0, 8);
  fill.setColorAt(0, QColor(255, 186, 102));
  fill.setColorAt(1, kOrange.darker(115));
  p.fillRect(image.rect(), fill);
  return image;
}

QImage splash() {
  QImage image = canvas(448, 214);
  QPainter p(&image);
  begin(p);
  QLinearGradient sky(0, 0, 448, 214);
  sky.setColorAt(0, kDeepBlue);
  sky.setColorAt(1, QColor(46, 124, 170));
  p.fillRect(image.rect(), sky);
  QRadialGradient glow(QPointF(86, 92), 90);
  glow.setColorAt(0, QColor(255, 255, 255, 60));
  glow.setColorAt(1, QColor(255, 255, 255, 0));
  p.fillRect(image.rect(), glow);

  drawLoopMark(p, {86, 92}, 46, 11, kOrange);
  drawWaveBars(p, QRectF(62, 74, 48, 36), 7, Qt::white);

  p.setPen(Qt::white);
  p.setFont(font(kLatinFace, 46, true));
  p.drawText(QRectF(160, 38, 280, 60), Qt::AlignLeft | Qt::AlignVCenter, "Loopora");
  p.setFont(font(kChineseFace, 20, false));
  p.drawText(QRectF(164, 100, 280, 30), Qt::AlignLeft | Qt::AlignVCenter, "英语听力复读与听写");
  p.setPen(kSkyBlue);
  p.setFont(font(kLatinFace, 12, false));
  p.drawText(QRectF(164, 134, 280, 20), Qt::AlignLeft | Qt::AlignVCenter, "1.00");

  QColor waves = kSkyBlue;
  waves.setAlpha(90);
  drawWaveBars(p, QRectF(0, 174, 448, 34), 56, waves);
  p.setPen(QPen(QColor(255, 255, 255, 80), 1));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRectF(0.5, 0.5, 447, 213));
  return image;
}

// The program's icon on a 256-unit square.
void paintIcon(QPainter& p) {
  QLinearGradient face(0, 0, 256, 256);
  face.setColorAt(0, QColor(52, 112, 184));
  face.setColorAt(1, kDeepBlue);
  p.setPen(Qt::NoPen);
  p.setBrush(face);
  p.drawRoundedRect(QRectF(12, 12, 232, 232), 44, 44);
  drawLoopMark(p, {128, 132}, 78, 20, kOrange);
  drawWaveBars(p, QRectF(80, 92, 96, 80), 7, Qt::white);
}

QImage icon(int size) {
  QImage image = canvas(size, size);
  QPainter p(&image);
  begin(p);
  p.scale(size / 256.0, size / 256.0);
  paintIcon(p);
  return image;
}

// The same icon as a scalable drawing, for desktops that draw icons at any size.
bool saveScalableIcon(const QDir& folder, const char* name) {
  const QString path = folder.filePath(name);
  QSvgGenerator svg;
  svg.setFileName(path);
  svg.setSize(QSize(256, 256));
  svg.setViewBox(QRect(0, 0, 256, 256));
  svg.setTitle("Loopora");
  QPainter p;
  if (!p.begin(&svg)) {
    std::fprintf(stderr, "loopora_draw_pictures: cannot write %s\n", qPrintable(path));
    return false;
  }
  begin(p);
  paintIcon(p);
  return p.end();
}

bool save(const QImage& image, const QDir& folder, const char* name) {
  const QString path = folder.filePath(name);
  if (image.save(path, "PNG")) return true;
  std::fprintf(stderr, "loopora_draw_pictures: cannot write %s\n", qPrintable(path));
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);  // fonts need it; run with QT_QPA_PLATFORM=offscreen
  if (argc != 2) {
    std::fprintf(stderr, "usage: loopora_draw_pictures OUTPUT_FOLDER\n");
    return 2;
  }
  QDir folder(QString::fromLocal8Bit(argv[1]));
  if (!folder.mkpath(".")) {
    std::fprintf(stderr, "loopora_draw_pictures: cannot create %s\n", argv[1]);
    return 1;
  }
  bool ok = true;
  ok &= save(logo(), folder, "logo.png");
  ok &= save(decoration(), folder, "decoration.png");
  ok &= save(bar(), folder, "bar.png");
  ok &= save(marker(), folder, "marker.png");
  ok &= save(splash(), folder, "splash.png");
  ok &= save(icon(256), folder, "loopora.png");
  ok &= save(icon(48), folder, "loopora-48.png");
  ok &= saveScalableIcon(folder, "loopora.svg");
  return ok ? 0 : 1;
}
