// SPDX-License-Identifier: GPL-3.0-or-later
// What the whole program costs while it plays, while it is paused and while nothing is loaded, and
// whether that grows with the dictation beside the media. Runs the real program (the executables
// named on the command line, in alternating runs) on a virtual X server of its own, with sound into
// a private PulseAudio null sink and the desktop's media controls on a private session bus (through
// which the player is paused). Each run opens a six-second tone file from the command line, with no
// dictation file beside it or with one of the given size. Measures from /proc: processor time of
// all threads, context switches of all threads (voluntary and involuntary: the wake-ups) and of the
// main thread. Prints the figures per executable and, for a second executable, its ratios over the
// first. Nothing is asserted.
// Usage: program_tick_bench SECONDS-PER-PHASE ROUNDS NAME=EXECUTABLE[@LIBRARY-FOLDER]...
//   e.g. program_tick_bench 10 2 before=/tmp/before/loopora@/tmp/before/lib after=build/release/app/loopora
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "bench/app/ChildProcess.h"
#include "bench/app/EngineBench.h"
#include "bench/app/ProcessFigures.h"
#include "bench/app/SoundServer.h"
#include "bench/app/ToneLadder.h"
#include "tests/support/PrivateSessionBus.h"
#include "tests/support/VirtualXServer.h"

using namespace engine_bench;

