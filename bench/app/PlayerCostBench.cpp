// SPDX-License-Identifier: GPL-3.0-or-later
// What playing costs. Starts a private PulseAudio server with a null sink and plays six seconds of
// tones, looped, into it:
//   - Loopora: a process with the real player, its control bar (offscreen) and the repeat engine's
//     20 ms tick, as the main window runs them;
//   - the peer: the mpv program, looping the same file (--loop-file=inf),
// in alternating runs, and measures each process from /proc while it plays, while it is paused and
// while nothing is loaded: processor time, wake-ups (voluntary context switches) of all threads and
// of the main thread, and peak memory. Prints both and Loopora's over mpv's as ratios, and, as the
// floor of what a 20 ms tick costs on this machine, a process that runs only a 20 ms Qt timer.
// Usage: player_cost_bench [seconds-per-phase] [rounds]
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <QApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <thread>

#include "app/core/practice/RepeatEngine.h"
#include "bench/app/ChildProcess.h"
#include "bench/app/EngineBench.h"
#include "bench/app/ProcessFigures.h"
#include "bench/app/SoundServer.h"
#include "bench/app/ToneLadder.h"
#include "platform/components/player/MpvPlayer.h"
#include "platform/components/player/PlayerWidget.h"

using namespace engine_bench;

namespace {

enum Phase { Playing, Paused, Idle, kPhases };
const char* const kPhaseNames[kPhases] = {"playing", "paused", "nothing loaded"};

// The Loopora side, run in a process of its own: plays `file` looped and takes "pause" and "idle"
// from its standard input.
int runLoopora(int argc, char** argv, const std::string& file) {
  QApplication app(argc, argv);
  components::MpvPlayer player(components::MediaOutput::Devices);
  player.setPlayCount(9999);
  components::PlayerWidget widget(player, false);
  widget.resize(400, 30);
  widget.show();
  player.setURL("file://" + file);
  SilentView view;
  loopora::PracticeState state;
  QTimer tick;
  tick.setTimerType(Qt::PreciseTimer);
  QObject::connect(&tick, &QTimer::timeout, [&] { loopora::Timer1Tick(state, &player, view); });
  tick.start(loopora::kTimerIntervalMs);
  QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
  QObject::connect(&input, &QSocketNotifier::activated, [&] {
    char line[64] = {};
    const ssize_t got = read(STDIN_FILENO, line, sizeof line - 1);
    if (got <= 0) {
      app.quit();
      return;
    }
    if (std::strncmp(line, "pause", 5) == 0) player.pause();
    if (std::strncmp(line, "idle", 4) == 0) player.setURL("");
  });
  return app.exec();
}

// The floor: a Qt application that does nothing but run a 20 ms timer.
int runTimerAlone(int argc, char** argv) {
  QApplication app(argc, argv);
  QTimer tick;
  tick.setTimerType(Qt::PreciseTimer);
  QObject::connect(&tick, &QTimer::timeout, [] {});
  tick.start(loopora::kTimerIntervalMs);
  return app.exec();
}

bool tellMpv(const std::string& socketPath, const std::string& command) {
  const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  if (fd < 0) return false;
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, socketPath.c_str(), sizeof address.sun_path - 1);
  bool sent = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  const std::string line = command + "\n";
  sent = sent && write(fd, line.data(), line.size()) == ssize_t(line.size());
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  close(fd);
  return sent;
}

struct PhaseFigures {
  double cpuPerMinute = 0, wakeUpsPerSecond = 0, mainWakeUpsPerSecond = 0;
};

struct Lane {
  PhaseFigures phases[kPhases];
  double peakMegabytes = 0;
  int runs = 0;
};

// Measures `pid` over `seconds` and adds the rates to `into`.
void measure(pid_t pid, double seconds, PhaseFigures& into) {
  const auto rates = ratesOver(pid, seconds);
  if (!rates) return;
  into.cpuPerMinute += rates->cpuPerMinute;
  into.wakeUpsPerSecond += rates->wakeUpsPerSecond;
  into.mainWakeUpsPerSecond += rates->mainThreadWakeUpsPerSecond;
}

void measurePeak(pid_t pid, Lane& lane) {
  if (auto figures = figuresOf(pid))
    lane.peakMegabytes = std::max(lane.peakMegabytes, double(figures->peakKilobytes) / 1024);
}

constexpr auto kSettle = std::chrono::milliseconds(1500);

void runLooporaLane(const std::string& self, const std::string& file, const SoundServer& server, double seconds,
                    Lane& lane) {
  ChildProcess loopora({self, "--loopora", file}, {server.environmentEntry(), "QT_QPA_PLATFORM=offscreen"},
                       ChildProcess::Input::Pipe);
  std::this_thread::sleep_for(kSettle);
  measure(loopora.pid(), seconds, lane.phases[Playing]);
  measurePeak(loopora.pid(), lane);
  loopora.writeLine("pause");
  std::this_thread::sleep_for(kSettle);
  measure(loopora.pid(), seconds, lane.phases[Paused]);
  loopora.writeLine("idle");
  std::this_thread::sleep_for(kSettle);
  measure(loopora.pid(), seconds, lane.phases[Idle]);
  ++lane.runs;
}

