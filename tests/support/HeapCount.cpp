// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/HeapCount.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<std::size_t> live{0};
std::atomic<std::size_t> peak{0};

// Counts malloc_usable_size instead of the requested size, so release, which has only the pointer,
// subtracts exactly what was added. A zero-byte request gets one byte so that it still yields a
// distinct pointer.
void* allocate(std::size_t size) {
  void* block = std::malloc(size == 0 ? 1 : size);
  if (!block) return nullptr;
  // fetch_add returns the total before the add, so adding the size again gives the live total
  // including this block.
  const std::size_t now = live.fetch_add(malloc_usable_size(block)) + malloc_usable_size(block);
  std::size_t highest = peak.load();
  // compare_exchange_weak reloads highest when it fails, so the loop ends once peak is at least
  // now, whichever thread stored it.
  while (now > highest && !peak.compare_exchange_weak(highest, now)) {
  }
  return block;
}

void release(void* block) {
  if (!block) return;
  live.fetch_sub(malloc_usable_size(block));
  std::free(block);
}

}  // namespace

void* operator new(std::size_t size) {
  if (void* block = allocate(size)) return block;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void operator delete(void* block) noexcept { release(block); }
void operator delete[](void* block) noexcept { release(block); }
void operator delete(void* block, std::size_t) noexcept { release(block); }
void operator delete[](void* block, std::size_t) noexcept { release(block); }

namespace heap_count {

std::size_t liveBytes() { return live.load(); }

// Resets the shared peak to the current live bytes, so a later scope also resets it for any
// earlier one.
PeakScope::PeakScope() : start_(live.load()) { peak.store(start_); }

std::size_t PeakScope::peakBytes() const {
  const std::size_t highest = peak.load();
  // Returns 0 instead of letting the unsigned subtraction wrap.
  return highest > start_ ? highest - start_ : 0;
}

}  // namespace heap_count
