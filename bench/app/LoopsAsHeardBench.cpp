// SPDX-License-Identifier: GPL-3.0-or-later
// Loops as a learner hears them. Starts a private PulseAudio server with a null sink, and in it plays
// six seconds of gliding tones (a different one each second) with the region 1.0-2.0 s:
//   - Loopora: the real player with the repeat engine's 20 ms tick, pause option off and on;
//   - the peer: the mpv program with its own A-B loop (--ab-loop-a=1 --ab-loop-b=2),
// in alternating runs, records the sink's monitor, and matches the recording to the file sample by
// sample. Per repeat it prints the sound heard past the region's end, the silence at the restart, the
// start of the region lost after it, and the loop period (median, p95, worst), with Loopora's figures
// over mpv's as ratios.
// Usage: loops_as_heard_bench [rounds] [seconds-per-run] [region-start region-end]
#include <QCoreApplication>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "app/core/practice/RepeatEngine.h"
#include "bench/app/ChildProcess.h"
#include "bench/app/EngineBench.h"
#include "bench/app/HeardRepeats.h"
#include "bench/app/SoundServer.h"
#include "bench/app/ToneLadder.h"
#include "platform/components/player/MpvPlayer.h"

using namespace engine_bench;

namespace {

// The region; set from the command line.
double kRegionStart = 1.0, kRegionEnd = 2.0;

struct LaneResult {
  std::vector<double> pastEnd, silence, startLost, period;

