// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Loaded modules and their exports, as far as code written for the platform looks them up by name:
// "user32" and "kernel32" are always there with the functions of the stand-in; a host (such as a
// design environment) may make a module of its own known, with the exports it offers.
#include "platform/user/UserTypes.h"

#include <string_view>

namespace user {

// Names are compared without regard to case, with or without ".dll". Null names the main program.
HMODULE GetModuleHandle(LPCSTR lpModuleName);
inline HMODULE GetModuleHandleA(LPCSTR name) { return GetModuleHandle(name); }
// Null when the module or the export is unknown.
FARPROC GetProcAddress(HMODULE hModule, LPCSTR lpProcName);

// Stand-in extensions for hosts. RegisterModule answers the module's handle (the existing one when
// the name is known already); UnregisterModule refuses the built-in modules.
HMODULE RegisterModule(std::string_view name);
BOOL RegisterExport(HMODULE hModule, std::string_view name, FARPROC address);
BOOL UnregisterModule(HMODULE hModule);

template <class Function>
FARPROC AsFarProc(Function* f) {
  return reinterpret_cast<FARPROC>(f);
}

}  // namespace user
