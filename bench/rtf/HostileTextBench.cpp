// SPDX-License-Identifier: GPL-3.0-or-later
// The dictation area with the files that once froze the window, each made here and loaded into a
// shown rich text box on the offscreen platform as the program loads one: read on a worker, taken in
// on the interface thread, then laid out by the widget while a 20 ms timer ticks and a key is typed
// every 150 ms. Each file runs in a child process of its own. Prints per file: whether it was taken
// in or refused, the processor time of the whole load per MB, the peak resident memory above an
// empty box per input byte, and on the interface thread (in its own processor time, which a busy
// machine does not stretch): the longest stretch between two ticks, and the longest from a typed key
// to the end of the box's next paint (keys to screen), with that one's wall time beside it.
// Usage: hostile_text_bench [seconds-shown]   (default 8)
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTextEdit>
#include <QTimer>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/components/richtext/QtRichTextBox.h"
#include "platform/components/textfile/SafeFile.h"

namespace {

double cpuMs(clockid_t clock) {
  timespec now{};
  clock_gettime(clock, &now);
  return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

long peakKb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

std::string repeated(std::string_view piece, size_t times) {
  std::string out;
  out.reserve(piece.size() * times);
  for (size_t i = 0; i < times; ++i) out += piece;
  return out;
}

std::string lines(size_t bytes) {
  const std::string line = "The quick brown fox jumps over the lazy dog. 敏捷的棕色狐狸跳过了那只懒狗。\n";
  return repeated(line, bytes / line.size());
}

struct Case {
  std::string name;
  std::function<std::string()> bytes;
  std::string extension;
};

// Counts the interface thread's longest busy stretches while the shown box lays its text out.
class Watch : public QObject {
 public:
  explicit Watch(QTextEdit& edit) : edit_(edit) { edit.viewport()->installEventFilter(this); }

  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint && keyAtCpu_ >= 0) painted_ = true;
    return false;
  }
  void tick() {
    const double now = cpuMs(CLOCK_THREAD_CPUTIME_ID);
    if (lastTick_ >= 0) longestStretch_ = std::max(longestStretch_, now - lastTick_);
    lastTick_ = now;
    if (painted_) {
      keysToScreenCpu_ = std::max(keysToScreenCpu_, now - keyAtCpu_);
      keysToScreenWall_ = std::max(keysToScreenWall_, double(keyClock_.nsecsElapsed()) / 1e6);
      keyAtCpu_ = -1;
      painted_ = false;
    }
  }
  void typeKey() {
    if (keyAtCpu_ >= 0) return;
    keyAtCpu_ = cpuMs(CLOCK_THREAD_CPUTIME_ID);
    keyClock_.start();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x");
    QApplication::sendEvent(&edit_, &press);
  }
  double longestStretch() const { return longestStretch_; }
  double keysToScreenCpu() const { return keysToScreenCpu_; }
  double keysToScreenWall() const { return keysToScreenWall_; }

 private:
  QTextEdit& edit_;
  double lastTick_ = -1, longestStretch_ = 0;
  double keyAtCpu_ = -1, keysToScreenCpu_ = 0, keysToScreenWall_ = 0;
  bool painted_ = false;
  QElapsedTimer keyClock_;
};

void run(const Case& c, const std::filesystem::path& folder, int secondsShown, int argc, char** argv) {
  const auto file = folder / (c.name + c.extension);
  const std::string bytes = c.bytes();
  safe_file::writeWhole(file.string(), bytes);
  QApplication app(argc, argv);
  components::QtRichTextBox box;
  box.widget()->resize(600, 400);
  box.widget()->show();
  QApplication::processEvents();
  const long emptyKb = peakKb();
  const double start = cpuMs(CLOCK_PROCESS_CPUTIME_ID);
  auto load = box.beginLoad(file.string());
  load->read();
  const double readMs = cpuMs(CLOCK_PROCESS_CPUTIME_ID) - start;
  const auto result = box.endLoad(std::move(load));
  const double loadMs = cpuMs(CLOCK_PROCESS_CPUTIME_ID) - start;
  if (std::getenv("HOSTILE_TEXT_STEPS")) std::printf("  read %.1f ms, taken in %.1f ms\n", readMs, loadMs - readMs);
  Watch watch(*box.widget());
  QTimer tick, keys;
  QObject::connect(&tick, &QTimer::timeout, [&] { watch.tick(); });
  QObject::connect(&keys, &QTimer::timeout, [&] { watch.typeKey(); });
  tick.start(20);
  keys.start(150);
  QTimer::singleShot(secondsShown * 1000, &app, &QApplication::quit);
  app.exec();
  const double mb = double(bytes.size()) / 1e6;
  std::printf("%-34s %8.2f MB  %-8s %8.2f s/MB %8.1f B/B   stretch %7.1f ms   keys %7.1f ms (wall %7.1f)\n",
              c.name.c_str(), mb, result ? "taken" : "refused", loadMs / 1e3 / mb,
              double(peakKb() - emptyKb) * 1024 / double(bytes.size()), watch.longestStretch(),
              watch.keysToScreenCpu(), watch.keysToScreenWall());
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  const int secondsShown = argc > 1 ? std::max(1, std::atoi(argv[1])) : 8;
  const auto folder = std::filesystem::temp_directory_path() / ("hostile_text_bench." + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  const auto bold = [](size_t kb) { return [kb] { return "{\\rtf1 " + repeated("\\b a\\b0 b", kb * 1024 / 9) + "}"; }; };
  const std::vector<Case> cases = {
      {"alternating bold 45 KB", bold(45), ".rtf"},
      {"alternating bold 90 KB", bold(90), ".rtf"},
      {"alternating bold 180 KB", bold(180), ".rtf"},
      {"NUL bytes 350 KB", [] { return std::string(350'000, '\0'); }, ".txt"},
      {"NUL bytes 700 KB", [] { return std::string(700'000, '\0'); }, ".txt"},
      {"invalid bytes 8 MiB", [] { return std::string(8u << 20, '\xFF'); }, ".txt"},
      {"invalid bytes 64 MiB - 1", [] { return std::string((64u << 20) - 1, '\xFF'); }, ".txt"},
      {"lines 16 MB", [] { return lines(16'000'000); }, ".txt"},
      {"lines 60 MB", [] { return lines(60'000'000); }, ".txt"},
      {"\\par 499,999 times", [] { return "{\\rtf1 " + repeated("\\par", 499'999) + "}"; }, ".rtf"},
      {"\\par 10 million times", [] { return "{\\rtf1 " + repeated("\\par", 10'000'000) + "}"; }, ".rtf"},
      {"UTF-16 with a lone surrogate", [] { return "\xFF\xFE" + repeated(std::string("a\0", 2), 1000) + "\x3D\xD8"; },
       ".txt"},
  };
  std::printf("%-34s %11s  %-8s %13s %10s   %-18s   %s\n", "file", "size", "load", "processor", "memory",
              "interface thread", "keys to screen");
  const char* only = std::getenv("HOSTILE_TEXT_ONLY");
  for (const Case& c : cases) {
    if (only && c.name.find(only) == std::string::npos) continue;
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
      run(c, folder, secondsShown, argc, argv);
      _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
  }
  std::filesystem::remove_all(folder);
}
