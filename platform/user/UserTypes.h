// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Common ground of the USER stand-in: the shared value types of `win`, brought into `user`, and the
// few type aliases every part of the window manager speaks in.
#include "platform/base/WinTypes.h"

#include <cstdint>

namespace user {

using namespace win;

using INT = std::int32_t;
using ATOM = std::uint16_t;
using LONG_PTR = std::intptr_t;
using ULONG_PTR = std::uintptr_t;
using UINT_PTR = std::uintptr_t;
using LPSTR = char*;
using LPCSTR = const char*;

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);
using HOOKPROC = LRESULT (*)(int, WPARAM, LPARAM);
using TIMERPROC = void (*)(HWND, UINT, UINT_PTR, DWORD);
// What GetProcAddress hands out: cast to the export's real type before calling.
using FARPROC = void (*)();

}  // namespace user
