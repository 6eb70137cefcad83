// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// GetVersionEx: the stand-in reports an NT-family system, 5.1 unless a test asks for another one
// (the menu control behaves differently below 4.10 and from 5.0 on).
#include "platform/user/UserTypes.h"

namespace user {

inline constexpr DWORD VER_PLATFORM_WIN32s = 0;
inline constexpr DWORD VER_PLATFORM_WIN32_WINDOWS = 1;
inline constexpr DWORD VER_PLATFORM_WIN32_NT = 2;

struct OSVERSIONINFOA {
  DWORD dwOSVersionInfoSize = sizeof(OSVERSIONINFOA);
  DWORD dwMajorVersion = 0;
  DWORD dwMinorVersion = 0;
  DWORD dwBuildNumber = 0;
  DWORD dwPlatformId = 0;
  char szCSDVersion[128] = {};
};
using OSVERSIONINFO = OSVERSIONINFOA;

// FALSE when dwOSVersionInfoSize is not the structure's size.
BOOL GetVersionEx(OSVERSIONINFOA* info);
inline BOOL GetVersionExA(OSVERSIONINFOA* info) { return GetVersionEx(info); }

// Stand-in extensions for tests.
void SetReportedVersion(DWORD major, DWORD minor, DWORD build, DWORD platformId);
void ResetReportedVersion();

}  // namespace user
