// SPDX-License-Identifier: GPL-3.0-or-later
// Finding the sentences of an hour-long lesson, decoding included, against the peer of decoding
// the same file to the same mono 8 kHz samples with the ffmpeg program (which finds nothing).
// The lesson is made here: the demo lesson spoken by espeak-ng, repeated to the length asked for
// and encoded as MP3, as learners' lessons usually are. Each side runs in a process of its own, so
// that its peak memory is its own. Prints seconds, the fraction of the lesson's length that took,
// peak memory, and ours over the peer's.
// Usage: pause_finding_bench [minutes] (default 60), then Google Benchmark's own flags.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/core/sentences/pauses/PauseFinder.h"
#include "bench/app/core/MadeLesson.h"

namespace {

double gMinutes = 60;
std::filesystem::path gLesson;

using made_lesson::ChildFigures;
using made_lesson::measureInChild;

bool makeLesson(const std::filesystem::path& folder) {
  gLesson = folder / "lesson.mp3";
  return made_lesson::makeLesson(folder, LOOPORA_DEMO_LESSON, gMinutes, gLesson);
}

void report(benchmark::State& state, const ChildFigures& figures) { made_lesson::report(state, figures, gMinutes); }

double gOurSeconds = 0;
double gPeerSeconds = 0;

void BM_FindSentences(benchmark::State& state) {
  for (auto _ : state) {
    const ChildFigures figures = measureInChild([] {
      const auto levels = pauses::readLevelTrack(gLesson);
      if (!levels.track) return false;
      const auto sentences = pauses::sentencesBetween(pauses::findPauses(*levels.track), levels.track->length());
      std::fprintf(stderr, "%zu sentences in %.1f s of audio\n", sentences.size(), levels.track->length());
      return !sentences.empty();
    });
    report(state, figures);
    gOurSeconds = figures.seconds;
  }
}

void BM_PeerFfmpegDecodeOnly(benchmark::State& state) {
  for (auto _ : state) {
    const ChildFigures figures = measureInChild([] {
      execlp("ffmpeg", "ffmpeg", "-v", "error", "-i", gLesson.c_str(), "-ac", "1", "-ar", "8000", "-f", "null", "-",
             static_cast<char*>(nullptr));
      return false;
    });
    report(state, figures);
    gPeerSeconds = figures.seconds;
  }
}

BENCHMARK(BM_FindSentences)->Iterations(1)->Repetitions(3)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_PeerFfmpegDecodeOnly)->Iterations(1)->Repetitions(3)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
  gMinutes = made_lesson::takeMinutesArgument(argc, argv, gMinutes);
  char pattern[] = "/tmp/loopora-pause-bench-XXXXXX";
  if (!mkdtemp(pattern)) return 1;
  const std::filesystem::path folder = pattern;
  if (!makeLesson(folder)) {
    std::fprintf(stderr, "espeak-ng or ffmpeg failed\n");
    std::filesystem::remove_all(folder);
    return 1;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (gPeerSeconds > 0) {
    std::printf("ours over the peer (last runs): %.2f\n", gOurSeconds / gPeerSeconds);
  }
  std::filesystem::remove_all(folder);
  return 0;
}
