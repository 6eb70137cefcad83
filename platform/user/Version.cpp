// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/user/Version.h"

#include <cstring>

namespace user {
namespace {

// Values GetVersionEx reports. Each member's initializer is the default, so ResetReportedVersion
// brings back 5.1, build 2600, NT platform simply by assigning a default-built value.
struct ReportedVersion {
  DWORD major = 5;
  DWORD minor = 1;
  DWORD build = 2600;
  DWORD platformId = VER_PLATFORM_WIN32_NT;
};

ReportedVersion& reported() {
  static ReportedVersion version;
  return version;
}

}  // namespace

// Only an exact size match is accepted, so a caller must set dwOSVersionInfoSize first. The
// service-pack string always comes back empty.
BOOL GetVersionEx(OSVERSIONINFOA* info) {
  if (!info || info->dwOSVersionInfoSize != sizeof(OSVERSIONINFOA)) return FALSE;
  const ReportedVersion& v = reported();
  info->dwMajorVersion = v.major;
  info->dwMinorVersion = v.minor;
  info->dwBuildNumber = v.build;
  info->dwPlatformId = v.platformId;
  std::memset(info->szCSDVersion, 0, sizeof info->szCSDVersion);
  return TRUE;
}

void SetReportedVersion(DWORD major, DWORD minor, DWORD build, DWORD platformId) {
  reported() = {major, minor, build, platformId};
}

void ResetReportedVersion() { reported() = {}; }

}  // namespace user
