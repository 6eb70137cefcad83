// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/core/settings/SentenceListPlace.h"

#include <algorithm>

namespace loopora {

BesideDictation sentenceListBeside(int rtbLeft, int rtbWidth, int height) {
  // Examples: rtbWidth 9000 gives 3600; 3000 gives 1200, raised to 2100; 15000 gives 6000, capped
  // at 4800.
  const int listWidth = std::clamp(rtbWidth * 2 / 5, kSentenceListMinWidth, kSentenceListMaxWidth);
  // The dictation area keeps no negative width when list and gap are wider than it.
  const int kept = std::max(rtbWidth - listWidth - kSentenceListGap, 0);
  return {kept, {rtbLeft + kept + kSentenceListGap, kRtbTop, listWidth, height}};
}

}  // namespace loopora
