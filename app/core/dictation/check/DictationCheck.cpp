// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/core/dictation/check/DictationCheck.h"

#include <algorithm>
#include <string>
#include <unordered_map>

#include "app/core/dictation/check/EditScript.h"
#include "app/core/dictation/check/Words.h"

namespace dictationcheck {
namespace {

// Words as numbers, one per distinct key, so that the alignment compares numbers.
class WordNumbers {
 public:
  // Each key gets the map's size at first sight, which is the next unused number; try_emplace
  // leaves a key already seen with its old number. The map lives across calls, so a key in both
  // texts gets one number: "a b a" gives 0 1 0, then "b c" gives 1 2.
  std::vector<int> of(const std::vector<Word>& words) {
    std::vector<int> numbers;
    numbers.reserve(words.size());
    for (const auto& word : words)
      numbers.push_back(numbers_.try_emplace(word.key, static_cast<int>(numbers_.size())).first->second);
    return numbers;
  }

 private:
  std::unordered_map<std::string, int> numbers_;
};

class ResultBuilder {
 public:
  ResultBuilder(const std::vector<Word>& expected, const std::vector<Word>& written)
      : expected_(expected), written_(written) {}

  // Pending removals and insertions are flushed first, so their pieces come before this kept word,
  // as in the texts.
  void keep() {
    flush();
    result_.pieces.push_back({Mark::Correct, expected_[nextExpected_++].spelling, written_[nextWritten_++].spelling});
    ++result_.correct;
  }
  // Removals and insertions are only counted here; flush takes their words from the lists once the
  // run ends.
  void remove() { ++removed_; }
  void insert() { ++inserted_; }

  Result finish() {
    flush();
    return std::move(result_);
  }

 private:
  // The changes between two kept words: missed and extra words side by side are wrong words.
  void flush() {
    // Of 2 removed and 3 inserted, the first 2 of each become Wrong pieces, the one left over is
    // Extra and no Missed loop runs.
    const std::size_t paired = std::min(removed_, inserted_);
    for (std::size_t i = 0; i < paired; ++i)
      add(Mark::Wrong, expected_[nextExpected_++].spelling, written_[nextWritten_++].spelling);
    for (std::size_t i = paired; i < removed_; ++i) add(Mark::Missed, expected_[nextExpected_++].spelling, {});
    for (std::size_t i = paired; i < inserted_; ++i) add(Mark::Extra, {}, written_[nextWritten_++].spelling);
    removed_ = inserted_ = 0;
  }

  void add(Mark mark, std::string expected, std::string written) {
    result_.pieces.push_back({mark, std::move(expected), std::move(written)});
    // The mark chooses which counter goes up; Correct is counted in keep instead.
    ++(mark == Mark::Wrong ? result_.wrong : mark == Mark::Missed ? result_.missed : result_.extra);
  }

  const std::vector<Word>& expected_;
  const std::vector<Word>& written_;
  std::size_t nextExpected_ = 0, nextWritten_ = 0;
  std::size_t removed_ = 0, inserted_ = 0;
  Result result_;
};

}  // namespace

int Result::score() const {
  const int places = correct + missed + wrong + extra;
  if (places == 0) return 100;
  // Adding half the places before dividing rounds to the nearest percent: 2 correct of 3 places
  // gives 201 / 3 = 67. The long product keeps 100 * correct from overflowing int.
  return static_cast<int>((100L * correct + places / 2) / places);
}

Result check(std::string_view transcript, std::string_view dictation) {
  const auto expected = wordsOf(transcript);
  const auto written = wordsOf(dictation);
  WordNumbers numbers;
  const auto expectedNumbers = numbers.of(expected);
  const auto writtenNumbers = numbers.of(written);
  ResultBuilder builder(expected, written);
  // The edits come in text order, and each Keep, Remove or Insert moves the builder's positions in
  // step with them.
  for (Edit edit : shortestEdit(expectedNumbers, writtenNumbers)) {
    switch (edit) {
      case Edit::Keep:
        builder.keep();
        break;
      case Edit::Remove:
        builder.remove();
        break;
      case Edit::Insert:
        builder.insert();
        break;
    }
  }
  // finish flushes a trailing run of removals and insertions that no kept word follows.
  return builder.finish();
}

}  // namespace dictationcheck
