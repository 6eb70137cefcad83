// SPDX-License-Identifier: GPL-3.0-or-later
// A learner's text file may be in any encoding, or damaged. Whatever its bytes, the text read from it
// is valid UTF-8, and a file that already is UTF-8 (without a byte-order mark) is read unchanged.
#include "fuzz/ProcessorBudget.h"
#include "platform/components/textfile/PlainTextFile.h"
#include "platform/components/textfile/TextEncoding.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzz_support::ProcessorBudget budget(size);
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto decoded = text_encoding::decodePlainText(bytes);
  if (!text_encoding::isValidUtf8(decoded.text)) std::abort();
  if (text_encoding::isValidUtf8(bytes) && !bytes.starts_with("\xEF\xBB\xBF") && decoded.text != bytes) std::abort();
  // The code page of an RTF font, the other way learners' bytes become text.
  if (!text_encoding::isValidUtf8(text_encoding::decode(bytes, 936))) std::abort();
  return 0;
}
