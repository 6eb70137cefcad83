// SPDX-License-Identifier: GPL-3.0-or-later
// A property bag's text comes from form files a developer may have edited by hand. Any text is read
// or refused without crashing, and a bag that was read survives its own writer: the text it writes
// reads back to the same bag, and writing that bag again gives the same text.
#include "fuzz/ProcessorBudget.h"
#include "platform/ole/PropertyBag.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzz_support::ProcessorBudget budget(size);
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto bag = ole::PropertyBag::fromText(text);
  if (!bag) return 0;
  const std::string written = bag->text();
  std::string error;
  const auto again = ole::PropertyBag::fromText(written, &error);
  if (!again) {
    std::fprintf(stderr, "the written bag is refused (%s):\n%s\n", error.c_str(), written.c_str());
    std::abort();
  }
  if (*again != *bag || again->text() != written) {
    std::fprintf(stderr, "the written bag reads back differently:\n%s\n", written.c_str());
    std::abort();
  }
  return 0;
}
