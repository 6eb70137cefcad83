// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The process side of the stand-in that the window manager's users call: the current thread's
// identifier and the process heap, whose live blocks can be counted so that tests prove nothing
// leaks.
#include "platform/user/UserTypes.h"

#include <cstddef>

namespace user {

inline constexpr DWORD HEAP_ZERO_MEMORY = 0x00000008;

DWORD GetCurrentThreadId();

HANDLE GetProcessHeap();
// Null for a heap other than the process heap or a size of 0 bytes is still a block.
void* HeapAlloc(HANDLE hHeap, DWORD dwFlags, std::size_t dwBytes);
// FALSE, touching nothing, for a block this heap did not hand out (or already took back).
BOOL HeapFree(HANDLE hHeap, DWORD dwFlags, void* lpMem);
// Stand-in extension: blocks handed out and not yet freed.
std::size_t HeapLiveBlocks(HANDLE hHeap);

}  // namespace user