  void add(const std::vector<HeardRepeat>& repeats) {
    for (const auto& repeat : repeats) {
      pastEnd.push_back(repeat.pastEndMs);
      silence.push_back(repeat.silenceMs);
      startLost.push_back(repeat.startLostMs);
      if (repeat.periodMs > 0) period.push_back(repeat.periodMs);
    }
  }
};

struct Summary {
  double median = 0, p95 = 0, worst = 0;
};

// Worst is the value farthest from zero; the quantiles are of the values as they are.
Summary summarize(std::vector<double> values) {
  if (values.empty()) return {};
  std::sort(values.begin(), values.end());
  Summary summary{at(values, 0.5), at(values, 0.95), values.front()};
  if (std::fabs(values.back()) > std::fabs(summary.worst)) summary.worst = values.back();
  return summary;
}

std::string ratioText(double ours, double peer) {
  char text[32];
  if (std::fabs(peer) < 0.05) {
    std::snprintf(text, sizeof text, "peer ~0");
  } else {
    std::snprintf(text, sizeof text, "%.2fx", ours / peer);
  }
  return text;
}

void printRow(const char* what, const std::vector<double>& ours, const std::vector<double>& peer) {
  const Summary a = summarize(ours), b = summarize(peer);
  std::printf("%-34s %8.2f %8.2f %8.2f | %8.2f %8.2f %8.2f | %s\n", what, a.median, a.p95, a.worst, b.median, b.p95,
              b.worst, ratioText(a.median, b.median).c_str());
}

std::vector<HeardRepeat> analyse(const std::vector<float>& recording, const ToneLadder& ladder) {
  const long start = long(kRegionStart * ToneLadder::kRate), end = long(kRegionEnd * ToneLadder::kRate);
  const auto stretches = findStretches(recording, ladder.samples, start, ToneLadder::kRate);
  if (const char* keep = std::getenv("LOOPS_BENCH_KEEP")) {
    static int run = 0;
    std::ofstream(std::string(keep) + "/run" + std::to_string(run++) + ".raw", std::ios::binary)
        .write(reinterpret_cast<const char*>(recording.data()), std::streamsize(recording.size() * sizeof(float)));
  }
  if (std::getenv("LOOPS_BENCH_STRETCHES")) {
    for (const auto& stretch : stretches)
      std::fprintf(stderr, "heard %8.3f-%8.3f s: material %7.4f-%7.4f s\n",
                   double(stretch.recordingStart) / ToneLadder::kRate, double(stretch.recordingEnd) / ToneLadder::kRate,
                   double(stretch.materialStart) / ToneLadder::kRate,
                   double(stretch.materialEnd()) / ToneLadder::kRate);
  }
  return repeatsOf(stretches, start, end, ToneLadder::kRate);
}

// Loopora: the player and the repeat engine's tick, as the main window runs them.
std::vector<float> recordLoopora(QCoreApplication& app, SoundServer& server, const std::filesystem::path& folder,
                                 const std::filesystem::path& file, double seconds, bool pauseOption) {
  server.startRecording(folder / "loopora.raw");
  {
    components::MpvPlayer player(components::MediaOutput::Devices);
    player.setPlayCount(9999);
    player.setURL("file://" + file.string());
    SilentView view(pauseOption);
    loopora::PracticeState state;
    state.repStart = float(kRegionStart);
    state.repEnd = float(kRegionEnd);
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    QObject::connect(&tick, &QTimer::timeout, [&] { loopora::Timer1Tick(state, &player, view); });
    tick.start(loopora::kTimerIntervalMs);
    QTimer::singleShot(int(seconds * 1000), &app, [&] { app.quit(); });
    app.exec();
    player.stop();
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  return server.stopRecording();
}

std::vector<float> recordMpv(SoundServer& server, const std::filesystem::path& folder,
                             const std::filesystem::path& file, double seconds) {
  server.startRecording(folder / "mpv.raw");
  {
    ChildProcess mpv({"mpv", "--no-config", "--no-video", "--ao=pulse", "--ab-loop-a=" + std::to_string(kRegionStart),
                      "--ab-loop-b=" + std::to_string(kRegionEnd), file.string()},
                     {server.environmentEntry()});
    std::this_thread::sleep_for(std::chrono::milliseconds(int(seconds * 1000)));
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  return server.stopRecording();
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 2;
  const double seconds = argc > 2 ? std::max(3.0, std::atof(argv[2])) : 16.0;
  if (argc > 4) {
    kRegionStart = std::clamp(std::atof(argv[3]), 0.0, 5.5);
    kRegionEnd = std::clamp(std::atof(argv[4]), kRegionStart + 0.1, 6.0);
  }

  ScratchFolder folder;
  SoundServer server(folder.path());
  if (!server.ready()) {
    std::fprintf(stderr, "could not start a private PulseAudio server (packages pulseaudio, pulseaudio-utils)\n");
    return 1;
  }
  server.useInThisProcess();
  const auto file = folder.path() / "ladder.wav";
  const ToneLadder ladder = writeToneLadder(file);
  if (ladder.samples.empty()) {
    std::fprintf(stderr, "could not write the test file\n");
    return 1;
  }

  LaneResult ours, peer, oursPausing;
  for (int round = 0; round < rounds; ++round) {
    ours.add(analyse(recordLoopora(app, server, folder.path(), file, seconds, false), ladder));
    peer.add(analyse(recordMpv(server, folder.path(), file, seconds), ladder));
  }
  // With the pause option each repeat takes the region plus two seconds.
  oursPausing.add(analyse(recordLoopora(app, server, folder.path(), file, seconds * 1.5, true), ladder));

  std::printf("loops as heard through a PulseAudio null sink: region %.1f-%.1f s of a 6 s file, %d rounds\n",
              kRegionStart, kRegionEnd, rounds);
  std::printf("repeats heard: Loopora %zu, mpv %zu, Loopora with the pause option %zu\n", ours.pastEnd.size(),
              peer.pastEnd.size(), oursPausing.pastEnd.size());
  std::printf("%-34s %26s | %26s |\n", "per repeat (ms)", "Loopora median/p95/worst", "mpv A-B loop median/p95/worst");
  printRow("heard past the region's end", ours.pastEnd, peer.pastEnd);
  printRow("silence at the restart", ours.silence, peer.silence);
  printRow("region's start lost", ours.startLost, peer.startLost);
  printRow("loop period", ours.period, peer.period);
  std::printf("with the pause option (Loopora only):\n");
  printRow("heard past the region's end", oursPausing.pastEnd, {});
  printRow("pause at the restart", oursPausing.silence, {});
  printRow("region's start lost", oursPausing.startLost, {});
  return 0;
}
