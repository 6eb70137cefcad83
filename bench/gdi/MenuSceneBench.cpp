// SPDX-License-Identifier: GPL-3.0-or-later
// A menu item painted with cMemDC on the GDI stand-in and the same scene with Qt's raster painter on
// a QImage, in one run; prints how long ours takes relative to Qt's. Also times TransBlt and
// DisabledBlt of a 26x26 image, the per-item costs of bitmaps and disabled bitmaps.
#include "menuctl/draw/cMemDC.h"

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

namespace {

using namespace orvane;

constexpr int kWidth = 200;
constexpr int kHeight = 31;
constexpr LONG kMagenta = 0xFF00FF;
const char* const kCaption = "打开听力文件...(&A)  Ctrl+O";
const char* const kQtCaption = "打开听力文件...(A)  Ctrl+O";

// A 24x24 picture on a magenta background: what menu bitmaps look like before their key is removed.
void drawIcon(cMemDC& icon, int size) {
  icon.Init(size, size, 0, 0);
  icon.Cls(kMagenta);
  icon.Rectangle(3, 3, size - 3, size - 3, 0x3070C0, 0, 0x000000, 0);
  icon.DrawLine(5, size / 2, size - 5, size / 2, 0xFFFFFF);
}

void BM_MenuItem_cMemDC(benchmark::State& state) {
  cMemDC dc;
  dc.Init(kWidth, kHeight, 0, 0);
  auto font = StdFont::create();
  font->setName("宋体");
  font->setSize(9);
  dc.setFont(font);
  dc.setBackStyle(gdi::TRANSPARENT);
  cMemDC icon;
  drawIcon(icon, 24);
  for (auto _ : state) {
    dc.Cls(0xF0F0F0);
    dc.FillGradient(0, 0, kWidth, kHeight, 0xF8E8D8, 0xC09070, false);
    dc.DrawLine(30, 2, 30, kHeight - 2, 0x808080);
    icon.TransBlt(dc.hDC(), 3, 3, 24, 24, 0, 0, kMagenta);
    LONG l = 34, t = 0, r = kWidth - 4, b = kHeight;
    dc.DrawText(kCaption, l, t, r, b, gdi::DT_SINGLELINE | gdi::DT_VCENTER);
    benchmark::DoNotOptimize(dc.GetPixel(0, 0));
  }
}

void BM_MenuItem_QtRaster(benchmark::State& state) {
  QImage canvas(kWidth, kHeight, QImage::Format_RGB32);
  QImage icon(24, 24, QImage::Format_ARGB32_Premultiplied);
  icon.fill(Qt::transparent);
  {
    QPainter p(&icon);
    p.setPen(Qt::black);
    p.setBrush(QColor(0xC0, 0x70, 0x30));
    p.drawRect(3, 3, 17, 17);
    p.setPen(Qt::white);
    p.drawLine(5, 12, 18, 12);
  }
  QFont font("WenQuanYi Micro Hei");
  font.setPixelSize(12);
  QLinearGradient gradient(0, 0, kWidth, 0);
  gradient.setColorAt(0, QColor(0xD8, 0xE8, 0xF8));
  gradient.setColorAt(1, QColor(0x70, 0x90, 0xC0));
  for (auto _ : state) {
    QPainter p(&canvas);
    p.fillRect(canvas.rect(), QColor(0xF0, 0xF0, 0xF0));
    p.fillRect(canvas.rect(), gradient);
    p.setPen(QColor(0x80, 0x80, 0x80));
    p.drawLine(30, 2, 30, kHeight - 3);
    p.drawImage(3, 3, icon);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(QRect(34, 0, kWidth - 38, kHeight), Qt::AlignVCenter | Qt::AlignLeft, QString::fromUtf8(kQtCaption));
    p.end();
    benchmark::DoNotOptimize(canvas.constBits());
  }
}

void BM_TransBlt26(benchmark::State& state) {
  cMemDC icon, dest;
  drawIcon(icon, 26);
  dest.Init(26, 26, 0, 0);
  dest.Cls(0xF0F0F0);
  for (auto _ : state) icon.TransBlt(dest.hDC(), 0, 0, 26, 26, 0, 0, kMagenta);
}

void BM_DisabledBlt26(benchmark::State& state) {
  cMemDC icon, dest;
  drawIcon(icon, 26);
  dest.Init(26, 26, 0, 0);
  dest.Cls(0xF0F0F0);
  for (auto _ : state) icon.DisabledBlt(dest.hDC(), 0, 0, 26, 26, 0, 0, kMagenta, 0xFFFFFF, 0x808080);
}

BENCHMARK(BM_MenuItem_cMemDC);
BENCHMARK(BM_MenuItem_QtRaster);
BENCHMARK(BM_TransBlt26);
BENCHMARK(BM_DisabledBlt26);

// Prints as usual and keeps each benchmark's CPU time per iteration for the ratio at the end (CPU time,
// because other work on a shared machine stretches wall-clock time unevenly).
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) times[run.benchmark_name()] = run.GetAdjustedCPUTime();
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double ours = reporter.times["BM_MenuItem_cMemDC"];
  const double qt = reporter.times["BM_MenuItem_QtRaster"];
  if (ours > 0 && qt > 0)
    std::printf("menu item: cMemDC takes %.2fx the time of Qt's raster painter (%s)\n", ours / qt,
                ours <= qt ? "not slower" : "slower");
  return 0;
}
