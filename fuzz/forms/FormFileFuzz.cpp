// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to the form-file reader and, when they read as a form, writes the form out
// and reads it back: the reader must reject or accept without crashing, and a form it accepts must
// survive its own writer.
#include "fuzz/ProcessorBudget.h"
#include "platform/forms/FormFile.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzz_support::ProcessorBudget budget(size);
  std::string_view text(reinterpret_cast<const char*>(data), size);
  auto first = forms::readFormText(text, "fuzz.frm");
  if (!first) return 0;
  std::string written = forms::writeFormText(*first.design);
  auto second = forms::readFormText(written, "fuzz.frm");
  if (!second) std::abort();
  return 0;
}
