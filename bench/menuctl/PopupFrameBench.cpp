// SPDX-License-Identifier: GPL-3.0-or-later
// Building the frame image of a 200 × 400 popup (the screen copy behind it, box, column, joint and the
// shadow blended pixel by pixel), beside its peer, the screen copy alone, so that the cost of the
// painting shows as a ratio; and the plain scheme's solid shadow.
#include "menuctl/PopupFrame.h"
#include "menuctl/Velomenu.h"

#include "platform/gdi/ScreenDevice.h"
#include "platform/user/Painting.h"
#include "platform/user/SystemMetrics.h"
#include "platform/user/Window.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

namespace {

using namespace orvane;

constexpr LONG kWidth = 200, kHeight = 400;
constexpr POINT kAt{300, 150};

PopupFrameStyle frameStyle(bool plain) {
  const auto control = Velomenu::create();
  control->Initialize(nullptr);
  PopupFrameStyle s;
  s.width = kWidth;
  s.height = kHeight;
  s.frameWidth = control->FrameWidth();
  s.itemHeight = control->ItemHeight();
  s.joint = PopupJoint{JointEdge::Top, 40, false};
  s.plainColors = plain;
  s.edge = control->Colors().Edge;
  s.column = control->Colors().Column;
  return s;
}

void BM_PopupFrame(benchmark::State& state) {
  const PopupFrameStyle s = frameStyle(false);
  for (auto _ : state) benchmark::DoNotOptimize(BuildPopupFrame(s, kAt).get());
}

void BM_PopupFrame_PlainScheme(benchmark::State& state) {
  const PopupFrameStyle s = frameStyle(true);
  for (auto _ : state) benchmark::DoNotOptimize(BuildPopupFrame(s, kAt).get());
}

// The peer: a surface of the same size holding the screen area, nothing painted on it.
void BM_ScreenCopyOnly(benchmark::State& state) {
  for (auto _ : state) {
    cMemDC image;
    image.Init(kWidth, kHeight);
    const HWND desktop = user::GetDesktopWindow();
    const HDC dc = user::GetDC(desktop);
    image.LoadBlt(dc, kAt.x, kAt.y, 0, 0, kWidth, kHeight);
    user::ReleaseDC(desktop, dc);
    benchmark::DoNotOptimize(image.hDC());
  }
}

BENCHMARK(BM_PopupFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PopupFrame_PlainScheme)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScreenCopyOnly)->Unit(benchmark::kMicrosecond);

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) times[run.benchmark_name()] = run.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
  user::SetScreenSize(1024, 768);
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  auto& t = reporter.times;
  if (t["BM_ScreenCopyOnly"] > 0) {
    std::printf("frame of a 200 x 400 popup: %.1f us, %.2fx the screen copy alone\n", t["BM_PopupFrame"],
                t["BM_PopupFrame"] / t["BM_ScreenCopyOnly"]);
    std::printf("plain scheme: %.1f us, %.2fx the screen copy alone\n", t["BM_PopupFrame_PlainScheme"],
                t["BM_PopupFrame_PlainScheme"] / t["BM_ScreenCopyOnly"]);
  }
  return 0;
}
