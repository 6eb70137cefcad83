// SPDX-License-Identifier: GPL-3.0-or-later
// The binary parts of saved data: a bag nested in another as a byte array (read back from arbitrary
// bytes, as a control reads its saved data), and the zlib-compressed pixels of a saved picture. Base64
// would hide their structure from the fuzzer, so the harness encodes the raw bytes itself.
//
// Input: one byte of picture depth, one of width, one of height, then the payload.
#include "fuzz/ProcessorBudget.h"
#include "platform/ole/Base64.h"
#include "platform/ole/PropertyBag.h"
#include "platform/ole/PropertyValueText.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>

namespace {

void fail(const char* what, const std::string& text) {
  std::fprintf(stderr, "%s:\n%s\n", what, text.c_str());
  std::abort();
}

// A value read from text is written as text that reads back to the same value.
void checkValueRoundTrip(const std::string& text) {
  std::string error;
  const auto value = ole::parseValue(text, error);
  if (!value) return;
  const auto written = ole::formatValue(*value);
  if (!written) fail("a value that was read cannot be written", text);
  const auto again = ole::parseValue(*written, error);
  if (!again || *again != *value) fail("a written value reads back differently", *written);
}

void checkNestedBag(std::span<const std::uint8_t> bytes) {
  const auto bag = ole::PropertyBag::fromContents(bytes);
  if (!bag) return;
  const ole::ByteArray contents = bag->contents();
  const auto again = ole::PropertyBag::fromContents(contents);
  if (!again || *again != *bag) fail("nested contents read back differently", bag->text());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzz_support::ProcessorBudget budget(size);
  if (size < 3) return 0;
  const int depths[] = {1, 4, 8, 16, 24, 32, 0, 2};
  const int depth = depths[data[0] % 8];
  const int width = data[1] % 40, height = data[2] % 40;
  const std::span<const std::uint8_t> payload(data + 3, size - 3);

  checkNestedBag(payload);
  const std::string base64 = ole::encodeBase64(payload);
  checkValueRoundTrip("Bytes(\"" + base64 + "\")");
  const std::string dimensions = std::to_string(width) + ", " + std::to_string(height) + ", " + std::to_string(depth);
  checkValueRoundTrip("Picture(Bitmap, " + dimensions + ", \"" + base64 + "\")");
  // An icon's mask: the same payload, so that one packed stream that unpacks serves both.
  checkValueRoundTrip("Picture(Icon, " + dimensions + ", \"" + base64 + "\", \"" + base64 + "\")");
  return 0;
}
