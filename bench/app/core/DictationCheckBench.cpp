// SPDX-License-Identifier: GPL-3.0-or-later
// A 5,000-word dictation checked against its transcript (aim: under 50 ms), with scattered slips
// and with many, beside the textbook peer: a full-table longest common subsequence of the same words.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "app/core/dictation/check/DictationCheck.h"
#include "app/core/dictation/check/Words.h"

namespace {

constexpr int kWords = 5000;

// A transcript of common words with punctuation, and a dictation with one slip (wrong, missed or
// extra word) every `slipEvery` words.
std::pair<std::string, std::string> texts(int slipEvery) {
  static const char* vocabulary[] = {
      "the", "a",    "and",  "of",   "to",   "in", "is",   "you",  "that", "it",   "he",    "was", "for", "on",  "are",
      "as",  "with", "his",  "they", "I",    "at", "be",   "this", "have", "from", "or",    "one", "had", "by",  "word",
      "but", "not",  "what", "all",  "were", "we", "when", "your", "can",  "said", "there", "use", "an",  "each"};
  std::mt19937 random(5);
  std::uniform_int_distribution<std::size_t> pick(0, std::size(vocabulary) - 1);
  std::string transcript, dictation;
  for (int i = 0; i < kWords; ++i) {
    const std::string word = vocabulary[pick(random)];
    transcript += word + (i % 11 == 10 ? ". " : i % 5 == 4 ? ", " : " ");
    switch (i % slipEvery == slipEvery - 1 ? i / slipEvery % 3 : -1) {
      case 0:
        dictation += "slip ";
        break;  // wrong
      case 1:
        break;  // missed
      case 2:
        dictation += word + " extra ";
        break;  // extra
      default:
        dictation += word + " ";
        break;
    }
  }
  return {transcript, dictation};
}

void BM_Check(benchmark::State& state) {
  const auto [transcript, dictation] = texts(static_cast<int>(state.range(0)));
  dictationcheck::Result result;
  for (auto _ : state) {
    result = dictationcheck::check(transcript, dictation);
    benchmark::DoNotOptimize(result);
  }
  state.counters["score"] = result.score();
}

void BM_PeerFullTableLcs(benchmark::State& state) {
  const auto [transcript, dictation] = texts(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    const auto a = dictationcheck::wordsOf(transcript);
    const auto b = dictationcheck::wordsOf(dictation);
    std::vector<int> row(b.size() + 1), previous(b.size() + 1);
    for (std::size_t i = 1; i <= a.size(); ++i) {
      for (std::size_t j = 1; j <= b.size(); ++j)
        row[j] = a[i - 1].key == b[j - 1].key ? previous[j - 1] + 1 : std::max(previous[j], row[j - 1]);
      std::swap(row, previous);
    }
    benchmark::DoNotOptimize(previous.back());
  }
}

}  // namespace

// Argument: a slip every N words.
BENCHMARK(BM_Check)->Arg(100)->Arg(10)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PeerFullTableLcs)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
