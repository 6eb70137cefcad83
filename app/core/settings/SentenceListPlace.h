// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the sentence list goes while it shows: a column at the right of the dictation area's place,
// from its top to its bottom, which the dictation area (and the strips below it) give up.
#include "app/core/settings/MainLayout.h"

namespace loopora {

// The list takes two fifths of the dictation area's width, never so little that a line's number and
// time are cut off nor so much that a wide window is mostly list.
inline constexpr int kSentenceListMinWidth = 2100;
inline constexpr int kSentenceListMaxWidth = 4800;
// Between the dictation area and the list.
inline constexpr int kSentenceListGap = 60;

struct BesideDictation {
  int rtbWidth = 0;  // what the dictation area keeps
  TwipsRect list;
  friend bool operator==(const BesideDictation&, const BesideDictation&) = default;
};

// The split of the dictation area's place (`rtbLeft`, kRtbTop, `rtbWidth`, `height`) with the list.
BesideDictation sentenceListBeside(int rtbLeft, int rtbWidth, int height);

}  // namespace loopora
