// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What every subtitle reader promises whatever bytes it is given: sentences in order of their
// start, each a real stretch of time from zero on, with valid UTF-8 text.
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "app/core/sentences/subtitles/Sentence.h"
#include "platform/components/textfile/TextEncoding.h"

inline void checkSentences(const subtitles::SentenceRead& read) {
  double previousStart = 0;
  for (const subtitles::Sentence& sentence : read.sentences) {
    const bool sound = std::isfinite(sentence.start) && sentence.start >= previousStart &&
                       sentence.end > sentence.start && !std::isnan(sentence.end) &&
                       text_encoding::isValidUtf8(sentence.text);
    if (!sound) {
      std::fprintf(stderr, "bad sentence %f..%f\n", sentence.start, sentence.end);
      std::abort();
    }
    previousStart = sentence.start;
  }
  if (read.skipped < 0) std::abort();
}
