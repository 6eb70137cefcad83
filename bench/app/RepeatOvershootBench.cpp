// Runs Timer1 on the real libmpv player (null audio output) over a short region until it has repeated
// at least N times (default 200), and prints the distributions of
//   - the overshoot: position read by the tick that jumps back, minus repEnd (negative: before it);
//   - the lateness of each 20 ms tick (interval minus 20 ms), for the precise timer the engine uses
//     and, as the peer, for a coarse timer running alongside it.
// Usage: repeat_overshoot_bench [repeats] [region-seconds]
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/RepeatEngine.h"
#include "platform/components/player/MpvPlayer.h"

namespace {

namespace fs = std::filesystem;

// Remembers the first position each tick reads: the value the repeat test compares.
class RecordingPlayer final : public components::MediaPlayer {
 public:
  explicit RecordingPlayer(components::MediaPlayer& inner) : inner_(inner) {}
  void newTick() { firstRead_.reset(); }
  std::optional<double> firstRead() const { return firstRead_; }

  void setURL(const std::string& url) override { inner_.setURL(url); }
  std::string URL() const override { return inner_.URL(); }
  std::optional<double> currentPosition() override {
    auto position = inner_.currentPosition();
    if (!firstRead_) firstRead_ = position;
    return position;
  }
  bool setCurrentPosition(double seconds) override { return inner_.setCurrentPosition(seconds); }
  bool play() override { return inner_.play(); }
  bool pause() override { return inner_.pause(); }
  bool stop() override { return inner_.stop(); }
  std::optional<int> playState() override { return inner_.playState(); }
  std::optional<double> duration() override { return inner_.duration(); }
  void setPlayCount(int count) override { inner_.setPlayCount(count); }
  int volume() override { return inner_.volume(); }
  void setVolume(int volume) override { inner_.setVolume(volume); }

 private:
  components::MediaPlayer& inner_;
  std::optional<double> firstRead_;
};

class SilentView final : public loopora::RepeatView {
 public:
  bool pauseBeforeRepeat() override { return false; }
  bool hasDictPath() override { return false; }
  bool dictationEmpty() override { return true; }
  void setMenuEnabled(loopora::EngineMenu, bool) override {}
  int barWidth() override { return 8000; }
  void setMarkerLeft(int) override {}
  void setMarkerWidth(int) override {}
  void setRegionText(const std::string&) override {}
  void setPositionText(const std::string&) override {}
  void setLengthText(const std::string&) override {}
  int playListCount() override { return 0; }
  bool playListInTurn() override { return false; }
  void advancePlayList() override {}
};

void printDistribution(const char* what, std::vector<double> values) {
  if (values.empty()) {
    std::printf("%-34s no samples\n", what);
    return;
  }
  std::sort(values.begin(), values.end());
  auto at = [&](double q) { return values[std::min(values.size() - 1, std::size_t(q * double(values.size())))]; };
  std::printf("%-34s n=%-6zu median %7.2f  p95 %7.2f  p99 %7.2f  worst %7.2f  (ms)\n", what, values.size(), at(0.5),
              at(0.95), at(0.99), values.back());
}

double percentile95(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[std::min(values.size() - 1, std::size_t(0.95 * double(values.size())))];
}

fs::path makeLesson(const fs::path& folder) {
  const auto file = folder / "bench.wav";
  const std::string command = "sox -q -n -r 44100 -c 1 '" + file.string() + "' synth 10 sine 440";
  if (std::system(command.c_str()) != 0) return {};
  return file;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
  const float regionLength = argc > 2 ? float(std::atof(argv[2])) : 0.3f;

  char folderTemplate[] = "/tmp/loopora-bench-XXXXXX";
  if (!mkdtemp(folderTemplate)) return 1;
  const fs::path folder = folderTemplate;
  const auto lesson = makeLesson(folder);
  if (lesson.empty()) {
    std::fprintf(stderr, "could not make the test tone with sox\n");
    return 1;
  }

  components::MpvPlayer mpv(components::MediaOutput::Null);
  mpv.setPlayCount(9999);
  mpv.setURL("file://" + lesson.string());
  RecordingPlayer player(mpv);
  SilentView view;
  loopora::PracticeState state;
  state.repStart = 1.0f;
  state.repEnd = 1.0f + regionLength;

  std::vector<double> overshootMs, preciseLateMs, coarseLateMs;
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
    if (state.jumpedBack && player.firstRead() && *player.firstRead() > state.repStart + regionLength / 2)
      overshootMs.push_back((*player.firstRead() - end) * 1000.0);
    if (int(overshootMs.size()) >= repeats) app.quit();
  });
  QObject::connect(&coarse, &QTimer::timeout, [&] {
    const qint64 now = clock.nsecsElapsed();
    if (lastCoarse >= 0) coarseLateMs.push_back(double(now - lastCoarse) / 1e6 - loopora::kTimerIntervalMs);
    lastCoarse = now;
  });
  precise.start(loopora::kTimerIntervalMs);
  coarse.start(loopora::kTimerIntervalMs);
  std::printf("region [%.2f, %.2f] s, %d repeats wanted; about %.0f s\n", double(state.repStart),
              double(state.repEnd), repeats, repeats * (regionLength + 0.03));
  app.exec();

  printDistribution("overshoot past repEnd at jump-back", overshootMs);
  printDistribution("tick lateness, precise timer", preciseLateMs);
  printDistribution("tick lateness, coarse timer (peer)", coarseLateMs);
  const double peer = percentile95(coarseLateMs);
  if (peer != 0) std::printf("p95 lateness ratio precise/coarse: %.2f\n", percentile95(preciseLateMs) / peer);
  fs::remove_all(folder);
  return 0;
}