void runMpvLane(const std::string& file, const std::filesystem::path& folder, const SoundServer& server, double seconds,
                Lane& lane) {
  const std::string socketPath = (folder / "mpv.socket").string();
  ChildProcess mpv({"mpv", "--no-config", "--no-video", "--ao=pulse", "--idle=yes", "--loop-file=inf",
                    "--input-ipc-server=" + socketPath, file},
                   {server.environmentEntry()});
  std::this_thread::sleep_for(kSettle);
  measure(mpv.pid(), seconds, lane.phases[Playing]);
  measurePeak(mpv.pid(), lane);
  tellMpv(socketPath, R"({"command":["set_property","pause",true]})");
  std::this_thread::sleep_for(kSettle);
  measure(mpv.pid(), seconds, lane.phases[Paused]);
  tellMpv(socketPath, R"({"command":["stop"]})");
  std::this_thread::sleep_for(kSettle);
  measure(mpv.pid(), seconds, lane.phases[Idle]);
  ++lane.runs;
}

void runTimerAloneLane(const std::string& self, double seconds, PhaseFigures& figures) {
  ChildProcess timer({self, "--timer-alone"}, {"QT_QPA_PLATFORM=offscreen"});
  std::this_thread::sleep_for(kSettle);
  measure(timer.pid(), seconds, figures);
}

std::string ratio(double ours, double peer) {
  if (peer <= 0) return ours <= 0 ? "-" : "peer 0";
  char text[24];
  std::snprintf(text, sizeof text, "%.2fx", ours / peer);
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 2 && std::strcmp(argv[1], "--loopora") == 0) return runLoopora(argc, argv, argv[2]);
  if (argc > 1 && std::strcmp(argv[1], "--timer-alone") == 0) return runTimerAlone(argc, argv);
  const double seconds = argc > 1 ? std::max(2.0, std::atof(argv[1])) : 15.0;
  const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 2;

  ScratchFolder folder;
  SoundServer server(folder.path());
  if (!server.ready()) {
    std::fprintf(stderr, "could not start a private PulseAudio server (packages pulseaudio, pulseaudio-utils)\n");
    return 1;
  }
  const auto file = folder.path() / "ladder.wav";
  if (writeToneLadder(file).samples.empty()) {
    std::fprintf(stderr, "could not write the test file\n");
    return 1;
  }
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  Lane ours, peer;
  PhaseFigures timerAlone;
  for (int round = 0; round < rounds; ++round) {
    runLooporaLane(self, file.string(), server, seconds, ours);
    runMpvLane(file.string(), folder.path(), server, seconds, peer);
    runTimerAloneLane(self, seconds, timerAlone);
  }

  std::printf("playing a 6 s file looped into a PulseAudio null sink; %.0f s per phase, %d alternating rounds\n",
              seconds, rounds);
  std::printf("%-34s %12s %12s %8s\n", "", "Loopora", "mpv", "ratio");
  for (int phase = 0; phase < kPhases; ++phase) {
    const PhaseFigures& a = ours.phases[phase];
    const PhaseFigures& b = peer.phases[phase];
    const double na = std::max(ours.runs, 1), nb = std::max(peer.runs, 1);
    std::printf("%-14s CPU, s per minute   %12.3f %12.3f %8s\n", kPhaseNames[phase], a.cpuPerMinute / na,
                b.cpuPerMinute / nb, ratio(a.cpuPerMinute / na, b.cpuPerMinute / nb).c_str());
    std::printf("%-14s wake-ups/s, all     %12.1f %12.1f %8s\n", kPhaseNames[phase], a.wakeUpsPerSecond / na,
                b.wakeUpsPerSecond / nb, ratio(a.wakeUpsPerSecond / na, b.wakeUpsPerSecond / nb).c_str());
    std::printf("%-14s wake-ups/s, main    %12.1f %12.1f %8s\n", kPhaseNames[phase], a.mainWakeUpsPerSecond / na,
                b.mainWakeUpsPerSecond / nb, ratio(a.mainWakeUpsPerSecond / na, b.mainWakeUpsPerSecond / nb).c_str());
  }
  std::printf("floor, a 20 ms Qt timer alone:   CPU %.3f s per minute, %.1f wake-ups/s\n",
              timerAlone.cpuPerMinute / rounds, timerAlone.wakeUpsPerSecond / rounds);
  std::printf("%-34s %12.1f %12.1f %8s\n", "peak memory playing, MB", ours.peakMegabytes, peer.peakMegabytes,
              ratio(ours.peakMegabytes, peer.peakMegabytes).c_str());
  return 0;
}
