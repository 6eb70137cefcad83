// SPDX-License-Identifier: GPL-3.0-or-later
#include "menuctl/intercept/DesignEnvironment.h"

#include "platform/user/Version.h"

namespace orvane {

// Only modules already loaded are searched; nothing is loaded here.
user::FARPROC resolveExport(const char* module, const char* name) {
  const win::HMODULE handle = user::GetModuleHandle(module);
  return handle ? user::GetProcAddress(handle, name) : nullptr;
}

EbModeProc resolveEbMode() {
  // The modules are tried in list order, so the first one that exports EbMode wins.
  for (const char* module : kDesignEnvironmentModules) {
    if (auto query = resolveExportAs<EbModeProc>(module, "EbMode")) return query;
  }
  return nullptr;
}

bool isNtPlatform() {
  user::OSVERSIONINFO info;
  // Returns false when GetVersionEx fails.
  return user::GetVersionEx(&info) && info.dwPlatformId == user::VER_PLATFORM_WIN32_NT;
}

}  // namespace orvane