namespace {

enum Phase { Playing, Paused, NothingLoaded, kPhases };
const char* const kPhaseNames[kPhases] = {"playing", "paused", "nothing loaded"};
// Dictation sizes beside the media, in bytes; 0: none.
const long kDictationSizes[] = {0, 1 << 20, 10 << 20};

struct Program {
  std::string name, executable, libraries;
};

struct Figures {
  double cpuPerMinute = 0, switchesPerSecond = 0, mainSwitchesPerSecond = 0;
  int samples = 0;
};

using Table = std::map<std::pair<long, int>, Figures>;  // (dictation size, phase)

struct Environment {
  std::string display, bus, sound;
};

void measure(pid_t pid, double seconds, Figures& into) {
  const auto rates = ratesOver(pid, seconds);
  if (!rates) return;
  into.cpuPerMinute += rates->cpuPerMinute;
  into.switchesPerSecond += rates->switchesPerSecond;
  into.mainSwitchesPerSecond += rates->mainThreadWakeUpsPerSecond;
  ++into.samples;
}

// A dictation of `bytes` of plain sentences, lines of about 60 characters.
void writeDictation(const std::filesystem::path& file, long bytes) {
  std::ofstream out(file, std::ios::binary);
  const std::string line = "the quick brown fox jumps over the lazy dog again and again\r\n";
  for (long written = 0; written < bytes; written += long(line.size())) out << line;
}

std::vector<std::string> environmentOf(const Program& program, const Environment& environment,
                                       const std::filesystem::path& home) {
  std::vector<std::string> entries{"DISPLAY=" + environment.display, "DBUS_SESSION_BUS_ADDRESS=" + environment.bus,
                                   environment.sound, "HOME=" + home.string(),
                                   "XDG_CONFIG_HOME=" + (home / "config").string(),
                                   "XDG_CACHE_HOME=" + (home / "cache").string(),
                                   "XDG_DATA_HOME=" + (home / "data").string(), "QT_QPA_PLATFORM=xcb"};
  if (!program.libraries.empty()) entries.push_back("LD_LIBRARY_PATH=" + program.libraries);
  return entries;
}

// "Pause" or "Play", as a desktop's media keys send them.
void tellThroughTheBus(const Environment& environment, const std::string& method) {
  ChildProcess send({"dbus-send", "--session", "--type=method_call", "--dest=org.mpris.MediaPlayer2.loopora",
                     "/org/mpris/MediaPlayer2", "org.mpris.MediaPlayer2.Player." + method},
                    {"DBUS_SESSION_BUS_ADDRESS=" + environment.bus});
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
}

constexpr auto kStartUp = std::chrono::seconds(4);
constexpr auto kSettle = std::chrono::milliseconds(1500);

void runProgram(const Program& program, const Environment& environment, const std::filesystem::path& folder,
                double seconds, Table& table) {
  for (long size : kDictationSizes) {
    // A home of its own for each run: a first start, no settings or texts left by the one before.
    const auto home = folder / ("home-" + program.name + "-" + std::to_string(size));
    std::filesystem::remove_all(home);
    std::filesystem::create_directories(home / "config");
    const auto media = folder / ("media-" + std::to_string(size));
    std::filesystem::create_directories(media);
    if (!std::filesystem::exists(media / "ladder.wav")) {
      writeToneLadder(media / "ladder.wav");
      if (size > 0) writeDictation(media / "ladder.txt", size);
    }
    {
      ChildProcess running({program.executable, (media / "ladder.wav").string()},
                           environmentOf(program, environment, home));
      // A large dictation is still being laid out for a while after it shows: paused first, so that
      // playing is measured once that is done.
      std::this_thread::sleep_for(kStartUp + std::chrono::seconds(size >> 20));
      tellThroughTheBus(environment, "Pause");
      std::this_thread::sleep_for(kSettle);
      measure(running.pid(), seconds, table[{size, Paused}]);
      tellThroughTheBus(environment, "Play");
      std::this_thread::sleep_for(kSettle);
      measure(running.pid(), seconds, table[{size, Playing}]);
    }
    if (size != 0) continue;
    std::filesystem::remove_all(home);
    std::filesystem::create_directories(home / "config");
    ChildProcess idle({program.executable}, environmentOf(program, environment, home));
    std::this_thread::sleep_for(kStartUp);
    measure(idle.pid(), seconds, table[{0, NothingLoaded}]);
  }
}

std::string sizeText(long bytes) {
  if (bytes == 0) return "no dictation";
  return std::to_string(bytes >> 20) + " MB dictation";
}

std::string ratio(double ours, double base) {
  if (base <= 0) return "-";
  char text[24];
  std::snprintf(text, sizeof text, "%.2fx", ours / base);
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s SECONDS-PER-PHASE ROUNDS NAME=EXECUTABLE[@LIBRARY-FOLDER]...\n", argv[0]);
    return 2;
  }
  const double seconds = std::max(2.0, std::atof(argv[1]));
  const int rounds = std::max(1, std::atoi(argv[2]));
  std::vector<Program> programs;
  for (int i = 3; i < argc; ++i) {
    const std::string given = argv[i];
    const auto equals = given.find('=');
    const auto at = given.find('@');
    if (equals == std::string::npos) continue;
    programs.push_back({given.substr(0, equals), given.substr(equals + 1, at == std::string::npos ? at : at - equals - 1),
                        at == std::string::npos ? std::string() : given.substr(at + 1)});
  }
  ScratchFolder folder;
  SoundServer server(folder.path());
  auto x = test_support::VirtualXServer::start(1024, 768);
  auto bus = test_support::PrivateSessionBus::start();
  if (!server.ready() || !x || !bus) {
    std::fprintf(stderr, "needs pulseaudio, Xvfb and dbus-daemon\n");
    return 1;
  }
  const Environment environment{x->display(), bus->address(), server.environmentEntry()};
  std::vector<Table> tables(programs.size());
  for (int round = 0; round < rounds; ++round)
    for (size_t p = 0; p < programs.size(); ++p) runProgram(programs[p], environment, folder.path(), seconds, tables[p]);

  std::printf("the whole program on Xvfb, sound into a PulseAudio null sink; %.0f s per phase, %d alternating rounds\n",
              seconds, rounds);
  std::printf("%-14s %-16s %-15s %12s %14s %14s\n", "program", "dictation", "phase", "CPU s/min", "switches/s",
              "main thread/s");
  for (size_t p = 0; p < programs.size(); ++p) {
    for (const auto& [key, figures] : tables[p]) {
      const double n = std::max(1, figures.samples);
      std::printf("%-14s %-16s %-15s %12.3f %14.1f %14.1f", programs[p].name.c_str(), sizeText(key.first).c_str(),
                  kPhaseNames[key.second], figures.cpuPerMinute / n, figures.switchesPerSecond / n,
                  figures.mainSwitchesPerSecond / n);
      if (p > 0) {
        const Figures& base = tables[0][key];
        const double m = std::max(1, base.samples);
        std::printf("   over %s: CPU %s, switches %s", programs[0].name.c_str(),
                    ratio(figures.cpuPerMinute / n, base.cpuPerMinute / m).c_str(),
                    ratio(figures.switchesPerSecond / n, base.switchesPerSecond / m).c_str());
      }
      std::printf("\n");
    }
  }
  return 0;
}
