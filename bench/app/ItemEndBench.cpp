// SPDX-License-Identifier: GPL-3.0-or-later
// Runs Timer1 on two real libmpv players (null audio output) looping a short item whose region is
// the whole item, and compares how the end of each round looks to the 20 ms tick:
//   - ours: the player holds the item's end before starting it over itself;
//   - the peer: mpv's own loop-file, which wraps to 0 on mpv's thread.
// Prints, per player, in how many rounds some tick saw a position within 0.03 s of the item's end
// (what a play list's advance and a region ending with the item need), and for ours how many ticks
// saw it per round, how long the end was held until a tick read the start again, and where the
// jump-back tick read the position; and how long a round takes with each player. (Under the null
// audio output an item's last 0.4 s or so passes at once when mpv reaches its end, which shortens
// our rounds; mpv's own loop does not reach the end, so the peer's rounds keep it.)
// Usage: item_end_bench [rounds] [item-seconds]
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "app/core/practice/RepeatEngine.h"
#include "bench/app/EngineBench.h"
#include "platform/components/player/MpvPlayer.h"

using namespace engine_bench;

namespace {

constexpr double kTolerance = 0.03;  // the engine's
// A first read this far below the previous one means the item went back to its start.
constexpr double kWrapDrop = 0.3;

// One player with its own engine state, and what its ticks saw.
struct Lane {
  explicit Lane(const char* laneName) : name(laneName), recorder(player) {}

  void tick(qint64 nowMs) {
    recorder.newTick();
    loopora::Timer1Tick(state, &recorder, view);
    const double seen = recorder.firstRead().value_or(0);
    const double length = state.mediaLength;
    if (seen < lastSeen - kWrapDrop) endRound(nowMs);
    if (length > 0 && seen >= length - kTolerance) {
      ++ticksAtEnd;
      if (endSeenAtMs < 0) endSeenAtMs = nowMs;
    }
    if (state.jumpedBack && seen > length / 2) jumpReadMs.push_back((seen - state.repEnd) * 1000.0);
    lastSeen = seen;
  }

  void endRound(qint64 nowMs) {
    ++rounds;
    if (roundStartMs >= 0) roundMs.push_back(double(nowMs - roundStartMs));
    roundStartMs = nowMs;
    if (ticksAtEnd > 0) {
      ++roundsEndSeen;
      ticksAtEndPerRound.push_back(ticksAtEnd);
      heldMs.push_back(double(nowMs - endSeenAtMs));
    }
    ticksAtEnd = 0;
    endSeenAtMs = -1;
  }

  const char* name;
  components::MpvPlayer player{components::MediaOutput::Null};
  test_support::FirstReadPlayer recorder;
  // As in a play list played in turn, the tick itself must see the item's end.
  SilentView view{false, true};
  loopora::PracticeState state;  // region 0..0: the engine takes the whole item
  double lastSeen = 0;
  int ticksAtEnd = 0;
  qint64 endSeenAtMs = -1;
  qint64 roundStartMs = -1;
  int rounds = 0;
  int roundsEndSeen = 0;
  std::vector<double> roundMs, ticksAtEndPerRound, heldMs, jumpReadMs;
};

void report(const Lane& lane) {
  std::printf("%-28s rounds %4d, end seen by a tick in %4d (%5.1f%%)\n", lane.name, lane.rounds, lane.roundsEndSeen,
              lane.rounds ? 100.0 * lane.roundsEndSeen / lane.rounds : 0.0);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int wanted = argc > 1 ? std::max(1, std::atoi(argv[1])) : 60;
  const double itemSeconds = argc > 2 ? std::max(0.5, std::atof(argv[2])) : 1.0;

  ScratchFolder folder;
  const auto item = makeTone(folder.path(), "item.wav", itemSeconds);
  if (item.empty()) {
    std::fprintf(stderr, "could not make the test tone with sox\n");
    return 1;
  }

  Lane held("held end (ours)");
  held.player.setPlayCount(9999);
  Lane peer("peer: mpv loop-file");
  peer.player.setPlayCount(1);
  mpv_set_property_string(peer.player.handle(), "loop-file", "inf");
  for (Lane* lane : {&held, &peer}) lane->player.setURL("file://" + item.string());

  QElapsedTimer clock;
  clock.start();
  QTimer timer;
  timer.setTimerType(Qt::PreciseTimer);
  QObject::connect(&timer, &QTimer::timeout, [&] {
    const qint64 now = clock.elapsed();
    held.tick(now);
    peer.tick(now);
    if (held.rounds >= wanted) app.quit();
  });
  timer.start(loopora::kTimerIntervalMs);
  std::printf("a %.1f s item looped by both players, %d rounds wanted\n", itemSeconds, wanted);
  app.exec();

  report(held);
  report(peer);
  printDistribution("ours: round, start read to start read", held.roundMs);
  printDistribution("peer: round, start read to start read", peer.roundMs);
  printDistribution("ours: ticks that saw the end, per round", held.ticksAtEndPerRound, "ticks");
  printDistribution("ours: end first seen -> start read", held.heldMs);
  printDistribution("ours: jump-back read minus repEnd", held.jumpReadMs);
  return 0;
}
