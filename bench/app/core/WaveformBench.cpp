// SPDX-License-Identifier: GPL-3.0-or-later
// The waveform of an hour-long lesson made here (see MadeLesson.h): decoded and drawn as the bar
// of a maximised window, against the peer of ffmpeg's own waveform picture (showwavespic) of the
// same file at the same size. Then the same from the level-track cache, as every later opening of
// the item is, and the redraw a tick does when the position moves a column. Decoding runs in a
// process of its own so that its peak memory is its own. Prints seconds, the share of the lesson's
// length they are, peak memory, and ours over the peer's.
// Usage: waveform_bench [minutes] (default 60), then Google Benchmark's own flags.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/core/sentences/pauses/LevelTrackCache.h"
#include "app/core/waveform/WaveformColumns.h"
#include "app/core/waveform/WaveformPicture.h"
#include "bench/app/core/MadeLesson.h"

namespace {

// The bar of a maximised window on a 1920-pixel screen, and its height.
constexpr int kColumns = 1842;
constexpr int kRows = 12;

double gMinutes = 60;
std::filesystem::path gFolder;
std::filesystem::path gLesson;

const waveform::WaveformColours kColours{0xEBF1F8, 0x7698C2, 0x1F4E8C, 0xFFE2BD, 0xD08A3C,
                                         0x8A4A00, 0xE67E22, 0xC81E1E, 0xC81E1E};

bool drawn(const pauses::LevelTrack& track) {
  const auto heights = waveform::columnHeights(track, track.length(), kColumns);
  const auto picture = waveform::drawWaveform(heights, kRows, {kColumns / 3, kColumns / 4, kColumns / 2}, kColours);
  return picture.width == kColumns;
}

double gOurSeconds = 0;
double gPeerSeconds = 0;

void BM_DecodeAndDraw(benchmark::State& state) {
  for (auto _ : state) {
    const auto figures = made_lesson::measureInChild([] {
      const auto levels = pauses::readLevelTrack(gLesson);
      if (!levels.track) return false;
      std::fprintf(stderr, "%zu levels (%.1f MB) for %.1f s of audio\n", levels.track->levelsDb.size(),
                   double(levels.track->levelsDb.capacity() * sizeof(float)) / (1 << 20), levels.track->length());
      return drawn(*levels.track);
    });
    made_lesson::report(state, figures, gMinutes);
    gOurSeconds = figures.seconds;
  }
}

void BM_PeerFfmpegShowwavespic(benchmark::State& state) {
  const std::string picture = (gFolder / "peer.png").string();
  for (auto _ : state) {
    const auto figures = made_lesson::measureInChild([&] {
      const std::string size = "showwavespic=s=" + std::to_string(kColumns) + "x" + std::to_string(kRows);
      execlp("ffmpeg", "ffmpeg", "-v", "error", "-y", "-i", gLesson.c_str(), "-filter_complex", size.c_str(),
             "-frames:v", "1", picture.c_str(), static_cast<char*>(nullptr));
      return false;
    });
    made_lesson::report(state, figures, gMinutes);
    gPeerSeconds = figures.seconds;
  }
}

// Every later opening of the item: the track from the cache, then drawn.
void BM_FromCacheAndDraw(benchmark::State& state) {
  const pauses::LevelTrackCache cache(gFolder / "levels");
  if (!cache.find(gLesson)) {
    const auto levels = pauses::readLevelTrack(gLesson);
    if (!levels.track || !cache.store(gLesson, *levels.track)) {
      state.SkipWithError("the cache could not be filled");
      return;
    }
  }
  for (auto _ : state) {
    const auto figures = made_lesson::measureInChild([&] {
      const auto track = cache.find(gLesson);
      return track && drawn(*track);
    });
    made_lesson::report(state, figures, gMinutes);
  }
}

// What a tick pays when the position has moved a column: the picture drawn again from the heights.
void BM_RedrawOnATick(benchmark::State& state) {
  const pauses::LevelTrackCache cache(gFolder / "levels");
  const auto track = cache.find(gLesson);
  if (!track) {
    state.SkipWithError("no cached track");
    return;
  }
  const auto heights = waveform::columnHeights(*track, track->length(), kColumns);
  int position = 0;
  for (auto _ : state) {
    auto picture = waveform::drawWaveform(heights, kRows, {position, kColumns / 4, kColumns / 2}, kColours);
    benchmark::DoNotOptimize(picture.pixels.data());
    position = (position + 1) % kColumns;
  }
}

BENCHMARK(BM_DecodeAndDraw)->Iterations(1)->Repetitions(3)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_PeerFfmpegShowwavespic)->Iterations(1)->Repetitions(3)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_FromCacheAndDraw)->Iterations(1)->Repetitions(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RedrawOnATick)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  gMinutes = made_lesson::takeMinutesArgument(argc, argv, gMinutes);
  char pattern[] = "/tmp/loopora-waveform-bench-XXXXXX";
  if (!mkdtemp(pattern)) return 1;
  gFolder = pattern;
  gLesson = gFolder / "lesson.mp3";
  if (!made_lesson::makeLesson(gFolder, LOOPORA_DEMO_LESSON, gMinutes, gLesson)) {
    std::fprintf(stderr, "espeak-ng or ffmpeg failed\n");
    std::filesystem::remove_all(gFolder);
    return 1;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (gPeerSeconds > 0)
    std::printf("decode and draw, ours over the peer (last runs): %.2f\n", gOurSeconds / gPeerSeconds);
  std::filesystem::remove_all(gFolder);
  return 0;
}
