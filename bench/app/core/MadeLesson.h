// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the component benchmarks on long lessons share: an hour-long lesson made from the demo
// lesson (spoken by espeak-ng, repeated by ffmpeg to the length asked for and encoded as MP3, as
// learners' lessons usually are), and measuring work in a process of its own, so that its peak
// memory is its own.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace made_lesson {

struct ChildFigures {
  bool ok = false;
  double seconds = 0;
  double peakMegabytes = 0;
};

// Runs `work` in a forked process and measures it from outside: wall time and peak resident memory.
template <typename Work>
ChildFigures measureInChild(Work work) {
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) _exit(work() ? 0 : 1);
  int status = 0;
  rusage usage{};
  if (pid < 0 || wait4(pid, &status, 0, &usage) != pid) return {};
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return {WIFEXITED(status) && WEXITSTATUS(status) == 0, seconds, double(usage.ru_maxrss) / 1024};
}

// `lesson` from the SSML file `ssml`, `minutes` long; false when espeak-ng or ffmpeg failed.
inline bool makeLesson(const std::filesystem::path& folder, const char* ssml, double minutes,
                       const std::filesystem::path& lesson) {
  const auto spoken = folder / "spoken.wav";
  const std::string speak = "espeak-ng -v en-gb -s 135 -m -f '" + std::string(ssml) + "' -w '" + spoken.string() + "'";
  const std::string loop = "ffmpeg -v error -y -stream_loop -1 -i '" + spoken.string() + "' -t " +
                           std::to_string(minutes * 60) + " -ac 1 -q:a 5 '" + lesson.string() + "'";
  std::fprintf(stderr, "making a %.0f-minute lesson ...\n", minutes);
  return std::system(speak.c_str()) == 0 && std::system(loop.c_str()) == 0;
}

// Seconds, the share of the lesson's length they are, and the peak memory, as the run's counters.
inline void report(benchmark::State& state, const ChildFigures& figures, double minutes) {
  if (!figures.ok) {
    state.SkipWithError("the run failed");
    return;
  }
  state.SetIterationTime(figures.seconds);
  state.counters["seconds"] = figures.seconds;
  state.counters["percent_of_length"] = 100 * figures.seconds / (minutes * 60);
  state.counters["peak_MB"] = figures.peakMegabytes;
}

// The lesson's length in minutes when the first argument is a number (then taken out of argv, so
// that Google Benchmark sees only its own flags); `fallback` otherwise.
inline double takeMinutesArgument(int& argc, char** argv, double fallback) {
  if (argc < 2 || argv[1][0] == '-') return fallback;
  const double minutes = std::atof(argv[1]);
  for (int i = 1; i + 1 < argc; ++i) argv[i] = argv[i + 1];
  --argc;
  return minutes;
}

}  // namespace made_lesson
