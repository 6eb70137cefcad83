// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Procedure instances: ordinary window or hook procedure pointers that carry a context. Calling one
// runs handler(context, arguments...). This is how a per-object procedure (a subclassing block, a
// hook object) becomes a value that SetWindowLongPtr, CallWindowProc and SetWindowsHookEx accept
// without machine code being written at run time.
//
// The instances come from fixed pools of ready-made entry points; making one allocates nothing and
// fails (returns null) only when every entry of its pool is in use. Calling an instance that has been
// freed answers 0 and runs nothing.
#include "platform/user/UserTypes.h"

#include <cstddef>

namespace user {

using WndProcHandler = LRESULT (*)(void* context, HWND, UINT, WPARAM, LPARAM);
using HookProcHandler = LRESULT (*)(void* context, int, WPARAM, LPARAM);

inline constexpr std::size_t kWndProcInstanceCount = 1024;
inline constexpr std::size_t kHookProcInstanceCount = 128;

WNDPROC MakeWndProcInstance(WndProcHandler handler, void* context);
// Answers false for a procedure that is not a live instance.
bool FreeWndProcInstance(WNDPROC instance);
std::size_t LiveWndProcInstances();

HOOKPROC MakeHookProcInstance(HookProcHandler handler, void* context);
bool FreeHookProcInstance(HOOKPROC instance);
std::size_t LiveHookProcInstances();

}  // namespace user
