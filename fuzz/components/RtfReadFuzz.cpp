// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes given to the RTF reader yield a document, and saving what it read loses nothing: the
// document read back from our own RTF is the same document, text and formats alike.
#include "fuzz/ProcessorBudget.h"
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "platform/components/rtf/RtfReader.h"
#include "platform/components/rtf/RtfWriter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzz_support::ProcessorBudget budget(size);
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const rtf::Document document = rtf::read(input);
  if (document.paragraphs.empty()) std::abort();
  const std::string written = rtf::write(document, "Loopora");
  if (rtf::read(written) != document) {
    std::fprintf(stderr, "read back differs from what was written:\n%s\n", written.c_str());
    std::abort();
  }
  return 0;
}
