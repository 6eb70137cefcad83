// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The heap that operator new hands out, counted: a test of a reader measures the most memory it held
// at once against the size of its input, without depending on the machine's speed or load. Only a
// test program that compiles HeapCount.cpp in counts; allocations that bypass operator new (C
// libraries, Qt's strings) are not seen.
#include <cstddef>

namespace heap_count {

// Bytes allocated and not yet freed.
std::size_t liveBytes();

// The most bytes held at once above what was live when the scope began.
class PeakScope {
 public:
  PeakScope();
  std::size_t peakBytes() const;

 private:
  std::size_t start_;
};

}  // namespace heap_count
