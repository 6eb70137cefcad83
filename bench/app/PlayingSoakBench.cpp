// SPDX-License-Identifier: GPL-3.0-or-later
// Whether the program's memory grows while it plays. Runs the whole main window on the Qt display
// (offscreen unless another platform is asked for) with the real player (no sound, no picture),
// opens a tone of six seconds, sets a repeat region of two seconds inside it and lets it repeat;
// in the second half of the run the player is paused. After a warm-up, samples the resident memory
// and the heap in use once a second and prints, per half, their slopes in MB per hour (a least-
// squares line through the samples). A flat program stays under 1 MB per hour.
// Usage: playing_soak_bench [seconds] [warm-up-seconds]   (default: 30 s, of which 6 s warm-up;
// an hour is 3600 600)
#include <malloc.h>
#include <mpv/client.h>
#include <unistd.h>
#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "app/ui/MainWindow.h"
#include "bench/app/EngineBench.h"
#include "platform/components/dialogs/ScriptedCommonDialog.h"
#include "platform/components/dialogs/ScriptedMessageBox.h"
#include "platform/components/drives/OpticalDrives.h"
#include "platform/components/shell/FolderBrowser.h"
#include "platform/components/shell/Shell.h"
#include "platform/display/forms/qt/FormWindow.h"
#include "platform/display/forms/qt/QtDisplay.h"
#include "platform/forms/Shortcut.h"

namespace {

// What the player's demuxer holds: the packets ahead of and behind the position, in bytes, and
// how many seekable ranges it keeps.
struct DemuxerCache {
  double totalBytes = -1, forwardBytes = -1;
  int ranges = -1;
};

DemuxerCache demuxerCache(mpv_handle* mpv) {
  DemuxerCache cache;
  mpv_node state{};
  if (mpv_get_property(mpv, "demuxer-cache-state", MPV_FORMAT_NODE, &state) < 0) return cache;
  if (state.format == MPV_FORMAT_NODE_MAP) {
    for (int i = 0; i < state.u.list->num; ++i) {
      const std::string key = state.u.list->keys[i];
      const mpv_node& value = state.u.list->values[i];
      if (key == "total-bytes" && value.format == MPV_FORMAT_INT64) cache.totalBytes = double(value.u.int64);
      if (key == "fw-bytes" && value.format == MPV_FORMAT_INT64) cache.forwardBytes = double(value.u.int64);
      if (key == "seekable-ranges" && value.format == MPV_FORMAT_NODE_ARRAY) cache.ranges = value.u.list->num;
    }
  }
  mpv_free_node_contents(&state);
  return cache;
}

void printDemuxerCache(const char* when, mpv_handle* mpv) {
  const DemuxerCache cache = demuxerCache(mpv);
  std::printf("  demuxer %s: %.0f bytes held, %.0f of them ahead, %d seekable ranges\n", when, cache.totalBytes,
              cache.forwardBytes, cache.ranges);
}

struct Sample {
  double seconds;
  double residentMb;
  double heapMb;
};

double residentMb() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return double(resident) * double(sysconf(_SC_PAGESIZE)) / 1e6;
}

double heapMb() { return double(mallinfo2().uordblks) / 1e6; }

// The least-squares slope of `value` over time, per hour.
template <typename Value>
double slopePerHour(const std::vector<Sample>& samples, Value value) {
  if (samples.size() < 2) return 0;
  double meanT = 0, meanV = 0;
  for (const auto& s : samples) meanT += s.seconds, meanV += value(s);
  meanT /= double(samples.size());
  meanV /= double(samples.size());
  double covariance = 0, variance = 0;
  for (const auto& s : samples) {
    covariance += (s.seconds - meanT) * (value(s) - meanV);
    variance += (s.seconds - meanT) * (s.seconds - meanT);
  }
  return variance > 0 ? covariance / variance * 3600 : 0;
}

void runEventsFor(double seconds) {
  QElapsedTimer timer;
  timer.start();
  while (double(timer.elapsed()) < seconds * 1000) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    usleep(2000);
  }
}

// Runs for `seconds`, sampling after `warmUp`; prints the slopes of the samples.
void soak(const char* phase, double seconds, double warmUp, mpv_handle* mpv) {
  runEventsFor(warmUp);
  printDemuxerCache("after the warm-up", mpv);
  std::vector<Sample> samples;
  QElapsedTimer clock;
  clock.start();
  while (double(clock.elapsed()) < (seconds - warmUp) * 1000) {
    samples.push_back({double(clock.elapsed()) / 1000, residentMb(), heapMb()});
    runEventsFor(1.0);
  }
  const auto& first = samples.front();
  const auto& last = samples.back();
  std::printf(
      "%-8s %6.0f s sampled after %4.0f s: resident %7.1f -> %7.1f MB, slope %+8.2f MB/hour; "
      "heap in use %7.1f -> %7.1f MB, slope %+8.2f MB/hour\n",
      phase, last.seconds, warmUp, first.residentMb, last.residentMb,
      slopePerHour(samples, [](const Sample& s) { return s.residentMb; }), first.heapMb, last.heapMb,
      slopePerHour(samples, [](const Sample& s) { return s.heapMb; }));
  printDemuxerCache("at the end", mpv);
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  const double seconds = argc > 1 ? std::max(10.0, std::atof(argv[1])) : 30.0;
  const double warmUp = argc > 2 ? std::clamp(std::atof(argv[2]), 0.0, seconds / 4) : seconds / 5;
  QApplication app(argc, argv);
  engine_bench::ScratchFolder folder;
  const auto tone = engine_bench::makeTone(folder.path(), "lesson.wav", 6.0);
  if (tone.empty()) {
    std::fprintf(stderr, "could not make the test tone with sox\n");
    return 1;
  }
  forms::qt::QtDisplay display;
  forms::DisplayScope scope(display);
  components::ScriptedCommonDialog Cd;
  components::ScriptedMessageBox messages;
  components::ScriptedFolderBrowser folders;
  components::FolderDrives drives({});
  components::DesktopShell shell;
  loopora::MainWindow main(
      {Cd, messages, folders, drives, shell, folder.path() / "Settings.set", [] {}, components::MediaOutput::Null});
  main.show();
  // As the learner has it: the window active and the caret blinking in the dictation area.
  if (QWidget* window = display.windowFor(main.form1())) {
    window->activateWindow();
    QApplication::setActiveWindow(window);
  }
  main.openMedia(tone.string());
  main.form1().rtb().setFocus();
  runEventsFor(1.0);
  // A busy machine may take longer to open the tone; a region set before would be empty.
  components::MediaPlayer* player = main.player();
  for (int tries = 0; tries < 100 && !player->duration(); ++tries) runEventsFor(0.1);
  // The region 1 s to 3 s, set with F2 and F3 as the learner does.
  player->setCurrentPosition(1.0);
  main.form1().pressShortcut(*forms::Shortcut::parse("F2"));
  player->setCurrentPosition(3.0);
  main.form1().pressShortcut(*forms::Shortcut::parse("F3"));
  std::printf("region %.3f-%.3f s of a 6 s tone, %0.f s in all\n", main.form1().practice().repStart,
              main.form1().practice().repEnd, seconds);
  if (main.form1().practice().repEnd <= main.form1().practice().repStart) {
    std::fprintf(stderr, "the repeat region could not be set\n");
    return 1;
  }
  mpv_handle* mpv = main.form1().Mp0().handle();
  soak("playing", seconds / 2, warmUp, mpv);
  player->pause();
  soak("paused", seconds / 2, warmUp / 2, mpv);
  return 0;
}
