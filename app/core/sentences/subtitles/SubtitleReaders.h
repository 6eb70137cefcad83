// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Readers of the timed-text files learners put beside their media: SubRip (.srt), WebVTT (.vtt)
// and LRC lyrics (.lrc). Each takes the file's text as UTF-8 and is lenient: an entry it cannot
// read is skipped and counted, and everything else is kept.
#include <string_view>

#include "app/core/sentences/subtitles/Sentence.h"

namespace subtitles {

SentenceRead readSrt(std::string_view utf8);
SentenceRead readVtt(std::string_view utf8);
// A line with several time tags is a sentence at each of them; a line with a time and no text ends
// the sentence before it; [offset:ms] moves every time (a positive offset makes lines come sooner).
// Each sentence ends where the next begins, the last at kUntilItemEnd.
SentenceRead readLrc(std::string_view utf8);

}  // namespace subtitles
