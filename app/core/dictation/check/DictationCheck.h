// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A dictation compared with its transcript, word by word (see Words.h): which of the transcript's
// words were written, missed or written wrong, and which written words are extra. The alignment is
// a shortest edit between the two word lists (Myers' difference algorithm in linear space), so long
// texts check quickly; a missed and an extra word side by side count as one wrong word.
#include <string>
#include <string_view>
#include <vector>

namespace dictationcheck {

enum class Mark {
  Correct,  // written as in the transcript
  Missed,   // in the transcript, not written
  Wrong,    // written, but not as in the transcript
  Extra,    // written, not in the transcript
};

struct Piece {
  Mark mark = Mark::Correct;
  std::string expected;  // the transcript's word; empty for Extra
  std::string written;   // the dictation's word; empty for Missed
  bool operator==(const Piece&) const = default;
};

struct Result {
  std::vector<Piece> pieces;  // in the order of both texts
  int correct = 0, missed = 0, wrong = 0, extra = 0;
  // Percent of correct words among all aligned places (correct + missed + wrong + extra): extra words
  // cost as much as missed ones. 100 when both texts have no words.
  int score() const;
};

Result check(std::string_view transcript, std::string_view dictation);

}  // namespace dictationcheck
