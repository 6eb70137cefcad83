// SPDX-License-Identifier: GPL-3.0-or-later
// How long loading a large dictation file takes, and how long the interface stands still meanwhile.
// Makes lesson texts of 10 MB and 60 MB (GBK, and UTF-8 for 10 MB) and an RTF of 10 MB, and loads
// each into the dictation area as opening a media item does (real rich text boxes, offscreen Qt).
// Prints per file: the whole load, two of its parts measured alone (reading the bytes, decoding
// them), whether the progress window showed, and the longest gap between the ticks of a 20 ms
// timer during the load and during the three seconds after it (the shown box lays the text out
// in steps); then the load's steps measured one by one.
// Usage: text_load_bench [sizes-in-MB...]   (default: 10 60; MB of 1,000,000 bytes)
#include <QApplication>
#include <QElapsedTimer>
#include <QTextEdit>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <utility>
#include <vector>

#include "app/ui/dictation/DictationDocument.h"
#include "bench/app/EngineBench.h"
#include "platform/components/dialogs/ScriptedCommonDialog.h"
#include "platform/components/dialogs/ScriptedMessageBox.h"
#include "platform/components/richtext/QtRichTextBox.h"
#include "platform/components/textfile/PlainTextFile.h"
#include "platform/components/textfile/SafeFile.h"

namespace {

// Lines as a learner types them, English sentences and their Chinese notes, until their bytes in
// `encode` reach `bytes`.
template <typename Encode>
std::string lessonText(size_t bytes, Encode encode) {
  const std::string line = "The quick brown fox jumps over the lazy dog. 敏捷的棕色狐狸跳过了那只懒狗。\r\n";
  const size_t lineBytes = encode(line).size();
  std::string text;
  for (size_t total = 0; total < bytes; total += lineBytes) text += line;
  return text;
}

std::string rtfOf(const std::string& text) {
  std::string rtf = "{\\rtf1\\ansi\\ansicpg936\\deff0{\\fonttbl{\\f0\\fcharset134 SimSun;}}\\f0\\fs24 ";
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = text.find("\r\n", start);
    const std::string line = text.substr(start, end - start);
    for (const char c : text_encoding::encodePlainText(line, text_encoding::PlainTextEncoding::Gbk).value_or("")) {
      const auto byte = static_cast<unsigned char>(c);
      if (byte < 0x80) {
        rtf += c;
      } else {
        char hex[8];
        std::snprintf(hex, sizeof hex, "\\'%02x", byte);
        rtf += hex;
      }
    }
    rtf += "\\par\n";
    if (end == std::string::npos) break;
    start = end + 2;
  }
  return rtf + "}";
}

double msSince(const QElapsedTimer& timer) { return double(timer.nsecsElapsed()) / 1e6; }

