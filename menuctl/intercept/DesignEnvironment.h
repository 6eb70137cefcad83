// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Looking up the functions the interception blocks call, by module and export name, among the
// modules already loaded; and the design environment's run-mode query, which exists only while a
// form designer hosts the library.
#include "platform/user/Modules.h"

#include <array>

namespace orvane {

// What the run-mode query answers.
enum EbModeValue : int { kEbModeDesign = 0, kEbModeRun = 1, kEbModeBreak = 2 };
using EbModeProc = int (*)();

// The modules under which a design environment offers "EbMode", the newer environment's first. A
// designer that hosts the library registers one of them (user::RegisterModule) with that export.
inline constexpr std::array<const char*, 2> kDesignEnvironmentModules = {"orvdesign2", "orvdesign"};

// The export, or null when the module is not loaded or does not offer it.
user::FARPROC resolveExport(const char* module, const char* name);

template <class Function>
Function resolveExportAs(const char* module, const char* name) {
  return reinterpret_cast<Function>(resolveExport(module, name));
}

// The run-mode query of the design environment, or null outside one.
EbModeProc resolveEbMode();

// Whether the platform reports the NT family.
bool isNtPlatform();

}  // namespace orvane
