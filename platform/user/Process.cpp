// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/user/Process.h"

#include <cstdlib>
#include <cstring>
#include <unordered_set>

#include <sys/syscall.h>
#include <unistd.h>

namespace user {
namespace {

constexpr HANDLE kProcessHeap = 0x00150000;

// Holds every block that HeapAlloc returned and HeapFree has not yet taken back; HeapLiveBlocks
// reports its size.
std::unordered_set<void*>& liveBlocks() {
  static std::unordered_set<void*> blocks;
  return blocks;
}

}  // namespace

// The gettid system call gives the kernel's identifier of the calling thread.
DWORD GetCurrentThreadId() { return static_cast<DWORD>(::syscall(SYS_gettid)); }

HANDLE GetProcessHeap() { return kProcessHeap; }

void* HeapAlloc(HANDLE hHeap, DWORD dwFlags, std::size_t dwBytes) {
  if (hHeap != kProcessHeap) return nullptr;
  // Aligned for any object, as the platform's heap blocks are.
  void* block = std::malloc(dwBytes == 0 ? 1 : dwBytes);
  if (!block) return nullptr;
  // Zeroing covers dwBytes, so a request of 0 bytes gets its 1-byte block unzeroed.
  if (dwFlags & HEAP_ZERO_MEMORY) std::memset(block, 0, dwBytes);
  liveBlocks().insert(block);
  return block;
}

BOOL HeapFree(HANDLE hHeap, DWORD, void* lpMem) {
  if (hHeap != kProcessHeap || !lpMem) return FALSE;
  // erase finds nothing for an unknown or already freed pointer. That returns FALSE before
  // std::free, so a second HeapFree of the same block frees nothing.
  if (liveBlocks().erase(lpMem) == 0) return FALSE;
  std::free(lpMem);
  return TRUE;
}

std::size_t HeapLiveBlocks(HANDLE hHeap) { return hHeap == kProcessHeap ? liveBlocks().size() : 0; }

}  // namespace user