// Processor time of all the process's threads: what the load costs, however busy the machine is.
double processCpuMs() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// Runs `work` while a 20 ms timer ticks; the longest gap between ticks (or from start to end when
// none fired).
template <typename Work>
double longestTickGapMs(Work work, double afterMs = 0) {
  QElapsedTimer clock;
  clock.start();
  double last = 0;
  double longest = 0;
  QTimer tick;
  tick.setTimerType(Qt::PreciseTimer);
  QObject::connect(&tick, &QTimer::timeout, [&] {
    const double now = msSince(clock);
    longest = std::max(longest, now - last);
    last = now;
  });
  tick.start(20);
  work();
  if (afterMs > 0) {
    QElapsedTimer after;
    after.start();
    while (double(after.elapsed()) < afterMs) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  const double now = msSince(clock);
  return std::max(longest, now - last);
}

// Processor time of this thread alone.
double threadCpuMs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// The load's steps one after the other on this thread, in processor time (a busy machine leaves it
// as it is): building the box's document, building the hidden copy's, taking both in, and drawing
// the shown box for the first time.
void measureSteps(const std::filesystem::path& file) {
  components::QtRichTextBox shown, copy;
  shown.widget()->resize(600, 400);
  shown.widget()->show();
  double start = threadCpuMs();
  const auto lap = [&start] {
    const double now = threadCpuMs();
    return now - std::exchange(start, now);
  };
  auto content = shown.beginLoad(file.string());
  content->read();
  const double buildMs = lap();
  auto copied = copy.beginCopy(*content);
  copied->read();
  const double copyMs = lap();
  shown.endLoad(std::move(content));
  copy.endLoad(std::move(copied));
  const double takeMs = lap();
  shown.widget()->grab();
  const double paintMs = lap();
  std::printf("       steps in processor time: build %7.1f ms, copy %7.1f ms, take in %6.1f ms, first paint %6.1f ms\n",
              buildMs, copyMs, takeMs, paintMs);
  std::fflush(stdout);
}

void measure(const std::string& label, const std::filesystem::path& file) {
  QElapsedTimer timer;
  timer.start();
  const auto bytes = safe_file::readAll(file.string());
  const double readMs = msSince(timer);
  timer.restart();
  text_encoding::DecodedText decoded;
  if (bytes && !file.string().ends_with(".rtf")) decoded = text_encoding::decodePlainText(*bytes);
  const double decodeMs = msSince(timer);

  components::QtRichTextBox rtb, rtb2;
  rtb.widget()->resize(600, 400);
  rtb.widget()->show();
  components::ScriptedCommonDialog Cd;
  components::ScriptedMessageBox messages;
  loopora::DictationDocument document({rtb, rtb2, Cd, messages, [] { return std::string("file:///lesson.mp3"); }});
  bool loaded = false;
  timer.restart();
  double wholeMs = 0;
  const double cpuBefore = processCpuMs();
  double cpuMs = 0;
  const double gapMs = longestTickGapMs([&] {
    loaded = document.loadBoth(file.string());
    wholeMs = msSince(timer);
    cpuMs = processCpuMs() - cpuBefore;
  });
  const double afterGapMs = longestTickGapMs([] {}, 3000);
  std::printf(
      "%-6s %5.1f MB  load %8.1f ms, processor %8.1f ms (read %6.1f, decode %6.1f)  %-7s progress %-3s  "
      "longest tick gap: during %6.1f ms, 3 s after %6.1f ms\n",
      label.c_str(), double(std::filesystem::file_size(file)) / 1e6, wholeMs, cpuMs, readMs, decodeMs,
      loaded ? "loaded" : "refused", document.loadShowedProgress() ? "yes" : "no", gapMs, afterGapMs);
  std::fflush(stdout);
  measureSteps(file);
}

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  std::vector<size_t> sizesMb;
  for (int i = 1; i < argc; ++i) sizesMb.push_back(size_t(std::max(1, std::atoi(argv[i]))));
  if (sizesMb.empty()) sizesMb = {10, 60};
  engine_bench::ScratchFolder folder;
  const auto asGbk = [](const std::string& text) {
    return text_encoding::encodePlainText(text, text_encoding::PlainTextEncoding::Gbk).value_or("");
  };
  for (const size_t mb : sizesMb) {
    const size_t bytes = mb * 1000 * 1000;
    const auto gbk = folder.path() / ("gbk-" + std::to_string(mb) + ".txt");
    safe_file::writeWhole(gbk.string(), asGbk(lessonText(bytes, asGbk)));
    measure("GBK", gbk);
    if (mb <= 10) {
      const auto utf8 = folder.path() / ("utf8-" + std::to_string(mb) + ".txt");
      safe_file::writeWhole(utf8.string(), lessonText(bytes, [](const std::string& text) { return text; }));
      measure("UTF-8", utf8);
      const auto rtf = folder.path() / ("rtf-" + std::to_string(mb) + ".rtf");
      const auto rtfLine = [](const std::string& line) {
        return std::string(rtfOf(line).size() - rtfOf("").size(), 'x');
      };
      safe_file::writeWhole(rtf.string(), rtfOf(lessonText(bytes, rtfLine)));
      measure("RTF", rtf);
    }
  }
  return 0;
}
