// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to Velomenu's saved-data reader as a property bag: whatever a host form holds,
// the control reads what it can without crashing, and what it then writes reads back to the same
// bitmap list.
#include "fuzz/ProcessorBudget.h"
#include "menuctl/Velomenu.h"

#include <cstdint>
#include <cstdlib>
#include <span>

namespace {

std::vector<std::string> keys(const orvane::Velomenu& control) {
  std::vector<std::string> result;
  const auto list = control.Bitmaps();
  for (const auto& item : *list) result.push_back(item.value.Key);
  return result;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // A few bytes may declare the largest bitmap count (32,767), each entry then read, written and read
  // back; that work follows the declared count, not the input's size, so it gets a floor of its own.
  const fuzz_support::ProcessorBudget budget(size, 2.0, /*floorSeconds=*/2.0);
  const auto bag = ole::PropertyBag::fromContents(std::span(data, size));
  if (!bag) return 0;
  auto first = orvane::Velomenu::create();
  first->Initialize(nullptr);
  first->ReadProperties(*bag);
  ole::PropertyBag written;
  first->WriteProperties(written);
  auto second = orvane::Velomenu::create();
  second->Initialize(nullptr);
  second->ReadProperties(written);
  if (keys(*first) != keys(*second) || first->BitmapSize() != second->BitmapSize()) std::abort();
  return 0;
}
