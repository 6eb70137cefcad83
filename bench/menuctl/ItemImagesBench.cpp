// SPDX-License-Identifier: GPL-3.0-or-later
// Each of the four item images at 24 pixels as the control makes it (through GetPixel and SetPixel
// for every pixel), beside a peer that does the same work on a plain pixel array, so the cost of
// going through the surface one pixel at a time shows as a ratio. Also times a whole RefreshMetrics.
#include "menuctl/Velomenu.h"

#include "platform/gdi/Gdi.h"
#include "platform/ole/PictureConvert.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

namespace {

using namespace orvane;

constexpr LONG kBitmapSize = 24;

std::shared_ptr<StdPicture> testIcon() {
  ole::PictureData data;
  data.type = ole::PictureType::Icon;
  data.color = image::Image(24, 24);
  data.mask = image::Image(24, 24);
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 24; ++x) {
      const bool clear = x < 2 || y < 2 || x > 21 || y > 21;
      data.mask.at(x, y) = clear ? 0xFFFFFF : 0;
      data.color.at(x, y) = clear ? 0 : (y < 12 ? 0xFFF0C0 : 0x803020);
    }
  return ole::pictureFromData(data);
}

std::shared_ptr<Velomenu> control() {
  auto c = Velomenu::create();
  c->Initialize(nullptr);
  c->setBitmapSize(kBitmapSize);
  return c;
}

template <class Make>
void runMaker(benchmark::State& state, Make make) {
  const auto c = control();
  const auto icon = testIcon();
  for (auto _ : state) {
    std::unique_ptr<cMemDC> image;
    make(*c, icon, image);
    benchmark::DoNotOptimize(image.get());
  }
}

void BM_PlainImage(benchmark::State& state) {
  runMaker(state, [](Velomenu& c, auto& pic, auto& out) { c.MakePlainImage(pic, kMagenta, out); });
}
void BM_FadedImage(benchmark::State& state) {
  runMaker(state, [](Velomenu& c, auto& pic, auto& out) { c.MakeFadedImage(pic, kMagenta, out); });
}
void BM_RaisedImage(benchmark::State& state) {
  runMaker(state, [](Velomenu& c, auto& pic, auto& out) { c.MakeRaisedImage(pic, kMagenta, out); });
}
void BM_DisabledImage(benchmark::State& state) {
  runMaker(state, [](Velomenu& c, auto& pic, auto& out) {
    c.MakeDisabledImage(pic, kMagenta, Velomenu::Luminance(c.Colors().Column), out);
  });
}

// The peer: the plain image, then the faded pass read and written straight in the surface's pixels
// (a copy out and back), the way a painter with direct pixel access would do it.
void BM_FadedImage_DirectPixels(benchmark::State& state) {
  const auto c = control();
  const auto icon = testIcon();
  const LONG column = c->Colors().Column;
  for (auto _ : state) {
    std::unique_ptr<cMemDC> image;
    c->MakePlainImage(icon, kMagenta, image);
    auto pixels = gdi::dcImage(image->hDC());
    for (std::uint32_t& p : pixels->pixels) {
      const LONG bgr = LONG((p & 0xFF) << 16 | (p & 0xFF00) | (p >> 16 & 0xFF));
      if (bgr != kMagenta) p = std::uint32_t(Velomenu::BlendColor(column, bgr, 70));
    }
    benchmark::DoNotOptimize(pixels->pixels.data());
  }
}

void BM_RefreshMetrics(benchmark::State& state) {
  const auto c = control();
  for (auto _ : state) benchmark::DoNotOptimize(c->RefreshMetrics());
}

BENCHMARK(BM_PlainImage);
BENCHMARK(BM_FadedImage);
BENCHMARK(BM_RaisedImage);
BENCHMARK(BM_DisabledImage);
BENCHMARK(BM_FadedImage_DirectPixels);
BENCHMARK(BM_RefreshMetrics);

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
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  auto& t = reporter.times;
  const double plain = t["BM_PlainImage"];
  if (plain > 0)
    for (const char* name : {"BM_FadedImage", "BM_RaisedImage", "BM_DisabledImage"})
      std::printf("%s: %.2fx the plain image (the pixel pass costs %.2f us)\n", name, t[name] / plain,
                  (t[name] - plain) / 1000.0);
  if (t["BM_FadedImage_DirectPixels"] > 0)
    std::printf("faded image one pixel at a time: %.2fx the same pass over direct pixels\n",
                t["BM_FadedImage"] / t["BM_FadedImage_DirectPixels"]);
  return 0;
}
