// SPDX-License-Identifier: GPL-3.0-or-later
// Measures positions, not sound (loops_as_heard_bench measures what is heard).
// Runs Timer1 on the real libmpv player (null audio output) over a short region until it has repeated
// at least N times (default 200), and prints the distributions of
//   - for repeats the tick made itself by a seek: the position it read, minus repEnd (the overshoot;
//     negative: before it);
//   - for repeats the player made by itself (its own loop of the region): the position the tick
//     that learnt of it read, minus repStart (how far playback had gone on when the tick saw it);
//   - the lateness of each 20 ms tick (interval minus 20 ms), for the precise timer the engine uses
//     and, as the peer, for a coarse timer running alongside it.
// Usage: repeat_overshoot_bench [repeats] [region-seconds]
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/core/practice/RepeatEngine.h"
#include "bench/app/EngineBench.h"
#include "platform/components/player/MpvPlayer.h"

using namespace engine_bench;

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
  const float regionLength = argc > 2 ? float(std::atof(argv[2])) : 0.3f;

  ScratchFolder folder;
  const auto lesson = makeTone(folder.path(), "bench.wav", 10);
  if (lesson.empty()) {
    std::fprintf(stderr, "could not make the test tone with sox\n");
    return 1;
  }

  components::MpvPlayer mpv(components::MediaOutput::Null);
  mpv.setPlayCount(9999);
  mpv.setURL("file://" + lesson.string());
  test_support::FirstReadPlayer player(mpv);
  SilentView view;
  loopora::PracticeState state;
  state.repStart = 1.0f;
  state.repEnd = 1.0f + regionLength;

  std::vector<double> overshootMs, afterOwnWrapMs, preciseLateMs, coarseLateMs;
  QElapsedTimer clock;
  clock.start();
  qint64 lastPrecise = -1, lastCoarse = -1;
  QTimer precise, coarse;
  precise.setTimerType(Qt::PreciseTimer);
  coarse.setTimerType(Qt::CoarseTimer);
  QObject::connect(&precise, &QTimer::timeout, [&] {
    const qint64 now = clock.nsecsElapsed();
    if (lastPrecise >= 0) preciseLateMs.push_back(double(now - lastPrecise) / 1e6 - loopora::kTimerIntervalMs);
    lastPrecise = now;
    player.newTick();
    const float end = state.repEnd;
    loopora::Timer1Tick(state, &player, view);
    const bool repeated = state.jumpedBack && player.firstRead();
    if (repeated && *player.firstRead() > state.repStart + regionLength / 2)
      overshootMs.push_back((*player.firstRead() - end) * 1000.0);
    else if (repeated)
      afterOwnWrapMs.push_back((*player.firstRead() - state.repStart) * 1000.0);
    if (int(overshootMs.size() + afterOwnWrapMs.size()) >= repeats) app.quit();
  });
  QObject::connect(&coarse, &QTimer::timeout, [&] {
    const qint64 now = clock.nsecsElapsed();
    if (lastCoarse >= 0) coarseLateMs.push_back(double(now - lastCoarse) / 1e6 - loopora::kTimerIntervalMs);
    lastCoarse = now;
  });
  precise.start(loopora::kTimerIntervalMs);
  coarse.start(loopora::kTimerIntervalMs);
  std::printf("region [%.2f, %.2f] s, %d repeats wanted; about %.0f s\n", double(state.repStart), double(state.repEnd),
              repeats, repeats * (regionLength + 0.03));
  std::printf(
      "these are positions the ticks read under the null audio output, not sound: loops as heard are\n"
      "measured by loops_as_heard_bench\n");
  app.exec();

  printDistribution("tick's own seek: read minus repEnd", overshootMs);
  printDistribution("player's own wrap: read minus repStart", afterOwnWrapMs);
  printDistribution("tick lateness, precise timer", preciseLateMs);
  printDistribution("tick lateness, coarse timer (peer)", coarseLateMs);
  const double peer = percentile95(coarseLateMs);
  if (peer != 0) std::printf("p95 lateness ratio precise/coarse: %.2f\n", percentile95(preciseLateMs) / peer);
  return 0;
}
