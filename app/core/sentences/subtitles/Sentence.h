// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A sentence of a media item: a stretch of time, in seconds from the item's start, and what is said
// in it when a subtitle or lyrics file tells (empty when the sentence came from the audio alone).
#include <cstddef>
#include <limits>
#include <string>
#include <vector>

namespace subtitles {

// The end of a sentence whose source does not say where it ends (the last line of lyrics): it runs
// to the end of the item.
inline constexpr double kUntilItemEnd = std::numeric_limits<double>::infinity();

struct Sentence {
  double start = 0;
  double end = 0;
  std::string text;

  bool operator==(const Sentence&) const = default;
};

// What a reader made of a file: the sentences in order of their start, and how many entries it
// had to skip as unreadable (so that the learner can be told the file is damaged, not empty).
struct SentenceRead {
  std::vector<Sentence> sentences;
  int skipped = 0;
  // Why the file was not read at all, naming the limit it passed (its size, or sentences that would
  // take more than kSentenceBytesPerFileByte of memory for each byte of it); empty when it was read.
  std::string refusal;
};

// The memory a file's sentences may take, per byte of the file (of at least the base, so that
// small files are never refused).
inline constexpr size_t kSentenceBytesPerFileByte = 16;
inline constexpr size_t kSmallestSentenceBudgetBase = 64 * 1024;

// The sentences with every end past `itemLength` (including kUntilItemEnd) brought back to it, and
// those that start at or after it left out.
std::vector<Sentence> clampToLength(std::vector<Sentence> sentences, double itemLength);

}  // namespace subtitles
