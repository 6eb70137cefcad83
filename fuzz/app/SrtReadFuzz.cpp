// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes, decoded as a subtitle file beside a media file would be, read as Srt subtitles.
#include "fuzz/ProcessorBudget.h"
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/core/sentences/subtitles/SubtitleReaders.h"
#include "fuzz/app/SubtitleSentenceChecks.h"
#include "platform/components/textfile/PlainTextFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzz_support::ProcessorBudget budget(size);
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  checkSentences(subtitles::readSrt(text_encoding::decodePlainText(input).text));
  return 0;
}
